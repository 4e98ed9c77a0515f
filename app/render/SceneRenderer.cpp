#include "app/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "app/render/PrimitiveMesh.h"
#include "engine/anim/Animation.h"
#include "engine/anim/WeaponTrail.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"

namespace app {

namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// Lambert sun + hemisphere ambient; planes get a faint checker so movement over the ground
// reads; distance fog towards the sky colour hides the far clip.
const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uSunDirection;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uChecker;
out vec4 fragColor;
void main() {
    vec3 n = dot(vNormal, vNormal) > 1e-12 ? normalize(vNormal) : vec3(0.0, 1.0, 0.0);
    if (!gl_FrontFacing) n = -n;
    vec3 base = uColor.rgb;
    if (uChecker != 0) {
        float c = mod(floor(vWorld.x * 0.5) + floor(vWorld.z * 0.5), 2.0);
        base *= 1.0 - 0.07 * c;
    }
    float sun = max(dot(n, -uSunDirection), 0.0);
    vec3 ambient = mix(vec3(0.32, 0.30, 0.28), vec3(0.55, 0.60, 0.70), n.y * 0.5 + 0.5);
    vec3 lit = base * (ambient + vec3(1.0, 0.96, 0.88) * 0.75 * sun);
    float d = distance(vWorld, uEye);
    float fog = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog * fog), uColor.a);
}
)";

const char* kTrailVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aAlpha;
uniform mat4 uViewProjection;
out float vAlpha;
void main() {
    vAlpha = aAlpha;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kTrailFragment = R"(#version 330 core
in float vAlpha;
out vec4 fragColor;
void main() { fragColor = vec4(0.92, 0.96, 1.0, vAlpha); }
)";

}  // namespace

SceneRenderer::~SceneRenderer() {
    for (auto& [key, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ebo);
    }
    if (trailVao_) glDeleteVertexArrays(1, &trailVao_);
    if (trailVbo_) glDeleteBuffers(1, &trailVbo_);
}

bool SceneRenderer::Init(std::string& error) {
    if (!lit_.Build(kLitVertex, kLitFragment, error)) return false;
    if (!trail_.Build(kTrailVertex, kTrailFragment, error)) return false;
    litSlots_ = {
        lit_.Uniform("uModel"),    lit_.Uniform("uViewProjection"), lit_.Uniform("uNormalMatrix"),
        lit_.Uniform("uColor"),    lit_.Uniform("uSunDirection"),   lit_.Uniform("uEye"),
        lit_.Uniform("uFogColor"), lit_.Uniform("uFogRange"),       lit_.Uniform("uChecker")};
    trailViewProjection_ = trail_.Uniform("uViewProjection");
    glGenVertexArrays(1, &trailVao_);
    glGenBuffers(1, &trailVbo_);
    glBindVertexArray(trailVao_);
    glBindBuffer(GL_ARRAY_BUFFER, trailVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(TrailVertex),
                          reinterpret_cast<void*>(offsetof(TrailVertex, alpha)));
    glBindVertexArray(0);
    return true;
}

SceneRenderer::GpuMesh SceneRenderer::Upload(const MeshData& data) {
    GpuMesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ebo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glBindVertexArray(0);
    mesh.indexCount = GLsizei(data.indices.size());
    return mesh;
}

const SceneRenderer::GpuMesh& SceneRenderer::Mesh(engine::Primitive primitive,
                                                  float capsuleHeight) {
    const int kind = static_cast<int>(primitive);
    const int variant =
        primitive == engine::Primitive::Capsule ? int(std::lround(capsuleHeight * 100.f)) : 0;
    auto it = meshes_.find({kind, variant});
    if (it != meshes_.end()) return it->second;
    MeshData data;
    switch (primitive) {
        case engine::Primitive::Box:
            data = MakeBox();
            break;
        case engine::Primitive::Sphere:
            data = MakeSphere();
            break;
        case engine::Primitive::Capsule:
            data = MakeCapsule(capsuleHeight);
            break;
        case engine::Primitive::Cylinder:
            data = MakeCylinder();
            break;
        case engine::Primitive::Plane:
            data = MakePlane();
            break;
    }
    return meshes_.emplace(std::make_pair(kind, variant), Upload(data)).first->second;
}

