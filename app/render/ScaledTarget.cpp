/*
 * Keeps one offscreen framebuffer with a colour texture and a depth buffer, reused from frame to
 * frame while the requested size stays the same. Bind hands it out for the world to be drawn into,
 * and UpscaleTo then samples its colour texture over the window. Init must come first, since the
 * upscale needs its program and vertex array.
 */
#include "app/render/ScaledTarget.h"

namespace app {
namespace {

// A triangle over the whole window, sampling the smaller picture: one texel a pixel.
const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uImage;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uImage, vUv).rgb, 1.0); }
)";

}  // namespace

ScaledTarget::~ScaledTarget() {
    Release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ScaledTarget::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    imageSlot_ = program_.Uniform("uImage");
    // It holds no attributes, as the shader works out its corners from gl_VertexID, but a core
    // profile draws nothing without a vertex array bound.
    glGenVertexArrays(1, &vao_);
    return true;
}

void ScaledTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second Release harmless and make the next Bind build afresh; the program
    // and vertex array are kept.
    fbo_ = color_ = depth_ = 0;
    size_ = {0, 0};
}

GLuint ScaledTarget::Bind(glm::ivec2 size) {
    if (fbo_ && size == size_) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        return fbo_;
    }
    Release();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Nearest: a fill-bound GPU pays about twice as much for a blend of four texels over the
    // whole window, and at half scale each texel is an exact 2x2 block of pixels anyway.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // A renderbuffer is enough for depth: it is tested while the world is drawn, but never sampled
    // by the upscale.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Unbound before its parts are deleted. With fbo_ back at 0, the next Bind tries again.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Release();
        return 0;
    }
    size_ = size;
    return fbo_;
}

void ScaledTarget::UpscaleTo(glm::ivec2 window) {
    glUseProgram(program_.Id());
    glUniform1i(imageSlot_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    // Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), so one triangle covers the window
    // and vUv runs 0 to 1 across it.
    DrawOverWindow(program_, vao_, window, GL_TRIANGLES, 3);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace app
