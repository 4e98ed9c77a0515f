#include "app/render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <optional>

#include "app/render/Frustum.h"
#include "app/render/Grade.h"
#include "app/render/Paving.h"
#include "app/render/PrimitiveMesh.h"
#include "app/render/Sun.h"
#include "app/render/WorldShaders.h"
#include "engine/anim/Animation.h"
#include "engine/anim/WeaponTrail.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Rig.h"

namespace app {
namespace {

// The shadow map covers the ground round the point the camera looks at, as far as it sees:
// a closer camera gets finer shadows from the same texels.
constexpr float kShadowReachPerMetre = 1.5f;  // of the eye's distance from that point
constexpr float kShadowReachMin = 8.f, kShadowReachMax = 30.f;
constexpr float kCoarseBelowPixels = 14.f;  // a part smaller on screen is drawn coarse
const glm::vec3 kSun = kSunDirection;
const glm::vec3 kZenith{0.30f, 0.50f, 0.78f};
constexpr float kCutMetres = 1.6f;      // the radius round the subject what hides him is cut in
constexpr float kBelowHorizon = 0.95f;  // as the sky shader shades the haze under the horizon
// The ink round characters, in pixels of a 720-line picture (as wide on a bigger one).
constexpr float kOutlinePixels = 2.f;
constexpr float kOutlineFromPixels = 24.f;  // a part smaller on screen has none

// Where the view meets the ground, or a point ahead when it looks above the horizon.
glm::vec3 Focus(glm::vec3 eye, glm::vec3 forward) {
    if (forward.y < -0.05f) return eye + forward * (-eye.y / forward.y);
    return eye + forward * 20.f;
}

// The rays through the picture's four corners in the world, each from the near plane to the
// far one: what the view sees of a plane or the horizon lies between them.
struct CornerRays {
    std::array<glm::vec3, 4> from, to;
};

CornerRays CornerRaysOf(const glm::mat4& unproject) {
    CornerRays rays;
    for (int i = 0; i < 4; ++i) {
        const float x = i & 1 ? 1.f : -1.f, y = i & 2 ? 1.f : -1.f;
        const glm::vec4 a = unproject * glm::vec4(x, y, -1.f, 1.f);
        const glm::vec4 b = unproject * glm::vec4(x, y, 1.f, 1.f);
        rays.from[size_t(i)] = glm::vec3(a) / a.w;
        rays.to[size_t(i)] = glm::vec3(b) / b.w;
    }
    return rays;
}

// Whether any pixel looks up at or above the horizon. Below it the sky is one flat haze
// (kBelowHorizon of the horizon's colour), which a clear gives for nothing, so a view down at
// the ground skips the sky.
bool HorizonInView(const CornerRays& rays) {
    // The rays are linear across the screen: if every corner's points down, all do.
    for (size_t i = 0; i < 4; ++i)
        if (rays.to[i].y - rays.from[i].y >= 0.f) return true;
    return false;
}

// Whether the unit plane `model` places (x and z in -0.5..0.5, y 0) lies under every pixel of
// the view: each corner's ray crosses it inside its edges. The screen is a rectangle, so its
// rays meet the plane in the convex shape those four points span, and the plane's rectangle
// holds that shape whole.
bool PlaneFillsView(const CornerRays& rays, const glm::mat4& model) {
    if (std::abs(glm::determinant(glm::mat3(model))) < 1e-9f) return false;
    const glm::mat4 local = glm::inverse(model);
    constexpr float kInside = 0.5f - 1e-3f;
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec3 near(local * glm::vec4(rays.from[i], 1.f));
        const glm::vec3 far(local * glm::vec4(rays.to[i], 1.f));
        if (std::signbit(near.y) == std::signbit(far.y)) return false;  // never reaches it
        const glm::vec3 hit = near + (far - near) * (near.y / (near.y - far.y));
        if (std::abs(hit.x) > kInside || std::abs(hit.z) > kInside) return false;
    }
    return true;
}

// Whether the segment from `from` to `to` passes through the box of half extents `half`
// round the origin of `model`'s space (a slab test there).
bool SegmentCrossesBox(const glm::mat4& model, glm::vec3 half, glm::vec3 from, glm::vec3 to) {
    if (std::abs(glm::determinant(glm::mat3(model))) < 1e-9f) return false;
    const glm::mat4 inverse = glm::inverse(model);
    const glm::vec3 a(inverse * glm::vec4(from, 1.f)), b(inverse * glm::vec4(to, 1.f));
    const glm::vec3 d = b - a;
    float enter = 0.f, leave = 1.f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-9f) {
            if (std::abs(a[i]) > half[i]) return false;
            continue;
        }
        float t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// Where the view meets the ground at the corners of the picture, as a box on the ground (x0,
// z0, x1, z1); none when a corner looks at or above the horizon.
std::optional<glm::vec4> GroundInView(const CornerRays& rays, float ground) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec3 from = rays.from[i], to = rays.to[i];
        if (from.y <= ground || to.y >= ground) return std::nullopt;
        const glm::vec3 hit = from + (to - from) * ((from.y - ground) / (from.y - to.y));
        lo = glm::min(lo, glm::vec2(hit.x, hit.z));
        hi = glm::max(hi, glm::vec2(hit.x, hit.z));
    }
    return glm::vec4(lo, hi);
}