void SceneRenderer::Draw(const engine::Runtime& runtime, glm::ivec2 size) {
    drawCalls_ = 0;
    glViewport(0, 0, size.x, size.y);
    const engine::Camera* camera = engine::Camera::Main(runtime);
    const glm::vec4 clear = camera ? camera->clearColor : glm::vec4(0.08f, 0.08f, 0.1f, 1.f);
    glClearColor(clear.r, clear.g, clear.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera || size.x <= 0 || size.y <= 0) return;

    const glm::mat4 viewProjection =
        camera->ProjectionMatrix(float(size.x) / float(size.y)) * camera->ViewMatrix();
    const glm::vec3 eye = camera->Object().Position();

    opaque_.clear();
    blended_.clear();
    if (engine::RenderWorld* world = runtime.FindService<engine::RenderWorld>()) {
        world->Visuals().ForEachLive([&](const engine::Visual& visual) {
            const glm::vec4 color = visual.SurfaceColor();
            if (color.a <= 0.f) return;
            const PrimitiveFit fit = FitPrimitive(visual.primitive, visual.size);
            const glm::mat4 model =
                glm::scale(glm::translate(visual.Object().WorldMatrix(), visual.offset), fit.scale);
            const float distance = glm::distance(glm::vec3(model[3]), eye);
            (color.a < 1.f ? blended_ : opaque_)
                .push_back(
                    {&visual, &Mesh(visual.primitive, fit.capsuleHeight), model, color, distance});
        });
    }
    std::stable_sort(blended_.begin(), blended_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // No culling: planes are seen from below too, and the shader lights back faces with the
    // flipped normal. Which side is front depends on the view's mirroring (see Camera) and on
    // the object's own mirroring (a negative scale), set per object.
    glDisable(GL_CULL_FACE);
    glUseProgram(lit_.Id());
    const LitSlots& u = litSlots_;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const glm::vec3 sun = glm::normalize(glm::vec3(-0.35f, -1.f, -0.45f));
    glUniform3fv(u.sunDirection, 1, glm::value_ptr(sun));
    glUniform3fv(u.eye, 1, glm::value_ptr(eye));
    glUniform3f(u.fogColor, clear.r, clear.g, clear.b);
    const float farPlane = std::max(camera->farClip, 1.f);
    glUniform2f(u.fogRange, farPlane * 0.35f, farPlane);

    auto drawItem = [&](const DrawItem& item) {
        const engine::Visual& v = *item.visual;
        const glm::mat3 normalMatrix = NormalMatrix(item.model);
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(u.color, 1, glm::value_ptr(item.color));
        glUniform1i(u.checker, v.primitive == engine::Primitive::Plane ? 1 : 0);
        glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.f ? GL_CCW : GL_CW);
        glBindVertexArray(item.mesh->vao);
        glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    };
    glDisable(GL_BLEND);
    for (const DrawItem& item : opaque_) drawItem(item);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : blended_) drawItem(item);
    DrawTrails(runtime, viewProjection);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

void SceneRenderer::DrawTrails(const engine::Runtime& runtime, const glm::mat4& viewProjection) {
    const double now = runtime.Time().gameTime;
    std::vector<TrailVertex>& vertices = trailVertices_;
    vertices.clear();
    const engine::Animation* animation = runtime.FindService<engine::Animation>();
    if (!animation) return;
    for (const engine::WeaponTrail* trail : animation->Trails()) {
        if (!trail || !trail->IsLive()) continue;
        const auto& segments = trail->Segments();
        const size_t n = segments.size();
        for (size_t i = 1; i < n; ++i) {
            // Older slices fade twice over: by age and by place along the ribbon.
            auto alphaOf = [&](size_t k) {
                const float along = float(k) / float(n - 1);
                float byAge = 1.f;
                if (trail->lifetime > 0.f)
                    byAge =
                        std::clamp(1.f - float(now - segments[k].time) / trail->lifetime, 0.f, 1.f);
                return 0.7f * along * byAge;
            };
            const auto& a = segments[i - 1];
            const auto& b = segments[i];
            const float alphaA = alphaOf(i - 1), alphaB = alphaOf(i);
            vertices.insert(vertices.end(), {{a.base, alphaA * 0.3f},
                                             {a.tip, alphaA},
                                             {b.tip, alphaB},
                                             {a.base, alphaA * 0.3f},
                                             {b.tip, alphaB},
                                             {b.base, alphaB * 0.3f}});
        }
    }
    if (vertices.empty()) return;
    glUseProgram(trail_.Id());
    glUniformMatrix4fv(trailViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(trailVao_);
    glBindBuffer(GL_ARRAY_BUFFER, trailVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(TrailVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    ++drawCalls_;
}

}  // namespace app
