#pragma once
#include <string_view>
#include <vector>

#include "app/render/UiGeometry.h"

namespace app {

// The UI's pictures, drawn from shapes instead of an image atlas: a named sprite or image
// (its spriteName) drawn into its rect in its colour. False for a name with no drawing, which
// the caller draws as a plain filled rectangle.
//   AttackButton: a round button with a sword; Skill1..3: round buttons with a whirlwind, a
//   burst and a crescent; attack_ring: a ring; cooldown_cover: the part of the cooldown still
//   to run, a disc wiped clockwise from twelve o'clock; radar: a disc with a rim and cross
//   hairs; blip: a dot; Coins, Stones, Key: the counters' icons; potion: a flask; pill: a
//   rounded backing for small text; hurt: red from the rect's edges fading towards its middle;
//   ad-mountain, ad-rocket, ad-gem, ad-teacup, ad-koi, ad-planet: the test ads' pictures, each
//   in colours of its own (the tint gives only the alpha); icon-play, icon-back, icon-next,
//   icon-close, icon-check, icon-gear, icon-pad, icon-shield, icon-restart, icon-home: the
//   glyphs beside short captions, in the caption's colour;
//   swatch-<pattern>: a skin's pattern's ink (see UiSwatch.h).
bool AppendIcon(std::vector<UiVertex>& out, std::string_view name, const ui::Rect& rect,
                glm::vec4 color, float fill);

// The cooldown cover: of a disc, the sector still covered when `fill` (0..1) of the time is
// left; the uncovered part grows clockwise from twelve o'clock as `fill` drops.
void AppendCooldownWipe(std::vector<UiVertex>& out, glm::vec2 centre, float radius, float fill,
                        glm::vec4 color);

}  // namespace app