// The pixels (x0, y0, x1, y1, from the bottom left) where the ground in view may lie in the
// shadow of one of `casters`: the box of each one's corners cast along the sun onto the ground,
// cut to the ground in view, widened by the shadow map's filter and out to 64-pixel steps (the
// software rasteriser's tiles: fewer split at the edges). The whole picture when that cannot be
// told.
glm::ivec4 ShadowedPixels(const std::vector<std::pair<glm::mat4, glm::vec3>>& casters, float ground,
                          const glm::mat4& viewProjection, const CornerRays& rays,
                          glm::ivec2 size) {
    const glm::ivec4 all{0, 0, size.x, size.y};
    const std::optional<glm::vec4> seen = GroundInView(rays, ground);
    if (!seen || kSun.y > -1e-3f) return all;
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& [model, half] : casters) {
        glm::vec2 from(1e9f), to(-1e9f);  // its shadow's box on the ground
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local((corner & 1 ? 1.f : -1.f) * half.x,
                                  (corner & 2 ? 1.f : -1.f) * half.y,
                                  (corner & 4 ? 1.f : -1.f) * half.z);
            const glm::vec3 p(model * glm::vec4(local, 1.f));
            const glm::vec3 onGround = p + kSun * (std::max(p.y - ground, 0.f) / -kSun.y);
            from = glm::min(from, glm::vec2(onGround.x, onGround.z));
            to = glm::max(to, glm::vec2(onGround.x, onGround.z));
        }
        from = glm::max(from, glm::vec2(seen->x, seen->y));
        to = glm::min(to, glm::vec2(seen->z, seen->w));
        if (from.x > to.x || from.y > to.y) continue;  // its shadow falls out of sight
        for (float x : {from.x, to.x})
            for (float z : {from.y, to.y}) {
                const glm::vec4 clip = viewProjection * glm::vec4(x, ground, z, 1.f);
                if (clip.w < 1e-3f) return all;
                const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(size);
                lo = glm::min(lo, pixel);
                hi = glm::max(hi, pixel);
            }
    }
    if (lo.x > hi.x) return glm::ivec4(0);
    constexpr float kTile = 64.f, kFilterPixels = 4.f;
    const glm::ivec2 from(glm::floor((lo - kFilterPixels) / kTile) * kTile);
    const glm::ivec2 to(glm::ceil((hi + kFilterPixels) / kTile) * kTile);
    return glm::ivec4(glm::clamp(from, glm::ivec2(0), size), glm::clamp(to, glm::ivec2(0), size));
}

bool PartOf(const engine::SceneObject* object, const engine::SceneObject* whole) {
    for (; object; object = object->Parent())
        if (object == whole) return true;
    return false;
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    for (auto& [key, shape] : shapes_) {
        for (GpuMesh* mesh : {&shape.detailed, &shape.coarse}) {
            glDeleteVertexArrays(1, &mesh->vao);
            glDeleteBuffers(1, &mesh->vbo);
            glDeleteBuffers(1, &mesh->ebo);
        }
    }
    const GLuint buffers[] = {instanceVbo_, trailVbo_, particleVbo_};
    glDeleteBuffers(3, buffers);
    const GLuint arrays[] = {skyVao_, trailVao_, particleVao_};
    glDeleteVertexArrays(3, arrays);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    for (const PavingMap& map : pavings_)
        if (map.texture) glDeleteTextures(1, &map.texture);
}

bool SceneRenderer::BuildLit(LitProgram& lit, const char* vertex, const char* fragment,
                             const std::string& defines, std::string& error) {
    const std::string head = "#version 330 core\n" + defines + shaders::kLight;
    if (!lit.program.Build((head + shaders::kInstanceInputs + vertex).c_str(),
                           (head + fragment).c_str(), error))
        return false;
    const GlProgram& p = lit.program;
    lit.viewProjection = p.Uniform("uViewProjection");
    lit.shadowMatrix = p.Uniform("uShadowMatrix");
    lit.sunDirection = p.Uniform("uSunDirection");
    lit.eye = p.Uniform("uEye");
    lit.fogColor = p.Uniform("uFogColor");
    lit.fogRange = p.Uniform("uFogRange");
    lit.shadowMap = p.Uniform("uShadowMap");
    lit.cut = p.Uniform("uCut");
    lit.grade = p.Uniform("uGrade");
    lit.lift = p.Uniform("uLift");
    lit.groundHeight = p.Uniform("uGroundHeight");
    lit.pavingScale = p.Uniform("uPavingScale");
    lit.paving = p.Uniform("uPaving");
    lit.outline = p.Uniform("uOutline");
    lit.gradedFog = p.Uniform("uGradedFog");
    return true;
}

