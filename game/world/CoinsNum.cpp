/*
 * Mirrors the stored coin total into two labels every frame, so the store is the source and the
 * member only a copy of it. The component publishes itself as the shared instance when created and
 * withdraws it when removed.
 */
#include "game/world/CoinsNum.h"

#include <string>

#include "engine/core/Live.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"
#include "game/state/GlobalClass.h"
#include "game/state/Ledger.h"

const engine::ClassInfo& CoinsNum::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("CoinsNum")
                                              .Op("CoinsNumAdd", &CoinsNum::CoinsNumAdd)
                                              .Field("coinsNum", &CoinsNum::coinsNum);
    return info;
}

void CoinsNum::OnCreate() {
    engine::Publish(Instance, this);
    coinsNumLabel = Object().GetInChildren<ui::Label>(true);
}
void CoinsNum::OnRemove() {
    engine::Withdraw(Instance, this);
}

void CoinsNum::CoinsNumAdd(int num) {
    Ledger::Add(coinsNum, num);
}

void CoinsNum::OnFrame() {
    // Replaces whatever CoinsNumAdd left since the last frame; a store without the key reads as 0.
    coinsNum = engine::Store::Of(Engine()).GetInt(GlobalClass::TotalCash, 0);
    const std::string count = std::to_string(coinsNum);
    // With 25 coins this label reads "25" and the other "X25".
    if (ui::Label* txt = CoinsTxt.Get()) txt->text = count;
    if (ui::Label* label = coinsNumLabel.Get()) label->text = "X" + count;
}
