#pragma once
#include <epoxy/gl.h>

#include <glm/vec2.hpp>
#include <string>

namespace app {

// A linked vertex + fragment shader program; empty (0) after a compile or link error.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the driver's message in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint Id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

// Draws `count` vertices of `mode` with `program` (whose vertex shader places them from
// gl_VertexID, no buffers) over `size` pixels of the window's framebuffer, opaque, no depth.
void DrawOverWindow(const GlProgram& program, GLuint emptyVao, glm::ivec2 size, GLenum mode,
                    GLsizei count);

}  // namespace app
