#pragma once
#include <glm/vec4.hpp>

// The colours and measures the UI pass adds to what the scenes author: frames, shadows, the
// states of a button, the curtain between scenes. One place to change the interface's look.
namespace app::ui_style {

// A framed panel: a soft shadow below and to the right, a dark outer line, a brass inner one.
inline constexpr glm::vec4 kShadow{0.02f, 0.01f, 0.02f, 0.45f};
inline constexpr float kShadowOffset = 8.f;
inline constexpr glm::vec4 kFrameOuter{0.05f, 0.04f, 0.05f, 1.f};
inline constexpr glm::vec4 kFrameInner{0.78f, 0.62f, 0.34f, 1.f};  // brass
inline constexpr float kFrameWidth = 3.f;

// Buttons: a lighter top edge and a darker lip, lowered while pressed.
inline constexpr float kButtonLip = 5.f;          // the darker band at its foot
inline constexpr float kButtonPressDrop = 3.f;    // how far the face sinks while held
inline constexpr float kButtonHighlight = 1.25f;  // the top edge over the face's colour
inline constexpr float kButtonLipShade = 0.55f;
inline constexpr float kPressedShade = 0.8f;
// A disabled button is greyed towards this and faded; its caption too.
inline constexpr glm::vec4 kDisabledGrey{0.32f, 0.32f, 0.34f, 1.f};
inline constexpr float kDisabledAlpha = 0.6f;

// The keyboard and gamepad focus: a gold ring round the control.
inline constexpr glm::vec4 kFocus{1.f, 0.82f, 0.3f, 1.f};
inline constexpr float kFocusWidth = 4.f;

// Between scenes: the new one comes up out of the dusk.
inline constexpr glm::vec4 kCurtain{0.07f, 0.05f, 0.07f, 1.f};
inline constexpr float kCurtainSeconds = 0.4f;

}  // namespace app::ui_style