const SceneRenderer::PavingMap& SceneRenderer::PavingOf(int paving, const engine::ColorGrade& grade,
                                                        glm::vec3 base) {
    PavingMap& map = pavings_[size_t(std::clamp(paving, 0, int(pavings_.size()) - 1))];
    if (map.texture && map.grade.gain == grade.gain && map.grade.saturation == grade.saturation &&
        map.base == base)
        return map;
    if (map.picture.rgba.empty()) map.picture = MakePaving(engine::Paving(paving));
    map.grade = grade;
    map.base = base;
    const std::vector<uint8_t> texels = GradedTexels(map.picture, grade, base);
    if (!map.texture) glGenTextures(1, &map.texture);
    glBindTexture(GL_TEXTURE_2D, map.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, map.picture.width, map.picture.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // Mipmapped: near it is sharp, far it is the mean of what a pixel covers, never the
    // shimmer of one texel in many.
    // Bilinear in the nearest level: blending two levels as well costs the software rasteriser
    // about half as much again over the whole ground, for seams the pattern hides.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return map;
}

bool SceneRenderer::Init(std::string& error) {
    using namespace shaders;
    for (size_t i = 0; i < lit_.size(); ++i) {
        const auto variant = LitVariant(i % size_t(LitVariant::Count));
        const std::string shadows = std::to_string(i / size_t(LitVariant::Count));
        if (variant == LitVariant::Ground || variant == LitVariant::PlainGround) {
            const char* paved = variant == LitVariant::Ground ? "1" : "0";
            if (!BuildLit(
                    lit_[i], kGroundVertex, kGroundFragment,
                    std::string("#define PAVED ") + paved + "\n#define SHADOWS " + shadows + "\n",
                    error))
                return false;
            continue;
        }
        const bool cut = variant == LitVariant::PlainCut || variant == LitVariant::InkCut;
        const bool ink = variant == LitVariant::Ink || variant == LitVariant::InkCut;
        if (!BuildLit(lit_[i], kLitVertex, kLitFragment,
                      std::string("#define SURFACE ") + (ink ? "1" : "0") + "\n#define SHADOWS " +
                          shadows + "\n#define CUT " + (cut ? "1" : "0") + "\n#define OUTLINE 0\n",
                      error))
            return false;
    }
    if (!BuildLit(outline_, kLitVertex, kLitFragment,
                  "#define SURFACE 0\n#define SHADOWS 0\n#define CUT 0\n#define OUTLINE 1\n",
                  error))
        return false;
    if (!depth_.Build(kDepthVertex, kDepthFragment, error) ||
        !sky_.Build(kSkyVertex, kSkyFragment, error) ||
        !trail_.Build(kTrailVertex, kTrailFragment, error) ||
        !particle_.Build(kParticleVertex, kParticleFragment, error))
        return false;
    particleSlots_ = {particle_.Uniform("uViewProjection"), particle_.Uniform("uRight"),
                      particle_.Uniform("uUp")};
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    for (GLuint slot = 0; slot < 2; ++slot) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<void*>(slot * sizeof(glm::vec4)));
        glVertexAttribDivisor(slot, 1);
    }
    glBindVertexArray(0);
    depthLightSlot_ = depth_.Uniform("uLightViewProjection");
    skySlots_ = {
        sky_.Uniform("uInverseViewProjection"), sky_.Uniform("uHorizon"), sky_.Uniform("uZenith"),
        sky_.Uniform("uSunDirection"),          sky_.Uniform("uGrade"),   sky_.Uniform("uLift")};
    trailViewProjection_ = trail_.Uniform("uViewProjection");

    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &skyVao_);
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

    MakeShadowMap(SettingsOf(Quality::High).shadowMapSize);
    if (!shadowFbo_) {
        error = "the shadow map's framebuffer is incomplete";
        return false;
    }
    return true;
}

void SceneRenderer::MakeShadowMap(int size) {
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    shadowFbo_ = shadowTexture_ = 0;
    shadowSize_ = 0;
    shadowMapOf_.clear();
    shadowMapLight_ = glm::mat4(0.f);  // no light's: the next frame draws the new map
    if (size <= 0) return;
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Beyond its edges the far depth: what the map does not cover is lit, with no test for it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const GLfloat farDepth[] = {1.f, 1.f, 1.f, 1.f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farDepth);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!complete) {
        glDeleteFramebuffers(1, &shadowFbo_);
        glDeleteTextures(1, &shadowTexture_);
        shadowFbo_ = shadowTexture_ = 0;
        return;
    }
    shadowSize_ = size;
}

void SceneRenderer::SetQuality(const QualitySettings& settings) {
    if (settings.shadowMapSize != shadowSize_) MakeShadowMap(settings.shadowMapSize);
    particleShare_ = std::clamp(settings.particleShare, 0.f, 1.f);
    groundDetailOn_ = settings.groundDetail;
    outlinesOn_ = settings.outlines;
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
    for (GLuint slot = 2; slot <= 11; ++slot) {
        glEnableVertexAttribArray(slot);
        glVertexAttribDivisor(slot, 1);
    }
    glBindVertexArray(0);
    mesh.indexCount = GLsizei(data.indices.size());
    return mesh;
}

