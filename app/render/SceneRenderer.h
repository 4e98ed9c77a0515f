#pragma once
#include <epoxy/gl.h>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/render/GlProgram.h"
#include "engine/render/Visual.h"

namespace engine {
class Runtime;
}

namespace app {

struct MeshData;

// Draws the world as the main camera sees it: every live Visual (as the render world lists them),
// lit by one sun and a sky/ground ambient, fading into the clear colour with distance, then the
// live weapon trails as ribbons. Needs a current GL 3.3 core context.
class SceneRenderer {
  public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string& error);
    // Clears the framebuffer of `size` pixels and draws into all of it. Without a camera the
    // world stays empty (the UI may still be drawn over it).
    void Draw(const engine::Runtime& runtime, glm::ivec2 size);
    // GL draw calls of the last Draw.
    int DrawCalls() const { return drawCalls_; }

  private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
    };
    struct DrawItem {
        const engine::Visual* visual;
        const GpuMesh* mesh;
        glm::mat4 model;
        glm::vec4 color;
        float distance;  // from the eye, for blending back to front
    };
    struct TrailVertex {
        glm::vec3 position;
        float alpha;
    };
    // Uniform locations of the lit program, looked up once.
    struct LitSlots {
        GLint model, viewProjection, normalMatrix, color, sunDirection, eye, fogColor, fogRange,
            checker;
    };

    const GpuMesh& Mesh(engine::Primitive primitive, float capsuleHeight);
    GpuMesh Upload(const MeshData& data);
    void DrawTrails(const engine::Runtime& runtime, const glm::mat4& viewProjection);

    GlProgram lit_;
    GlProgram trail_;
    // Generated once per shape (capsules once per proportion).
    std::map<std::pair<int, int>, GpuMesh> meshes_;
    GLuint trailVao_ = 0, trailVbo_ = 0;
    LitSlots litSlots_{};
    int drawCalls_ = 0;
    GLint trailViewProjection_ = -1;
    // Kept between frames so a frame allocates nothing once the scene has settled.
    std::vector<DrawItem> opaque_, blended_;
    std::vector<TrailVertex> trailVertices_;
};

}  // namespace app
