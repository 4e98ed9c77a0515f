/*
 * Turns the quantity chosen on a shop panel into goods. The three buttons look up their counters
 * on creation; a click reads quantity and price from the NumLabel, checks the funds, pays, adds
 * the goods and clears the choice. The two potion buttons share BuyWithCoins, while the key button
 * takes its price from the stones counter itself. A price above the funds goes through Refuse.
 */
#include "game/world/ShopConfirms.h"

#include "engine/store/Store.h"
#include "game/player/BloodNum.h"
#include "game/player/PowerNum.h"
#include "game/state/GlobalClass.h"
#include "game/state/HudPaths.h"
#include "game/state/Ledger.h"
#include "game/world/CoinsNum.h"
#include "game/world/KeyNum.h"
#include "game/world/NumLabel.h"
#include "game/world/Stones.h"

void ShopConfirm::Refuse() {
    if (engine::SceneObject* panel = newsPanel.Get()) panel->SetActive(true);
    // The call is made by name, so this string has to match the operation registered in Confirm.
    CallLater("CloseWaitTime", kMessageTime);
}

void ShopConfirm::CloseWaitTime() {
    if (engine::SceneObject* panel = newsPanel.Get()) panel->SetActive(false);
}

engine::ClassInfo ShopConfirm::Confirm(const char* name) {
    return engine::ClassInfo(name).Op("CloseWaitTime", &ShopConfirm::CloseWaitTime);
}

namespace {

// Paid in coins: the counter now and the stored total for good. A quantity below 1 (a minus
// pressed in the same frame, before the quantity corrects itself) buys and pays nothing.
template <class AddGoods>
bool BuyWithCoins(engine::Runtime& runtime, NumLabel& n, CoinsNum* coins, AddGoods&& add) {
    const int have = coins ? coins->coinsNum : 0;
    // Three units cost 150 coins, so 149 on the counter are refused. A missing counter counts as 0
    // coins.
    if (have < n.needCoinsNum) return false;
    // True although nothing was bought, so that the caller shows no refusal message.
    if (n.num <= 0) return true;
    // The stored total is charged before anything else changes: if Spend fails, the purchase ends
    // with the counter and the potions untouched.
    if (!Ledger::Spend(engine::Store::Of(runtime), GlobalClass::TotalCash, n.needCoinsNum))
        return false;
    add(n.num);
    if (coins) coins->CoinsNumAdd(-n.needCoinsNum);
    return true;
}

}  // namespace

void SureBuyButton::OnCreate() {
    buyNum = hud::Counter<NumLabel>(Engine(), hud::kBloodSaleNum);
    bloodNum = hud::Counter<BloodNum>(Engine(), hud::kBlood);
    coinsNumber = hud::Counter<CoinsNum>(Engine(), hud::kCoins);
}
void SureBuyButton::OnClick() {
    NumLabel* n = buyNum.Get();
    if (!n) return;
    const bool paid = BuyWithCoins(Engine(), *n, coinsNumber.Get(), [&](int units) {
        if (BloodNum* potions = bloodNum.Get()) potions->BloodNumberAdd(units);
    });
    if (!paid) Refuse();
    // The price is a field of its own, so it has to be cleared with the quantity: a leftover 150
    // beside a quantity of 0 would still fail the funds check for a hero with 100 coins.
    n->num = 0;
    n->needCoinsNum = 0;
}

void PowerSureBuyButton::OnCreate() {
    buyNum = hud::Counter<NumLabel>(Engine(), hud::kPowerSaleNum);
    powerNum = hud::Counter<PowerNum>(Engine(), hud::kPower);
    coinsNumber = hud::Counter<CoinsNum>(Engine(), hud::kCoins);
}
void PowerSureBuyButton::OnClick() {
    NumLabel* n = buyNum.Get();
    if (!n) return;
    const bool paid = BuyWithCoins(Engine(), *n, coinsNumber.Get(), [&](int units) {
        if (PowerNum* potions = powerNum.Get()) potions->PowerNumAdd(units);
    });
    if (!paid) Refuse();
    n->num = 0;
    n->needCoinsNum = 0;
}

void KeySureBuyButton::OnCreate() {
    buyNum = hud::Counter<NumLabel>(Engine(), hud::kKeySaleNum);
    keyNum = hud::Counter<KeyNum>(Engine(), hud::kKey);
    stonesNumber = hud::Counter<Stones>(Engine(), hud::kStones);
}
void KeySureBuyButton::OnClick() {
    NumLabel* n = buyNum.Get();
    if (!n) return;
    Stones* stones = stonesNumber.Get();
    const int have = stones ? stones->stonesNum : 0;
    // Three keys cost 30 stones, so 29 are refused. The tests of the other branch run left to
    // right: Spend is reached only with a quantity above 0 and a counter to take from, and keys
    // are added only once it succeeds.
    if (have < n->needStonesNum) {
        Refuse();
    } else if (n->num > 0 && stones && Ledger::Spend(stones->stonesNum, n->needStonesNum)) {
        // As with coins: nothing for less than 1.
        if (KeyNum* keys = keyNum.Get()) keys->KeyNumAdd(n->num);
    }
    n->num = 0;
    n->needStonesNum = 0;
}

const engine::ClassInfo& SureBuyButton::Class() {
    static const engine::ClassInfo info =
        Confirm("SureBuyButton").Op("OnClick", &SureBuyButton::OnClick);
    return info;
}
const engine::ClassInfo& PowerSureBuyButton::Class() {
    static const engine::ClassInfo info =
        Confirm("PowerSureBuyButton").Op("OnClick", &PowerSureBuyButton::OnClick);
    return info;
}
const engine::ClassInfo& KeySureBuyButton::Class() {
    static const engine::ClassInfo info =
        Confirm("KeySureBuyButton").Op("OnClick", &KeySureBuyButton::OnClick);
    return info;
}
