#pragma once
#include <epoxy/gl.h>

#include <climits>
#include <string>
#include <vector>

#include "app/render/FontAtlas.h"
#include "app/render/GlProgram.h"
#include "app/render/UiGeometry.h"
#include "app/render/UiViewport.h"

namespace engine {
class Runtime;
class Scene;
class SceneObject;
}  // namespace engine

namespace app {

// Every live widget of the loaded scenes, back to front (depth, then scene order), as
// triangles in reference pixels.
//   Sprite, Image: the picture its spriteName names (UiIcons), else a rectangle filled from
//     the left up to the fill amount;
//   Panel: a rectangle in its colour (backdrops); its alpha multiplies everything under it;
//   Button: a rounded rectangle, dimmed while not interactable (its text is a child label);
//   Slider: a track, the part up to the value, and a handle;
//   Joystick: a ring of its radius and a knob at its axis;
//   Label: its text centred in its rect, `fontSize` reference pixels tall, wrapped to the
//     rect's width and shrunk when it would still overflow (FontAtlas::Fit).
// Plain widgets draw nothing. Pure CPU: the UI renderer draws the result.
// Framed panels get a shadow and a border; buttons a lip and a shadow, sunk while a pointer or
// finger holds them, grey while not interactable (their captions and icons fade with them); the
// focused control a ring (see UiStyle.h).
void BuildUi(const engine::Runtime& runtime, const FontAtlas& font, std::vector<UiVertex>& out);

// A screen coming up: everything under `screen` drawn at `shown` (0..1) of its opacity and
// lowered by the part still to come of the slide.
struct ScreenFade {
    const engine::SceneObject* screen = nullptr;
    float shown = 1.f;
};
void BuildUi(const engine::Runtime& runtime, const FontAtlas& font, const ScreenFade& fade,
             std::vector<UiVertex>& out);

// The front-most live panel that is a screen of its own (modal, or filling the screen), or null.
const engine::SceneObject* FrontScreen(const engine::Runtime& runtime);

// The curtain between scenes: the whole UI screen in the curtain's colour at `opacity` (0..1).
void AppendCurtain(std::vector<UiVertex>& out, glm::vec2 screen, float opacity);
// How opaque the curtain is `sinceLoad` real seconds after a new scene first came to be drawn:
// 1 at once, clearing to 0 over the curtain's time.
float CurtainOpacity(double sinceLoad);

// Draws the UI over the world, the reference screen fitted into the window (see UiViewport).
class UiRenderer {
  public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Loads and uploads the fonts; false with one line in `error`. A title face that cannot be
    // read is not fatal: titles are set in the body face and `titleError` says why.
    bool Init(const std::string& bodyFont, const std::string& titleFont, std::string& error,
              std::string& titleError);
    void Draw(const engine::Runtime& runtime, glm::ivec2 size);
    // Whether a change of scene fades in from the curtain, and a screen that comes up over
    // another (a modal panel, a screen-filling one) fades and slides in (on until set).
    void SetTransitions(bool on) { transitions_ = on; }
    int DrawCalls() const { return drawCalls_; }
    const FontAtlas& Font() const { return font_; }

  private:
    FontAtlas font_;
    GlProgram text_, solid_;
    GLuint texture_ = 0, vao_ = 0, vbo_ = 0;
    GLint textProjection_ = -1, solidProjection_ = -1, atlasSlot_ = -1;
    int drawCalls_ = 0;
    std::vector<UiVertex> vertices_;
    const void* shownScene_ = nullptr;  // compared, never followed
    double curtainFrom_ = -1e9;
    const engine::SceneObject* risingScreen_ = nullptr;  // compared, never followed
    const engine::SceneObject* frontScreen_ = nullptr;   // compared, never followed
    double risingFrom_ = -1e9;
    int frontDepth_ = INT_MIN;
    bool transitions_ = true;
};

}  // namespace app
