#include "content/scenes/GamePlayParts.h"
#include "content/scenes/HudKit.h"
#include "engine/physics/Volume.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Sprite.h"
#include "game/player/BloodNum.h"
#include "game/player/PowerNum.h"
#include "game/world/CoinsNum.h"
#include "game/world/KeyNum.h"
#include "game/world/Stones.h"

namespace content::gameplay {
namespace {

using ui::Anchor;

constexpr float kColumnX = -110.f;

// An icon with its count beside it; the count is the first label among the children.
engine::SceneObject& Counter(engine::SceneObject& panel, const char* name, float y,
                             glm::vec4 icon) {
    engine::SceneObject& o = UiObject(panel, name);
    AddLabel(o, "Label", {Anchor::TopRight, {kColumnX + 10.f, y}, {80.f, 34.f}, 2}, "X0", 26);
    // The counter's name is also its sprite name, so renaming the object changes which icon is
    // asked for.
    AddWidget<ui::Sprite>(UiObject(o, "Icon"),
                          {Anchor::TopRight, {kColumnX - 50.f, y}, {30.f, 30.f}, 2}, icon)
        .spriteName = name;
    return o;
}

// A potion: a round button taking presses through its box, the count, and the cooldown cover
// (the first sprite among the children).
template <class Potion>
Potion& PotionButton(engine::SceneObject& panel, const char* name, float y, glm::vec4 color,
                     std::string_view action) {
    engine::SceneObject& o = UiObject(panel, name);
    const Place at{Anchor::TopRight, {kColumnX - 150.f, y}, {72.f, 72.f}, 2};
    ui::Button& button = AddWidget<ui::Button>(o, at, {0.12f, 0.12f, 0.15f, 0.8f});
    o.Add<engine::BoxVolume>().size = {at.size.x, at.size.y, 1.f};
    AddWidget<ui::Image>(UiObject(o, "Icon"),
                         {at.anchor, at.offset + glm::vec2(0.f, 6.f), at.size * 0.8f, 2}, color)
        .spriteName = "potion";
    AddWidget<ui::Sprite>(UiObject(o, "Cover"), {at.anchor, at.offset, at.size, 3},
                          {0.f, 0.f, 0.f, 0.6f})
        .spriteName = "cooldown_cover";
    AddLabel(o, "Count", {at.anchor, at.offset + glm::vec2(0.f, -24.f), {72.f, 24.f}, 4}, "x0", 22);
    bindings::AddShortcut(o, action);
    // Across the button's top, clear of the count below.
    AddKeyHint(o, at.offset + glm::vec2(0.f, 26.f), at.anchor, action, 5);
    Potion& potion = o.Add<Potion>();
    button.Bind(&potion, "OnPress");
    return potion;
}

}  // namespace

void BuildHudCounters(Context& c, bool world, int bloodPotions, int powerPotions, float bloodAdd,
                      float powerAdd) {
    engine::SceneObject& panel = UiObject(*c.hud.hudCamera->FindChild("Anchor-TopRight"), "Panel");
    float y = -130.f;
    Counter(panel, "Coins", y, {1.f, 0.8f, 0.15f, 1.f}).Add<CoinsNum>();
    if (world) {
        Counter(panel, "Stones", y -= 40.f, {0.6f, 0.6f, 0.65f, 1.f}).Add<Stones>();
        Counter(panel, "Key", y -= 40.f, {0.85f, 0.7f, 0.3f, 1.f}).Add<KeyNum>();
    }
    // The potions stand left of the counters, clear of the skill buttons below.
    auto& blood = PotionButton<BloodNum>(panel, "Blood", -150.f, {0.8f, 0.15f, 0.2f, 1.f},
                                         bindings::kHealthPotion);
    blood.bloodNumber = bloodPotions;
    blood.bloodAdd = bloodAdd;
    auto& power = PotionButton<PowerNum>(panel, "Power", -240.f, {0.2f, 0.4f, 0.9f, 1.f},
                                         bindings::kPowerPotion);
    power.powerNumber = powerPotions;
    power.powerAdd = powerAdd;
}

}  // namespace content::gameplay
