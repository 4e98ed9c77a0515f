/*
 * Builds the fight display under its own UI camera: the health and power bars, the attack and
 * skill buttons, the stick, the hit flash and, when a level controller exists, the level line,
 * timer, pause button and overlays. Widgets that other builders need are left in the context's
 * hud: BuildHero reads the bars, stick, flash and skill buttons, and BuildPanels hangs its dialogs
 * on the HUD camera. So this must run before both. Widget offsets are measured from a screen
 * anchor to the widget's centre, not from the parent object, which is why children repeat their
 * parent's offset.
 */
#include <array>

#include "content/scenes/GamePlayParts.h"
#include "content/scenes/HudKit.h"
#include "content/scenes/OverlayKit.h"
#include "engine/physics/Volume.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "game/level/GamePlayUIController.h"
#include "game/overlays/DamageNumbers.h"
#include "game/player/BloodUI.h"
#include "game/player/NumLabels.h"
#include "game/player/PowerUI.h"
#include "game/player/SkillCD.h"

namespace content::gameplay {
namespace {

using ui::Anchor;

// A round fight button: an icon (a plain image, so that a skill's cover is the first sprite
// on it) that takes presses through its sphere volume.
engine::SceneObject& FightButton(engine::SceneObject& parent, const char* name, glm::vec2 offset,
                                 float diameter, glm::vec4 color) {
    engine::SceneObject& o = UiObject(parent, name);
    // The object's name is also its sprite name, so renaming a button changes the icon it asks
    // for.
    AddWidget<ui::Image>(o, {Anchor::BottomRight, offset, {diameter, diameter}, 2}, color)
        .spriteName = name;
    o.Add<ui::EventListener>();
    // Half the drawn width, so the area that takes presses matches the round icon: 80 for the
    // attack button's 160.
    o.Add<engine::SphereVolume>().radius = diameter * 0.5f;
    return o;
}

// The rows are stacked inside the frame, which runs from 14 to 110 below the top: health from 27
// to 53, the thin bar from 55 to 61, power from 75 to 93. Keep those gaps when changing a height
// or an offset.
void Bars(Context& c, engine::SceneObject& camera) {
    engine::SceneObject& panel = UiObject(UiObject(camera, "Anchor-TopLeft"), "Panel");
    const glm::vec4 back{0.1f, 0.1f, 0.12f, 0.8f};

    engine::SceneObject& frame = UiObject(panel, "Frame");
    AddWidget<ui::Sprite>(frame, {Anchor::TopLeft, {230.f, -62.f}, {360.f, 96.f}, 0}, back)
        .spriteName = "bars_frame";

    // Health: the sprite and "now/max" text of BloodUI, the thin bar of PlayerHealth, the max.
    engine::SceneObject& health = UiObject(panel, "Health");
    AddWidget<ui::Sprite>(health, {Anchor::TopLeft, {220.f, -40.f}, {320.f, 26.f}, 1},
                          {0.8f, 0.12f, 0.1f, 1.f})
        .spriteName = "health_fill";
    AddLabel(health, "Text", {Anchor::TopLeft, {220.f, -40.f}, {320.f, 26.f}, 2}, "100/100", 20);
    health.Add<BloodUI>();

    engine::SceneObject& healthBar = UiObject(panel, "HealthBar");
    // Kept for BuildHero, which gives this thin bar to the hero's PlayerHealth.
    c.hud.healthBar = &AddWidget<ui::Image>(
        healthBar, {Anchor::TopLeft, {220.f, -58.f}, {320.f, 6.f}, 1}, {1.f, 0.55f, 0.5f, 1.f});

    engine::SceneObject& healthMax = UiObject(panel, "HealthMax");
    AddWidget<ui::Label>(healthMax, {Anchor::TopLeft, {420.f, -40.f}, {60.f, 26.f}, 2}).fontSize =
        20;
    healthMax.Add<HealthNumLabel>();

    engine::SceneObject& power = UiObject(panel, "Power");
    auto& powerImage = AddWidget<ui::Image>(
        power, {Anchor::TopLeft, {220.f, -84.f}, {320.f, 18.f}, 1}, {0.2f, 0.45f, 0.95f, 1.f});
    // PowerUI is handed its image directly, while BloodUI above is added without being given any
    // widget.
    power.Add<PowerUI>().powerBar = &powerImage;

    engine::SceneObject& powerMax = UiObject(panel, "PowerMax");
    AddWidget<ui::Label>(powerMax, {Anchor::TopLeft, {420.f, -84.f}, {60.f, 18.f}, 2}).fontSize =
        18;
    powerMax.Add<PowerNumLabel>();
}

void FightButtons(Context& c, engine::SceneObject& camera) {
    engine::SceneObject& panel = UiObject(UiObject(camera, "Anchor-BottomRight"), "Panel");

    // The ring shares the attack button's centre and is 190 wide against 160, so a faint rim of 15
    // shows around the button.
    engine::SceneObject& ring = UiObject(panel, "Sprite");
    AddWidget<ui::Sprite>(ring, {Anchor::BottomRight, {-150.f, 150.f}, {190.f, 190.f}, 1},
                          {1.f, 1.f, 1.f, 0.25f})
        .spriteName = "attack_ring";
    engine::SceneObject& attack =
        FightButton(ring, "AttackButton", {-150.f, 150.f}, 160.f, {0.85f, 0.3f, 0.2f, 1.f});
    bindings::AddShortcut(attack, bindings::kAttack);
    // 56 below the centre is still inside the button's radius of 80, so the hint sits on the
    // button; depth 5 draws it over the icon.
    AddKeyHint(attack, {-150.f, 150.f - 56.f}, Anchor::BottomRight, bindings::kAttack, 5, 16.f);

    // Arranged in an arc around the attack button so that no two press areas touch. The closest
    // skills, 1 and 2, are about 163 apart and need 100; skill 2 is about 183 from the attack
    // button and needs 130.
    constexpr std::array<glm::vec2, 3> kAt{{{-330.f, 95.f}, {-300.f, 255.f}, {-160.f, 345.f}}};
    constexpr std::array<const char*, 3> kNames{"Skill1", "Skill2", "Skill3"};
    const std::array<glm::vec4, 3> kColors{glm::vec4{0.3f, 0.6f, 0.95f, 1.f},
                                           glm::vec4{0.95f, 0.75f, 0.2f, 1.f},
                                           glm::vec4{0.7f, 0.3f, 0.9f, 1.f}};
    for (int i = 0; i < 3; ++i) {
        // The depths stack upward on each button: icon 2, cover 3, seconds 4, key hint 5. A cover
        // at the icon's depth or below would no longer reliably dim it.
        engine::SceneObject& b = FightButton(panel, kNames[i], kAt[i], 100.f, kColors[i]);
        // The cooldown cover and its seconds counter, found by SkillCD among the children.
        AddWidget<ui::Sprite>(UiObject(b, "Cover"),
                              {Anchor::BottomRight, kAt[i], {100.f, 100.f}, 3},
                              {0.f, 0.f, 0.f, 0.6f})
            .spriteName = "cooldown_cover";
        AddLabel(b, "Count", {Anchor::BottomRight, kAt[i], {100.f, 100.f}, 4}, "0", 40);
        const std::string_view skill = bindings::kSkills[static_cast<size_t>(i)];
        bindings::AddShortcut(b, skill);
        AddKeyHint(b, kAt[i] + glm::vec2(0.f, -34.f), Anchor::BottomRight, skill, 5, 15.f);
        SkillCD& cd = b.Add<SkillCD>();
        // Button i reads skill row i, so the table must have at least three skills.
        cd.cdTime = c.tables.skills[i].cooldown;
        // The table holds a cost and SkillCD takes it with the sign turned: a cost of 20 is passed
        // as -20.
        cd.usePower = -c.tables.skills[i].cost;
        c.hud.skillButtons[i] = &b;
    }
}

}  // namespace

void BuildHud(Context& c) {
    engine::SceneObject& root = *c.uiRoot;
    root.layer = layers::kUi;
    // Far below the arena: widget volumes are sized in UI pixels.
    root.localPosition = {0.f, -1000.f, 0.f};
    engine::SceneObject& camera = UiObject(root, "Camera");
    // Set early because BuildPanels parents all its dialogs to this camera.
    c.hud.hudCamera = &camera;

    // Under everything else: the red flash of a hit.
    engine::SceneObject& red = UiObject(camera, "RedPanel");
    // The panel only carries the flash's strength (its alpha); what shows is a red vignette,
    // strong at the edges and clear in the middle, so a hit is felt without hiding the fight.
    AddWidget<ui::Panel>(red, {Anchor::Center, {0.f, 0.f}, ui::kReferenceSize, -10},
                         {0.f, 0.f, 0.f, 0.f})
        .fillsScreen = true;
    auto& vignette = AddWidget<ui::Image>(UiObject(red, "Vignette"),
                                          {Anchor::Center, {0.f, 0.f}, ui::kReferenceSize, -10},
                                          {0.85f, 0.02f, 0.f, 1.f});
    vignette.spriteName = "hurt";
    vignette.fillsScreen = true;
    // Read by BuildHero, whose PlayerHealth gets this object for the flash.
    c.hud.redPanel = &red;

    UiObject(camera, "DamageNumbers").Add<DamageNumbers>();

    engine::SceneObject& bottomLeft = UiObject(camera, "Anchor-BottomLeft");
    engine::SceneObject& stick = UiObject(bottomLeft, "Joystick");
    // The radius is half the widget's 200, so the stick's travel ends at the edge of its picture.
    AddWidget<ui::Joystick>(stick, {Anchor::BottomLeft, {170.f, 170.f}, {200.f, 200.f}, 1},
                            {1.f, 1.f, 1.f, 0.35f})
        .radius = 100.f;
    c.hud.joystick = &stick;

    // Both come before the early return below, so a world without a level controller still has its
    // bars and fight buttons.
    Bars(c, camera);
    FightButtons(c, camera);

    // Made before the return, so this anchor exists in both kinds of world, even where no pause
    // button is put on it.
    engine::SceneObject& topRight = UiObject(camera, "Anchor-TopRight");
    // A world without a level controller has no level line, no countdown and its own pause.
    if (!c.screen) return;
    engine::SceneObject& top = UiObject(camera, "Anchor-Top");
    // The level and time labels are set only past the return; without a level controller these hud
    // fields are not filled here.
    c.hud.levelText =
        &AddLabel(top, "LevelText", {Anchor::Top, {0.f, -30.f}, {240.f, 36.f}, 1}, "Level_", 30);
    c.hud.timeText = &AddLabel(top, "TimeText", {Anchor::Top, {0.f, -70.f}, {200.f, 40.f}, 1},
                               "--:--", 36, {1.f, 0.95f, 0.6f, 1.f});

    ui::Button& pause =
        AddButton(topRight, "PauseBtn", {Anchor::TopRight, {-60.f, -60.f}, {80.f, 80.f}, 1}, "II");
    // The method is bound by its name as text, so renaming it in the controller means changing
    // this string too.
    pause.Bind(c.screen, "OnButtonPause");
    bindings::AddShortcut(pause.Object(), bindings::kPause);
    // Losing focus pauses the game as well. Escape and the pause shortcut are also on the pause
    // panel's Resume button; that panel is modal, so while it is up they resume instead of pausing
    // again.
    AddKeys(pause.Object(), {"escape", "focus lost"});
    AddKeyHint(pause.Object(), {-60.f, -86.f}, Anchor::TopRight, bindings::kPause, 3, 14.f);

    // The overlays take the main camera as well as the HUD's, so the context must already hold it.
    AddOverlays(camera, c.mainCamera);
}

}  // namespace content::gameplay