const SceneRenderer::Shape& SceneRenderer::ShapeOf(engine::Primitive primitive, float capsuleHeight,
                                                   float taper) {
    const int kind = static_cast<int>(primitive);
    int variant = 0;
    if (primitive == engine::Primitive::Capsule) variant = int(std::lround(capsuleHeight * 100.f));
    if (primitive == engine::Primitive::Limb)
        variant = int(std::lround(std::clamp(taper, 0.05f, 4.f) * 20.f));
    auto it = shapes_.find({kind, variant});
    if (it != shapes_.end()) return it->second;
    // Detail where a part stays a few dozen pixels across; every triangle costs the software
    // rasteriser's one drawing thread, so no more than the outline needs.
    auto make = [&](bool coarse) {
        switch (primitive) {
            case engine::Primitive::Box:
                return MakeBox();
            case engine::Primitive::Sphere:
                return coarse ? MakeSphere(6, 4) : MakeSphere(10, 7);
            case engine::Primitive::Capsule:
                return coarse ? MakeCapsule(capsuleHeight, 6, 2)
                              : MakeCapsule(capsuleHeight, 10, 3);
            case engine::Primitive::Cylinder:
                return MakeCylinder(coarse ? 8 : 24);
            case engine::Primitive::Plane:
                return MakePlane();
            case engine::Primitive::Limb:
                // Two rings round each end: a limb's ends lie in the joints, and the limbs are
                // most of a crowd's triangles.
                return coarse ? MakeLimb(float(variant) / 20.f, 6, 2)
                              : MakeLimb(float(variant) / 20.f, 8, 2);
            case engine::Primitive::Coin:
                return MakeCoin(coarse ? 8 : 20);
            case engine::Primitive::Ring:
                return coarse ? MakeRing(8, 4) : MakeRing(16, 8);
            case engine::Primitive::Bottle:
                return MakeBottle(coarse ? 6 : 12);
            case engine::Primitive::Rock:
                return MakeRock(coarse ? 0 : 1);
        }
        return MeshData{};
    };
    const MeshData detailed = make(false), coarse = make(true);
    Shape shape{Upload(detailed), Upload(coarse), primitive != engine::Primitive::Plane};
    for (const MeshData* mesh : {&detailed, &coarse})
        for (const MeshVertex& v : mesh->vertices) {
            shape.radius = std::max(shape.radius, glm::length(v.position));
            shape.halfExtent = glm::max(shape.halfExtent, glm::abs(v.position));
        }
    return shapes_.emplace(std::make_pair(kind, variant), shape).first->second;
}

void SceneRenderer::CollectShape(const View& view, const Frustum& seen, const Frustum& lit,
                                 const Shaped& shaped, const glm::mat4& placed) {
    const glm::vec4 color = shaped.color;
    if (color.a <= 0.f) return;
    const PrimitiveFit fit = FitPrimitive(shaped.primitive, shaped.size);
    DrawItem item;
    item.instance.model = glm::scale(placed, fit.scale);
    item.shape = &ShapeOf(shaped.primitive, fit.capsuleHeight, shaped.taper);
    const glm::mat3 axes(item.instance.model);
    const glm::vec3 centre(item.instance.model[3]);
    const float radius = item.shape->radius * std::max({glm::length(axes[0]), glm::length(axes[1]),
                                                        glm::length(axes[2])});
    const bool ground = shaped.primitive == engine::Primitive::Plane;
    item.castShadow = shaped.castShadow && !ground && shadowSize_ > 0;
    item.radius = radius;
    item.inView = seen.Touches(centre, radius);
    item.inShadow = item.castShadow && lit.Touches(centre, radius);
    if (!item.inView && !item.inShadow) return;

    const glm::mat3 n = NormalMatrix(item.instance.model);
    const bool mirrored = glm::determinant(axes) < 0.f;
    item.instance.normal0 = glm::vec4(n[0], mirrored ? 1.f : 0.f);
    item.instance.normal1 = glm::vec4(n[1], 0.f);
    item.instance.normal2 = glm::vec4(n[2], 0.f);
    item.instance.color = color;
    // What stands between the eye and the subject is cut away round him (the ground
    // never: he stands on it).
    bool cut = false;
    if (view.subject && item.inView && !ground && color.a >= 1.f) {
        const float halfHeight =
            shaped.primitive == engine::Primitive::Capsule ? 0.5f * fit.capsuleHeight : 0.5f;
        const float halfWidth =
            shaped.primitive == engine::Primitive::Limb ? 0.5f * std::max(1.f, shaped.taper) : 0.5f;
        cut = SegmentCrossesBox(item.instance.model,
                                glm::vec3(halfWidth, std::max(halfHeight, 0.5f), halfWidth),
                                view.eye, view.subjectPoint) &&
              !PartOf(shaped.owner, view.subject);
    }
    item.instance.surface = glm::vec4(ground ? 1.f : 0.f, ground ? 0.f : shaped.flash,
                                      ground ? float(shaped.paving) : 0.f, 0.f);
    if (ground) groundHeight_ = centre.y;
    item.instance.ink = glm::vec4(glm::vec3(shaped.ink), float(shaped.pattern));
    if (ground)
        item.variant = groundDetailOn_ ? LitVariant::Ground : LitVariant::PlainGround;
    else
        item.variant = item.instance.ink.w > 0.5f
                           ? (cut ? LitVariant::InkCut : LitVariant::Ink)
                           : (cut ? LitVariant::PlainCut : LitVariant::Plain);
    item.mirrored = mirrored;
    item.distance = glm::distance(centre, view.eye);
    // A hand or a foot across a fight is a few pixels: its outline needs no more.
    const bool small = 2.f * radius * view.pixelsPerMetre < kCoarseBelowPixels * item.distance;
    item.mesh = small && !ground ? &item.shape->coarse : &item.shape->detailed;
    if (item.inShadow) casters_.push_back(item);
    if (item.inView) (color.a < 1.f ? blended_ : opaque_).push_back(item);
    // A part cut away round the subject keeps no outline: he shows through it.
    // Nor does a part too small on screen for its ink to show (a hand, an eye).
    if (item.inView && shaped.outline && outlinesOn_ && !ground && !cut && color.a >= 1.f &&
        2.f * radius * view.pixelsPerMetre >= kOutlineFromPixels * item.distance)
        outlined_.push_back(item);
}

