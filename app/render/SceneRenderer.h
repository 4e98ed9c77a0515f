#pragma once
#include <epoxy/gl.h>

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/render/GlProgram.h"
#include "app/render/PassTimer.h"
#include "app/render/Paving.h"
#include "app/render/Quality.h"
#include "engine/render/Rig.h"
#include "engine/render/Visual.h"

namespace engine {
class Runtime;
class Camera;
class SceneObject;
}  // namespace engine

namespace app {

struct MeshData;
class Frustum;

// Draws the world as the main camera sees it: every live Visual and the parts of every live
// Rig on its posed bones (as the render world lists them) lit by the sun with its shadow and a
// sky/ground ambient, fading into the horizon with distance, the sky behind them, then the live
// weapon trails as ribbons and the particles. Opaque visuals of one shape and kind of surface go in
// one instanced draw, nearest first, then the ink hulls round characters, then the ground last, so
// the depth test spares the shading of what is hidden; the sky fills only what they left. All of it
// is graded as the camera's place says. Translucent ones are drawn back to front. Needs a current
// GL 3.3 core context.
class SceneRenderer {
  public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string& error);
    // Shadows, particles, the ground's paving and the outlines as `settings` say (its resolution
    // scale is the caller's: it chooses the size drawn at).
    void SetQuality(const QualitySettings& settings);
    // Clears framebuffer `target`, of `size` pixels, and draws into all of it. Without a
    // camera the world stays empty (the UI may still be drawn over it).
    void Draw(const engine::Runtime& runtime, glm::ivec2 size, GLuint target = 0);
    // GL draw calls of the last Draw.
    int DrawCalls() const { return drawCalls_; }
    // Triangles submitted by the last Draw, the shadow pass included.
    long Triangles() const { return triangles_; }
    // Each pass of the next Draws ends on `timer` (none: null).
    void SetPassTimer(PassTimer* timer) { timer_ = timer; }

