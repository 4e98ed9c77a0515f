#include "app/window/GlSurface.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace app {

GlSurface::~GlSurface() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL's video and its GL library stay loaded until the process ends (see Open).
}

bool GlSurface::Open(glm::ivec2 size, std::string& error) {
    // Setting it only when unset lets a person watch the same run on a real display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start offscreen video: ") + SDL_GetError();
        return false;
    }
    // Held for the life of the process: unloading the GL driver when the last window goes
    // leaves its allocations behind, unreachable, each time a surface is opened again.
    static const bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!glLoaded) {
        error = std::string("cannot load OpenGL: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ =
        SDL_CreateWindow("Ronin", 0, 0, size.x, size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
        error = std::string("cannot open an offscreen window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetSwapInterval(0);
    return true;
}

glm::ivec2 GlSurface::Size() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void GlSurface::Present() {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace app