void SceneRenderer::Collect(const engine::Runtime& runtime, const View& view) {
    opaque_.clear();
    blended_.clear();
    casters_.clear();
    outlined_.clear();
    groundHeight_ = 0.f;
    engine::RenderWorld* world = runtime.FindService<engine::RenderWorld>();
    if (!world) return;
    const Frustum seen(view.viewProjection), lit(view.lightViewProjection);
    world->Visuals().ForEachLive([&](const engine::Visual& visual) {
        const Shaped shaped{visual.primitive,
                            visual.size,
                            visual.taper,
                            visual.SurfaceColor(),
                            visual.SurfacePattern(),
                            visual.SurfaceInk(),
                            visual.castShadow,
                            visual.outline,
                            visual.FlashAmount(view.gameTime),
                            visual.paving,
                            &visual.Object()};
        CollectShape(view, seen, lit, shaped,
                     glm::translate(visual.Object().WorldMatrix(), visual.offset));
    });
    // A body's parts on its bones, as drawn now.
    world->Rigs().ForEachLive([&](const engine::Rig& rig) {
        if (!rig.body) return;
        rig.BonePlacements(bones_);
        const glm::mat4& root = rig.Object().WorldMatrix();
        boneMatrices_.clear();
        for (const engine::BonePlacement& b : bones_)
            boneMatrices_.push_back(glm::translate(root, b.position) * glm::mat4_cast(b.rotation));
        const float flash = rig.FlashAmount(view.gameTime);
        for (const engine::RigPart& part : rig.body->parts) {
            if (part.bone >= boneMatrices_.size()) continue;
            const Shaped shaped{part.primitive,
                                part.size,
                                part.taper,
                                rig.SurfaceColor(part),
                                rig.SurfacePattern(part),
                                rig.SurfaceInk(part),
                                part.castShadow && rig.castShadow,
                                part.outline,
                                flash,
                                engine::Paving::Flagstones,
                                &rig.Object()};
            CollectShape(
                view, seen, lit, shaped,
                glm::translate(boneMatrices_[part.bone], part.offset) * glm::mat4_cast(part.turn));
        }
    });
    // Like meshes of one kind together, so each runs as one instanced draw, nearest first
    // (UploadInstances orders the draws).
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.variant != b.variant) return a.variant < b.variant;
        if (a.instance.surface.z != b.instance.surface.z)
            return a.instance.surface.z < b.instance.surface.z;  // a ground's paving
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
        return a.distance < b.distance;
    });
    std::sort(outlined_.begin(), outlined_.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.mirrored < b.mirrored;
    });
    std::stable_sort(blended_.begin(), blended_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    // One out of sight whose shadow can fall on nothing in sight is left out of the map (the
    // ground is known only now: nothing lies below it).
    std::erase_if(casters_, [&](const DrawItem& c) {
        return !c.inView &&
               !seen.TouchesShadowOf(glm::vec3(c.instance.model[3]), c.radius, kSun, groundHeight_);
    });
    // The shadow map draws every caster coarse.
    std::sort(casters_.begin(), casters_.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.shape != b.shape ? a.shape < b.shape : a.mirrored < b.mirrored;
    });
}

void SceneRenderer::UploadInstances() {
    instances_.clear();
    batches_.clear();
    shadowBatches_.clear();
    outlineBatches_.clear();
    auto batch = [&](std::vector<Batch>& into, const DrawItem& item, const GpuMesh* mesh) {
        const int paving = int(item.instance.surface.z);
        if (into.empty() || into.back().mesh != mesh || into.back().mirrored != item.mirrored ||
            into.back().variant != item.variant || into.back().paving != paving)
            into.push_back({item.variant, item.shape, mesh, GLint(instances_.size()), 0,
                            item.mirrored, item.distance, paving});
        instances_.push_back(item.instance);
        ++into.back().count;
    };
    for (const DrawItem& item : opaque_) batch(batches_, item, item.mesh);
    // Front to back, the ground last: it lies behind everything standing on it, and whatever
    // is drawn first spares the shading of what it hides.
    std::stable_sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
        const bool groundA = a.variant >= LitVariant::Ground,
                   groundB = b.variant >= LitVariant::Ground;
        if (groundA != groundB) return groundB;
        return a.nearest < b.nearest;
    });
    // Translucent ones one by one after the opaque, in their back-to-front order.
    for (const DrawItem& item : blended_) {
        batches_.push_back({item.variant, item.shape, item.mesh, GLint(instances_.size()), 1,
                            item.mirrored, item.distance, 0});
        instances_.push_back(item.instance);
    }
    for (const DrawItem& item : casters_) batch(shadowBatches_, item, &item.shape->coarse);
    for (const DrawItem& item : outlined_) batch(outlineBatches_, item, item.mesh);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);
}

