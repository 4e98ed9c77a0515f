#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/render/Quality.h"

namespace engine {
class Runtime;
}

namespace app {

class FontAtlas;
class PassTimer;
class ScaledTarget;
class SceneRenderer;
class UiRenderer;

// The window's picture of a runtime: the world, then the UI over it. Below high quality the
// world may be drawn smaller and stretched over the window; the UI is always drawn at the
// window's own resolution. Create, Init and Draw with the same GL 3.3 core context current.
class Renderer {
  public:
    Renderer();
    ~Renderer();

    // Compiles the shaders and bakes the fonts; false with one line in `error`. Without the
    // title font it logs one line and sets titles in the body font.
    bool Init(std::string& error);
    // Draws the scenes as they are after the last Step into a framebuffer of `size` pixels.
    void Draw(const engine::Runtime& runtime, glm::ivec2 size);
    // GL draw calls of the last Draw, world and UI.
    int DrawCalls() const;
    // Triangles of the last Draw's world (shadow pass included; the UI's are few).
    long Triangles() const;
    // The UI's font, for measuring text as it is drawn (valid after Init).
    const FontAtlas& Font() const;
    // What the next Draws give up for speed (high until set).
    void SetQuality(Quality quality);
    // Of the window the world is drawn at, 0..1, in place of the quality's own; 0: the
    // quality's.
    void SetResolutionScale(float scale);
    // Whether a new scene fades in from a curtain (on until set; the first scene drawn never
    // does). Drawn only: the runtime loads scenes when it is asked to either way.
    void SetTransitions(bool on);
    // Times the next Draws pass by pass (see PassTimer); null: draws untimed.
    void SetPassTimer(PassTimer* timer);

  private:
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<ScaledTarget> scaled_;
    PassTimer* timer_ = nullptr;
    Quality quality_ = Quality::High;
    float resolutionScale_ = 0.f;
};

// Reads back the current framebuffer (`size` pixels from the bottom-left) and writes it to
// a PNG file; false with one line in `error`.
bool SaveScreenshot(const std::string& path, glm::ivec2 size, std::string& error);
// The current framebuffer as opaque RGBA rows, top row first.
std::vector<uint8_t> ReadPixels(glm::ivec2 size);
bool SavePng(const std::string& path, glm::ivec2 size, const std::vector<uint8_t>& rgba,
             std::string& error);

}  // namespace app
