#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

// The colours and measures the UI pass adds to what the scenes author: frames, shadows, the
// states of a button, the curtain between scenes. One place to change the interface's look;
// the colours are the palette's in docs/style.md.
namespace app::ui_style {

inline constexpr glm::vec4 kInk{0.10f, 0.08f, 0.12f, 1.f};
inline constexpr glm::vec4 kGold{0.86f, 0.66f, 0.28f, 1.f};
inline constexpr glm::vec4 kParchment{0.95f, 0.91f, 0.80f, 1.f};

// A framed panel: a soft ink shadow below and to the right, a gold frame. The frame is two
// reference pixels: one would vanish in a window smaller than the layout.
inline constexpr glm::vec4 kShadow{kInk.x, kInk.y, kInk.z, 0.5f};
inline constexpr float kShadowOffset = 8.f;
inline constexpr glm::vec4 kFrame = kGold;
inline constexpr float kFrameWidth = 2.f;

// Buttons: a lighter top edge and a darker lip; held down, darker by a fifth and lowered.
inline constexpr glm::vec2 kButtonShadowOffset{2.f, -4.f};  // its shadow, below-right
inline constexpr float kButtonLip = 5.f;                    // the darker band at its foot
inline constexpr float kButtonPressDrop = 2.f;              // how far the face sinks while held
inline constexpr float kButtonHighlight = 1.25f;            // the top edge over the face's colour
inline constexpr float kButtonLipShade = 0.55f;
inline constexpr float kPressedShade = 0.8f;
// A disabled button is flat, greyed towards ink; its caption and icon parchment at 45 %.
inline constexpr float kDisabledAlpha = 0.45f;

// The keyboard and gamepad focus: a gold ring round the control.
inline constexpr glm::vec4 kFocus = kGold;
inline constexpr float kFocusWidth = 2.f;

// Between scenes: the new one comes up out of ink.
inline constexpr glm::vec4 kCurtain = kInk;
inline constexpr float kCurtainSeconds = 0.25f;
// A screen over another fades in as it rises this far into place.
inline constexpr float kScreenSeconds = 0.2f;
inline constexpr float kScreenRise = 16.f;

}  // namespace app::ui_style
