#pragma once
#include <epoxy/gl.h>

#include <glm/vec2.hpp>
#include <string>

#include "app/render/GlProgram.h"

namespace app {

// A framebuffer smaller than the window, for drawing the world at a fraction of its
// resolution, and the upscale of it onto the window's own framebuffer.
class ScaledTarget {
  public:
    ScaledTarget() = default;
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    bool Init(std::string& error);
    // The framebuffer, `size` pixels (colour and depth), made or remade as needed and bound;
    // 0 when the driver refuses it.
    GLuint Bind(glm::ivec2 size);
    // Stretches what was drawn over `window` pixels of the default framebuffer, each of its
    // pixels repeated (no filtering).
    void UpscaleTo(glm::ivec2 window);

  private:
    void Release();
    GlProgram program_;
    GLint imageSlot_ = -1;
    GLuint vao_ = 0, fbo_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
};

}  // namespace app
