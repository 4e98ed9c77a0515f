/*
 * Runs one skill button's cooldown and decides when the button is blocked. Click charges the power
 * and starts the timer; OnFrame compares the hero's power with the cost, counts down and updates
 * the label until cd_bool drops. Both the power check and the cooldown write the cover, and the
 * cooldown writes last, so its shrinking fill is what shows while it runs.
 */
#include "game/player/SkillCD.h"

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "game/level/TheHero.h"
#include "game/player/PlayerPower.h"

const engine::ClassInfo& SkillCD::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("SkillCD")
                                              .Op("Click", &SkillCD::Click)
                                              .Field("cdTime", &SkillCD::cdTime)
                                              .Field("usePower", &SkillCD::usePower)
                                              .Field("cd_bool", &SkillCD::cd_bool)
                                              .Field("currentTime", &SkillCD::currentTime);
    return info;
}
void SkillCD::OnCreate() {
    sprite = Object().GetInChildren<ui::Sprite>();
    cdValue = Object().GetInChildren<ui::Label>();
    col = Object().Get<engine::SphereVolume>();
    SetCover(0.f);
}

void SkillCD::OnStart() {
    ShowLabel(false);
    player = TheHero(Engine());
    if (engine::SceneObject* hero = player.Get()) pPower = hero->Get<PlayerPower>();
}

void SkillCD::Click(bool canCD) {
    if (!canCD || cd_bool) return;
    ShowLabel(true);
    SetBlocked(true);
    cd_bool = true;
    SetCover(1.f);
    currentTime = cdTime;
    // A cost is added as a negative number: 50 power and a usePower of -30 leave 20. The
    // comparison of power and cost is made in OnFrame, not here.
    if (PlayerPower* power = pPower.Get()) power->realPower += usePower;
}

void SkillCD::OnFrame() {
    if (PlayerPower* power = pPower.Get()) {
        const float cost = -usePower;
        if (power->realPower < cost) {
            SetBlocked(true);
            SetCover(1.f);
        }
        // Skipped while cooling, since having enough power must not unblock the button or clear
        // the cover early.
        if (power->realPower >= cost && !cd_bool) {
            SetBlocked(false);
            SetCover(0.f);
        }
    }
    if (!cd_bool) return;
    // With a cdTime of 5 and 2.7 seconds left after this step, the label reads 2 and the cover is
    // 2.7 / 5 = 0.54 full.
    currentTime -= Engine().Time().deltaTime;
    // Truncated before the clamp below, so the last second reads 0.
    if (ui::Label* label = cdValue.Get())
        label->text = std::to_string(static_cast<int>(std::trunc(currentTime)));
    if (currentTime < 0.f) currentTime = 0.f;
    // A cooldown of 0 or less has nothing to show: it ends in its first frame.
    const float fill = cdTime > 0.f ? currentTime / cdTime : 0.f;
    SetCover(fill);
    // The clamp above makes the exact comparison work: 0.01 seconds left minus a frame of 0.02 is
    // -0.01, which is raised to 0, and 0 / 5 is exactly 0.
    if (fill == 0.f) {
        cd_bool = false;
        SetBlocked(false);
        ShowLabel(false);
    }
}

// The volume's enabled state is the opposite of blocked; a button without a volume is left as it
// is.
void SkillCD::SetBlocked(bool blocked) {
    if (engine::SphereVolume* volume = col.Get()) volume->SetEnabled(!blocked);
}
void SkillCD::SetCover(float fill) {
    if (ui::Sprite* cover = sprite.Get()) cover->SetFillAmount(fill);
}
void SkillCD::ShowLabel(bool shown) {
    if (ui::Label* label = cdValue.Get()) label->SetEnabled(shown);
}
