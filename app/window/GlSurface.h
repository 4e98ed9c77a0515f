#pragma once
#include <glm/vec2.hpp>
#include <string>

struct SDL_Window;

namespace app {

// A GL 3.3 core context on a window nobody needs to see: with SDL_VIDEODRIVER=offscreen it
// needs no display server at all. Benchmarks, the render test and frame timing draw into it.
class GlSurface {
  public:
    GlSurface() = default;
    ~GlSurface();
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;

    // Starts SDL's video (offscreen unless the environment names a driver) and makes the
    // context current; false with one line in `error`.
    bool Open(glm::ivec2 size, std::string& error);
    // The drawable's size in pixels.
    glm::ivec2 Size() const;
    void Present();

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace app
