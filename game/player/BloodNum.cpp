/*
 * Runs a potion button that trades one held potion for health. A press spends the potion, starts
 * the shared cooldown and heals the hero found in OnStart; each frame then advances the cooldown
 * and rewrites the count. The cover, label and volume are looked up in OnCreate.
 */
#include "game/player/BloodNum.h"

#include <string>

#include "game/level/TheHero.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PotionCooldown.h"
#include "game/state/Ledger.h"

const engine::ClassInfo& BloodNum::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("BloodNum")
            .Op("OnPress", &BloodNum::OnPress)
            .Op("BloodNumberAdd", &BloodNum::BloodNumberAdd)
            .Field("bloodNumber", &BloodNum::bloodNumber)
            .Field("bloodAdd", &BloodNum::bloodAdd)
            .Field("cd_bool", &BloodNum::cd_bool)
            .Field("currentBloodCDTime", &BloodNum::currentBloodCDTime);
    return info;
}

void BloodNum::OnCreate() {
    bloodSprite = Object().GetInChildren<ui::Sprite>(true);
    bloodNum = Object().GetInChildren<ui::Label>(true);
    if (ui::Sprite* cover = bloodSprite.Get()) cover->SetFillAmount(0.f);
    col = Object().Get<engine::BoxVolume>();
    // Divides the remaining time to give the cover's fill, so it must stay above zero: one second
    // into a cooldown, 3 / 4 leaves 0.75.
    bloodCDTime = 4.f;
    Show();
}

void BloodNum::OnStart() {
    player = TheHero(Engine());
    if (engine::SceneObject* hero = player.Get()) ph = hero->Get<PlayerHealth>();
}

void BloodNum::BloodNumberAdd(int num) {
    Ledger::Add(bloodNumber, num);
}

void BloodNum::OnPress() {
    // No potion, nothing to drink: a press then would heal for free and owe a potion.
    if (cd_bool || potion::Fallen(player.Get()) || !Ledger::Spend(bloodNumber, 1)) return;
    potion::StartCooldown(col.Get(), bloodSprite.Get(), cd_bool, currentBloodCDTime, bloodCDTime);
    if (PlayerHealth* health = ph.Get()) health->TakeBlood(bloodAdd);
}

void BloodNum::OnFrame() {
    potion::Frame(Engine(), col.Get(), bloodSprite.Get(), cd_bool, currentBloodCDTime, bloodCDTime,
                  bloodNumber, [this] { Show(); });
    // Frame shows the count only while cooling, and before it raises a negative count to 0; this
    // call covers both gaps.
    Show();
}

void BloodNum::Show() {
    if (ui::Label* label = bloodNum.Get()) label->text = "x" + std::to_string(bloodNumber);
}