  private:
    // The kinds of lit surface, each its own program (see Init for its SURFACE and CUT).
    // The cut ones stand between the eye and the camera's subject (see Collect).
    enum class LitVariant { Plain, Ink, PlainCut, InkCut, Ground, PlainGround, Count };
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
    };
    // A shape in two levels of detail: the picture's, and a coarse one for the shadow map,
    // whose texels are coarser than either.
    struct Shape {
        GpuMesh detailed, coarse;
        bool closed = true;         // back faces never show, so they are culled (not the plane)
        float radius = 0.f;         // of a sphere round the detailed mesh, in its own units
        glm::vec3 halfExtent{0.f};  // of a box round both meshes, in their own units
    };
    // One visual as the instanced shaders read it (see WorldShaders.h).
    struct Instance {
        glm::mat4 model;
        glm::vec4 normal0, normal1, normal2;  // normal matrix columns; normal0.w: mirrored
        glm::vec4 color;
        glm::vec4 surface;  // x: 1 for ground; y: a struck body's flash; z: a ground's paving
        glm::vec4 ink;      // a pattern's colour; w: its kind (0 plain)
    };
    struct DrawItem {
        LitVariant variant;
        const Shape* shape;
        const GpuMesh* mesh;  // the shape's detailed or coarse mesh, by its size on screen
        bool castShadow;
        bool mirrored;   // a negative scale turns its winding round
        float distance;  // from the eye, for blending back to front
        bool inView;     // touches the camera's frustum
        bool inShadow;   // casts into the shadow map's box
        float radius;    // of a sphere round it, in metres
        Instance instance;
    };
    // A run of instances of one mesh in the instance buffer.
    struct Batch {
        LitVariant variant;
        const Shape* shape;
        const GpuMesh* mesh;
        GLint first;
        GLsizei count;
        bool mirrored;
        float nearest;  // the distance of its nearest instance from the eye
        int paving;     // of a ground
    };
    struct TrailVertex {
        glm::vec3 position;
        float alpha;
    };

    const Shape& ShapeOf(engine::Primitive primitive, float capsuleHeight, float taper);
    GpuMesh Upload(const MeshData& data);
    // What the camera and the sun see; `pixelsPerMetre`: the height on screen of one metre
    // one metre from the eye.
    struct View {
        glm::vec3 eye;
        float pixelsPerMetre;
        const glm::mat4& viewProjection;
        const glm::mat4& lightViewProjection;
        // What the camera keeps in sight (none: null) and the point on it the eye looks for.
        const engine::SceneObject* subject;
        glm::vec3 subjectPoint;
        double gameTime;  // for the flashes of struck bodies
    };
    void Collect(const engine::Runtime& runtime, const View& view);
    // A shape to draw, a visual's or a body part's, as it is painted and lit up now.
    struct Shaped {
        engine::Primitive primitive;
        glm::vec3 size;
        float taper;
        glm::vec4 color;
        engine::Pattern pattern;
        glm::vec4 ink;
        bool castShadow, outline;
        float flash;
        engine::Paving paving;
        const engine::SceneObject* owner;  // what it is part of (for the cut round the subject)
    };
    // Files one shape, placed by `placed` (its object's or bone's, moved by its offset).
    void CollectShape(const View& view, const Frustum& seen, const Frustum& lit,
                      const Shaped& shaped, const glm::mat4& placed);
    void UploadInstances();
    // `frontClockwise`: how the pass's view winds an unmirrored front face on screen.
    void DrawBatch(const Batch& batch, const GpuMesh& mesh, bool frontClockwise);
    void DrawShadows(const glm::mat4& lightViewProjection, GLuint target);
    void MakeShadowMap(int size);
    void DrawSky(const glm::mat4& unproject, glm::vec3 sun);
    void DrawTrails(const engine::Runtime& runtime, const glm::mat4& viewProjection);
    void DrawParticles(const engine::Runtime& runtime, const glm::mat4& viewProjection,
                       const engine::SceneObject& eye);

    struct LitProgram {
        GlProgram program;
        GLint viewProjection, shadowMatrix, sunDirection, eye, fogColor, fogRange, shadowMap, cut,
            grade, lift, groundHeight, pavingScale, paving, outline, gradedFog;
    };
    bool BuildLit(LitProgram& lit, const char* vertex, const char* fragment,
                  const std::string& defines, std::string& error);
    // A ground's picture, generated the first time a ground is paved with it, and uploaded as
    // the place's grade shows it on the ground's colour (again when either changes).
    struct PavingMap {
        GLuint texture = 0;
        PavingPicture picture;
        engine::ColorGrade grade;
        glm::vec3 base{-1.f};
    };
    const PavingMap& PavingOf(int paving, const engine::ColorGrade& grade, glm::vec3 base);
    std::array<PavingMap, 3> pavings_{};
    // The ink hull round characters, drawn from the inside.
    LitProgram outline_;
    // Each kind of surface without shadows, then with them.
    std::array<LitProgram, 2 * size_t(LitVariant::Count)> lit_;
    const LitProgram& Lit(LitVariant variant) const {
        return lit_[size_t(variant) + (shadowSize_ > 0 ? size_t(LitVariant::Count) : 0)];
    }
    GlProgram depth_, sky_, trail_, particle_;
    struct {
        GLint viewProjection, right, up;
    } particleSlots_{};
    struct ParticleInstance {
        glm::vec4 centreSize;
        glm::vec4 color;
    };
    std::vector<ParticleInstance> particles_, glowing_;
    std::vector<std::pair<float, ParticleInstance>> laidOver_;  // with its distance from the eye
    GLuint particleVao_ = 0, particleVbo_ = 0;
    GLint depthLightSlot_ = -1;
    struct {
        GLint inverseViewProjection, horizon, zenith, sunDirection, grade, lift;
    } skySlots_{};
    GLint trailViewProjection_ = -1;

    // Generated once per shape (capsules once per proportion, limbs once per taper).
    std::map<std::pair<int, int>, Shape> shapes_;
    GLuint instanceVbo_ = 0, skyVao_ = 0, trailVao_ = 0, trailVbo_ = 0;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0;
    int shadowSize_ = 0;  // 0: no shadows
    float particleShare_ = 1.f;
    bool groundDetailOn_ = true;
    bool outlinesOn_ = true;
    float groundHeight_ = 0.f;  // of the last ground collected: where things stand
    int drawCalls_ = 0;
    long triangles_ = 0;
    PassTimer* timer_ = nullptr;
    void EndPass(Pass pass) {
        if (timer_) timer_->End(pass);
    }
    // Kept between frames so a frame allocates nothing once the scene has settled.
    std::vector<DrawItem> opaque_, blended_, casters_, outlined_;
    std::vector<Instance> instances_;
    std::vector<Batch> batches_, shadowBatches_, outlineBatches_;
    std::vector<TrailVertex> trailVertices_;
    std::vector<std::pair<glm::mat4, glm::vec3>> casterBoxes_;  // placement, half extents
    // What the shadow map holds: the light's view and each caster's shape and placing. A frame
    // with the same (a pause, a still menu) keeps the map instead of drawing it again.
    struct Caster {
        const Shape* shape;
        glm::mat4 model;
        bool operator==(const Caster&) const = default;
    };
    std::vector<Caster> shadowCasters_, shadowMapOf_;
    glm::mat4 shadowMapLight_{0.f};
    std::vector<engine::BonePlacement> bones_;
    std::vector<glm::mat4> boneMatrices_;
};

}  // namespace app
