/*
 * Keeps the hero's health and drives what follows from it: the bar, the red flash, death and the
 * victory pose. TakeBlood and Victory record a change and start its visible sign, while OnFrame
 * does the clamping, the dying steps and the fade. The Dead and Victory parameters are raised once
 * and lowered by PlayerDead and VictoryEnd, which OnFrame polls while the matching flag is set.
 */
#include "game/player/PlayerHealth.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "game/level/GamePlayController.h"

const engine::ClassInfo& PlayerHealth::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("PlayerHealth")
            .Op("TakeBlood", &PlayerHealth::TakeBlood)
            .Op("Victory", &PlayerHealth::Victory)
            .Field("playerHealth", &PlayerHealth::playerHealth)
            .Field("realHealth", &PlayerHealth::realHealth)
            .Field("bloodPercent", &PlayerHealth::bloodPercent)
            .Field("playerDead", &PlayerHealth::playerDead)
            .Field("redPanelCurrentTime", &PlayerHealth::redPanelCurrentTime)
            .Field("redPanelTime", &PlayerHealth::redPanelTime)
            .Field("victory", &PlayerHealth::victory);
    return info;
}
void PlayerHealth::OnCreate() {
    a = Object().Get<engine::Animator>();
    if (engine::SceneObject* panel = redPanel.Get()) redPanelUI = panel->Get<ui::Panel>();
    if (ui::Panel* panel = redPanelUI.Get()) panel->SetAlpha(0.f);
}

// The lower clamp comes first, so the bar and the fraction never work with a negative health. The
// fraction drops decimals before dividing: 57.8 health with a maximum of 200 gives 57 / 200 =
// 0.285.
void PlayerHealth::OnFrame() {
    if (realHealth <= 0.f) {
        realHealth = 0.f;
        // Nothing in this class clears playerDead, so healing after death does not lead to a
        // second round of dying steps.
        if (!playerDead) PlayerDying();
    }
    // An emptied bar stays empty, even if health rises again.
    if (ui::Image* bar = HealthBar.Get(); bar && bar->FillAmount() > 0.f)
        bar->SetFillAmount(realHealth / 100.f);
    if (playerDead) PlayerDead();
    if (realHealth >= 100.f) realHealth = 100.f;
    // A maximum of 0 or less is an authoring slip; the fraction then reads 0.
    bloodPercent = playerHealth > 0.f ? std::trunc(realHealth) / playerHealth : 0.f;
    // Alpha falls by 1 per second of game time: a flash of 0.5 is gone after about half a second,
    // and it holds still while game time does.
    if (ui::Panel* panel = redPanelUI.Get(); panel && panel->Alpha() > 0.f)
        panel->SetAlpha(panel->Alpha() - Engine().Time().deltaTime);
    if (victory) VictoryEnd();
}

void PlayerHealth::TakeBlood(float amount) {
    // Changes within one frame add up before the death check: from 10, a hit of -30 followed by
    // +25 leaves 5, and the hero lives.
    realHealth += amount;
    if (amount < 0.f) {
        // A fade time of 0 or less flashes at full strength rather than dividing by zero.
        const float alpha = redPanelTime > 0.f ? redPanelCurrentTime / redPanelTime : 1.f;
        if (ui::Panel* panel = redPanelUI.Get()) panel->SetAlpha(alpha);
    }
}

void PlayerHealth::PlayerDying() {
    playerDead = true;
    SetBool(dead_, true);
    if (GamePlayController* controller = GamePlayController::Instance.Get())
        controller->Failed(kFailMessage);
    if (engine::SceneObject* stick = joystick.Get()) stick->SetActive(false);
    // An attack button still held at the moment of death would otherwise leave Attack true.
    SetBool(attack_, false);
}

// "Dead" is cleared once the dying state plays, so the graph does not re-enter it.
void PlayerHealth::PlayerDead() {
    if (engine::Animator* animator = a.Get(); animator && animator->IsInState(dying_))
        SetBool(dead_, false);
}

void PlayerHealth::Victory() {
    // The parameter asks for the pose; the flag makes OnFrame poll VictoryEnd, which lowers the
    // parameter once the pose plays.
    SetBool(victory_, true);
    victory = true;
}

void PlayerHealth::VictoryEnd() {
    if (engine::Animator* animator = a.Get(); animator && animator->IsInState(victoryState_))
        SetBool(victory_, false);
}

void PlayerHealth::SetBool(const engine::ParameterId& parameter, bool value) {
    if (engine::Animator* animator = a.Get()) animator->SetBool(parameter, value);
}
