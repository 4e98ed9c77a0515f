/*
 * Runs a potion button that adds power to the hero. It shares its cooldown with the health potion
 * through the potion functions, but keeps its own count, timer and flag. OnCreate finds the
 * button's parts, OnStart the hero, and each frame advances the cooldown before the count is
 * shown.
 */
#include "game/player/PowerNum.h"

#include <string>

#include "game/level/TheHero.h"
#include "game/player/PlayerPower.h"
#include "game/player/PotionCooldown.h"
#include "game/state/Ledger.h"

const engine::ClassInfo& PowerNum::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("PowerNum")
            .Op("OnPress", &PowerNum::OnPress)
            .Op("PowerNumAdd", &PowerNum::PowerNumAdd)
            .Field("powerNumber", &PowerNum::powerNumber)
            .Field("powerAdd", &PowerNum::powerAdd)
            .Field("cd_bool", &PowerNum::cd_bool)
            .Field("currentPowerCDTime", &PowerNum::currentPowerCDTime);
    return info;
}

void PowerNum::OnCreate() {
    powerSprite = Object().GetInChildren<ui::Sprite>(true);
    powerNum = Object().GetInChildren<ui::Label>(true);
    if (ui::Sprite* cover = powerSprite.Get()) cover->SetFillAmount(0.f);
    col = Object().Get<engine::BoxVolume>();
    powerCDTime = 4.f;
    Show();
}

void PowerNum::OnStart() {
    player = TheHero(Engine());
    if (engine::SceneObject* hero = player.Get()) pp = hero->Get<PlayerPower>();
}

void PowerNum::PowerNumAdd(int num) {
    Ledger::Add(powerNumber, num);
}

void PowerNum::OnPress() {
    // As the health potion: none, nothing to use.
    if (cd_bool || potion::Fallen(player.Get()) || !Ledger::Spend(powerNumber, 1)) return;
    // Spend is tested last, so a press during the cooldown or by a fallen hero costs no potion.
    potion::StartCooldown(col.Get(), powerSprite.Get(), cd_bool, currentPowerCDTime, powerCDTime);
    // Added without a cap here: with powerAdd 30, a power of 90 stands at 120 until PlayerPower's
    // next frame clamps it to 100.
    if (PlayerPower* power = pp.Get()) power->realPower += powerAdd;
}

void PowerNum::OnFrame() {
    potion::Frame(Engine(), col.Get(), powerSprite.Get(), cd_bool, currentPowerCDTime, powerCDTime,
                  powerNumber, [this] { Show(); });
    Show();
}

void PowerNum::Show() {
    if (ui::Label* label = powerNum.Get()) label->text = "x" + std::to_string(powerNumber);
}