void SceneRenderer::DrawBatch(const Batch& batch, const GpuMesh& mesh, bool frontClockwise) {
    // Culling halves the triangles the software rasteriser sets up and bins.
    if (batch.shape->closed) {
        glEnable(GL_CULL_FACE);
        glFrontFace(frontClockwise != batch.mirrored ? GL_CW : GL_CCW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t base = size_t(batch.first) * sizeof(Instance);
    auto point = [&](GLuint slot, size_t offset) {
        glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offset));
    };
    for (GLuint c = 0; c < 4; ++c) point(2 + c, offsetof(Instance, model) + c * sizeof(glm::vec4));
    point(6, offsetof(Instance, normal0));
    point(7, offsetof(Instance, normal1));
    point(8, offsetof(Instance, normal2));
    point(9, offsetof(Instance, color));
    point(10, offsetof(Instance, surface));
    point(11, offsetof(Instance, ink));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
    ++drawCalls_;
    triangles_ += long(mesh.indexCount / 3) * batch.count;
}

void SceneRenderer::DrawShadows(const glm::mat4& lightViewProjection, GLuint target) {
    if (shadowSize_ <= 0) return;
    shadowCasters_.clear();
    for (const DrawItem& c : casters_) shadowCasters_.push_back({c.shape, c.instance.model});
    if (lightViewProjection == shadowMapLight_ && shadowCasters_ == shadowMapOf_) return;
    shadowMapLight_ = lightViewProjection;
    std::swap(shadowCasters_, shadowMapOf_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(depth_.Id());
    glUniformMatrix4fv(depthLightSlot_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    for (const Batch& batch : shadowBatches_) DrawBatch(batch, *batch.mesh, false);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

void SceneRenderer::DrawSky(const glm::mat4& unproject, glm::vec3 sun) {
    glUseProgram(sky_.Id());
    glUniformMatrix4fv(skySlots_.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(unproject));
    glUniform3fv(skySlots_.zenith, 1, glm::value_ptr(kZenith));
    glUniform3fv(skySlots_.sunDirection, 1, glm::value_ptr(sun));
    glBindVertexArray(skyVao_);
    // At the far plane, behind all that is drawn: only pixels nothing covers pay for it.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    glDepthMask(GL_TRUE);
}

void SceneRenderer::Draw(const engine::Runtime& runtime, glm::ivec2 size, GLuint target) {
    drawCalls_ = 0;
    triangles_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, size.x, size.y);
    const engine::Camera* camera = engine::Camera::Main(runtime);
    const glm::vec4 horizon = camera ? camera->clearColor : glm::vec4(0.08f, 0.08f, 0.1f, 1.f);
    const bool drawn = camera && size.x > 0 && size.y > 0;
    const glm::mat4 viewProjection = drawn
                                         ? camera->ProjectionMatrix(float(size.x) / float(size.y)) *
                                               camera->DrawnViewMatrix(runtime.Time().gameTime)
                                         : glm::mat4(1.f);
    const glm::mat4 unproject = glm::inverse(viewProjection);
    const CornerRays corners = CornerRaysOf(unproject);
    // Without the sky, what nothing covers is the haze it shows below the horizon.
    const bool sky = drawn && HorizonInView(corners);
    const engine::ColorGrade grade = engine::Grading::Current(runtime);
    const glm::mat3 gradeMatrix = GradeMatrix(grade);
    const glm::vec3 clear =
        Graded(grade, glm::vec3(horizon) * (drawn && !sky ? kBelowHorizon : 1.f));
    glClearColor(clear.r, clear.g, clear.b, 1.f);
    glDepthMask(GL_TRUE);
    if (!drawn) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }

    const engine::SceneObject& eyeObject = camera->Object();
    // The shadows follow the camera itself, not its kicks: they would swim under a blow.
    const glm::vec3 placed = eyeObject.Position();
    const glm::vec3 focus = Focus(placed, eyeObject.Forward());
    const glm::vec3 eye = placed + camera->DrawnOffset(runtime.Time().gameTime);
    const glm::mat4 lightView =
        glm::lookAt(focus - kSun * 60.f, focus,
                    std::abs(kSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
    const float reach = std::clamp(glm::distance(eye, focus) * kShadowReachPerMetre,
                                   kShadowReachMin, kShadowReachMax);
    const glm::mat4 lightProjection = glm::ortho(-reach, reach, -reach, reach, 1.f, 140.f);
    const glm::mat4 lightViewProjection = lightProjection * lightView;
    const float pixelsPerMetre =
        float(size.y) / (2.f * std::tan(glm::radians(camera->fieldOfView) * 0.5f));
    const engine::SceneObject* subject = camera->subject.Get();
    const glm::vec3 subjectPoint =
        subject ? subject->Position() + glm::vec3(0.f, camera->subjectHeight, 0.f) : eye;
    Collect(runtime, {eye, pixelsPerMetre, viewProjection, lightViewProjection, subject,
                      subjectPoint, runtime.Time().gameTime});
    // The colour is cleared only when some of it may be left showing: the sky fills all that
    // the world leaves, and so does a ground under the whole view. A clear of the colour costs
    // a fill-bound GPU about what a fill does.
    const bool filled =
        sky || std::any_of(opaque_.begin(), opaque_.end(), [&](const DrawItem& d) {
            return d.variant >= LitVariant::Ground && PlaneFillsView(corners, d.instance.model);
        });
    glClear(GL_DEPTH_BUFFER_BIT | (filled ? 0 : GL_COLOR_BUFFER_BIT));
    // The cut: a disc on screen round the subject's point, wide enough for all of him.
    glm::vec3 cut{0.f};
    if (subject) {
        const glm::vec4 clip = viewProjection * glm::vec4(subjectPoint, 1.f);
        if (clip.w > 0.f) {
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            cut = glm::vec3((ndc * 0.5f + 0.5f) * glm::vec2(size),
                            kCutMetres * pixelsPerMetre / clip.w);
        }
    }
    UploadInstances();
    EndPass(Pass::Collect);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    DrawShadows(lightViewProjection, target);
    EndPass(Pass::Shadow);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, size.x, size.y);

    // Closed shapes are culled (see DrawBatch); planes are seen from below too, and the shader
    // lights back faces with the flipped normal. The view mirrors the world (see Camera), so
    // front faces are clockwise on screen; an object's own mirroring (a negative scale) is
    // flagged per instance.
    glFrontFace(GL_CW);
    const glm::mat4 bias = glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) *
                           glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
    const glm::mat4 shadowMatrix = bias * lightViewProjection;
    const float farPlane = std::max(camera->farClip, 1.f);
    const float outline = kOutlinePixels * float(size.y) / 720.f / pixelsPerMetre;
    const glm::vec3 gradedFog = gradeMatrix * glm::vec3(horizon);
    auto setUp = [&](const LitProgram& u) {
        glUseProgram(u.program.Id());
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
        glUniform3fv(u.sunDirection, 1, glm::value_ptr(kSun));
        glUniform3fv(u.eye, 1, glm::value_ptr(eye));
        glUniform3f(u.fogColor, horizon.r, horizon.g, horizon.b);
        glUniform2f(u.fogRange, std::min(farPlane * 0.1f, 30.f), std::min(farPlane, 150.f));
        glUniform1i(u.shadowMap, 1);
        glUniform3fv(u.cut, 1, glm::value_ptr(cut));
        glUniformMatrix3fv(u.grade, 1, GL_FALSE, glm::value_ptr(gradeMatrix));
        glUniform3fv(u.lift, 1, glm::value_ptr(grade.lift));
        glUniform1f(u.groundHeight, groundHeight_);
        glUniform1i(u.paving, 2);
        glUniform1f(u.outline, outline);
        glUniform3fv(u.gradedFog, 1, glm::value_ptr(gradedFog));
    };
    for (const LitProgram& u : lit_) setUp(u);
    setUp(outline_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);

    // `unshadowed`: without the shadow map, where nothing can shadow.
    auto draw = [&](size_t first, size_t end, bool unshadowed = false) {
        for (size_t i = first; i < end; ++i) {
            const Batch& batch = batches_[i];
            const LitProgram& program =
                unshadowed ? lit_[size_t(batch.variant)] : Lit(batch.variant);
            if (i == first || batch.variant != batches_[i - 1].variant)
                glUseProgram(program.program.Id());
            if (batch.variant == LitVariant::Ground) {
                glActiveTexture(GL_TEXTURE2);  // before a first use makes the picture there
                // Graded on the colour of the batch's first ground (a scene has one).
                const PavingMap& paving =
                    PavingOf(batch.paving, grade, glm::vec3(instances_[size_t(batch.first)].color));
                glBindTexture(GL_TEXTURE_2D, paving.texture);
                glUniform4fv(program.pavingScale, 1, glm::value_ptr(paving.picture.uvScale));
            }
            DrawBatch(batch, *batch.mesh, true);
        }
    };
    const size_t opaqueBatches = batches_.size() - blended_.size();
    size_t firstGround = 0;
    while (firstGround < opaqueBatches && batches_[firstGround].variant < LitVariant::Ground)
        ++firstGround;
    draw(0, firstGround);
    // The hulls after what they surround (which hides most of them) and before the ground
    // (which they hide in turn): only their rims are shaded.
    if (!outlineBatches_.empty()) {
        glUseProgram(outline_.program.Id());
        glCullFace(GL_FRONT);
        for (const Batch& batch : outlineBatches_) DrawBatch(batch, *batch.mesh, true);
        glCullFace(GL_BACK);
    }
    // The ground pays for its shadow lookups only where a shadow can fall on it.
    casterBoxes_.clear();
    for (const DrawItem& c : casters_)
        casterBoxes_.push_back({c.instance.model, c.shape->halfExtent});
    const glm::ivec4 shadowed =
        shadowSize_ > 0 ? ShadowedPixels(casterBoxes_, groundHeight_, viewProjection, corners, size)
                        : glm::ivec4(0, 0, size.x, size.y);
    if (shadowed == glm::ivec4(0, 0, size.x, size.y)) {
        draw(firstGround, opaqueBatches);
    } else {
        glEnable(GL_SCISSOR_TEST);
        const glm::ivec4 bands[] = {
            shadowed,
            {0, 0, size.x, shadowed.y},
            {0, shadowed.w, size.x, size.y},
            {0, shadowed.y, shadowed.x, shadowed.w},
            {shadowed.z, shadowed.y, size.x, shadowed.w},
        };
        for (size_t i = 0; i < std::size(bands); ++i) {
            const glm::ivec4& band = bands[i];
            if (band.z <= band.x || band.w <= band.y) continue;
            glScissor(band.x, band.y, band.z - band.x, band.w - band.y);
            draw(firstGround, opaqueBatches, i > 0);  // round the first, no shadow falls
        }
        glDisable(GL_SCISSOR_TEST);
    }
    EndPass(Pass::Opaque);
    if (sky) {
        glUseProgram(sky_.Id());
        glUniform3f(skySlots_.horizon, horizon.r, horizon.g, horizon.b);
        glUniformMatrix3fv(skySlots_.grade, 1, GL_FALSE, glm::value_ptr(gradeMatrix));
        glUniform3fv(skySlots_.lift, 1, glm::value_ptr(grade.lift));
        DrawSky(unproject, kSun);
    }
    EndPass(Pass::Sky);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    draw(opaqueBatches, batches_.size());
    glDisable(GL_CULL_FACE);  // ribbons and particles are seen from both sides
    DrawTrails(runtime, viewProjection);
    EndPass(Pass::Blended);
    DrawParticles(runtime, viewProjection, eyeObject);
    EndPass(Pass::Particles);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}

void SceneRenderer::DrawParticles(const engine::Runtime& runtime, const glm::mat4& viewProjection,
                                  const engine::SceneObject& eye) {
    const engine::RenderWorld* world = runtime.FindService<engine::RenderWorld>();
    if (!world || world->Particles().empty()) return;
    // Dust and smoke first, back to front, laid over the scene; then what glows, added to it
    // (in any order, as adding is).
    const glm::vec3 from = eye.Position();
    laidOver_.clear();
    glowing_.clear();
    // A lower quality draws an even share of them: every so many, not the first few.
    float owed = 0.f;
    for (const engine::Particle& p : world->Particles()) {
        owed += particleShare_;
        if (owed < 1.f) continue;
        owed -= 1.f;
        const float k = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        const ParticleInstance instance{glm::vec4(p.position, glm::mix(p.size, p.endSize, k)),
                                        glm::mix(p.color, p.endColor, k)};
        if (p.glow)
            glowing_.push_back(instance);
        else
            laidOver_.push_back({glm::distance(p.position, from), instance});
    }
    std::sort(laidOver_.begin(), laidOver_.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    particles_.clear();
    for (const auto& [distance, instance] : laidOver_) particles_.push_back(instance);
    const size_t laidOver = particles_.size();
    particles_.insert(particles_.end(), glowing_.begin(), glowing_.end());

    glUseProgram(particle_.Id());
    glUniformMatrix4fv(particleSlots_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const glm::vec3 right = eye.Right(), up = eye.Up();
    glUniform3fv(particleSlots_.right, 1, glm::value_ptr(right));
    glUniform3fv(particleSlots_.up, 1, glm::value_ptr(up));
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particles_.size() * sizeof(ParticleInstance)),
                 particles_.data(), GL_STREAM_DRAW);
    auto draw = [&](size_t first, size_t count) {
        if (count == 0) return;
        for (GLuint slot = 0; slot < 2; ++slot)
            glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                                  reinterpret_cast<void*>(first * sizeof(ParticleInstance) +
                                                          slot * sizeof(glm::vec4)));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(count));
        ++drawCalls_;
    };
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    draw(0, laidOver);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    draw(laidOver, particles_.size() - laidOver);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void SceneRenderer::DrawTrails(const engine::Runtime& runtime, const glm::mat4& viewProjection) {
    const double now = runtime.Time().gameTime;
    std::vector<TrailVertex>& vertices = trailVertices_;
    vertices.clear();
    const engine::Animation* animation = runtime.FindService<engine::Animation>();
    if (!animation) return;
    animation->Trails().ForEachLive([&](const engine::WeaponTrail& trail) {
        const auto& segments = trail.Segments();
        const size_t n = segments.size();
        for (size_t i = 1; i < n; ++i) {
            // Older slices fade twice over: by age and by place along the ribbon.
            auto alphaOf = [&](size_t k) {
                const float along = float(k) / float(n - 1);
                float byAge = 1.f;
                if (trail.lifetime > 0.f)
                    byAge =
                        std::clamp(1.f - float(now - segments[k].time) / trail.lifetime, 0.f, 1.f);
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
    });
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
