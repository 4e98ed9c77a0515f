/*
 * Puts a yes/no step between the buy buttons and the purchases of TankSelection. AskTank and
 * AskSkin build the question from the screen's current selection, Ask records the kind of goods in
 * pending_, and Yes calls the matching purchase. No coins are handled here.
 */
#include "game/frontend/PurchaseQuestion.h"

#include <string>

#include "game/frontend/TankSelection.h"

const engine::ClassInfo& PurchaseQuestion::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("PurchaseQuestion")
                                              .Op("AskTank", &PurchaseQuestion::AskTank)
                                              .Op("AskSkin", &PurchaseQuestion::AskSkin)
                                              .Op("Yes", &PurchaseQuestion::Yes)
                                              .Op("No", &PurchaseQuestion::No);
    return info;
}

void PurchaseQuestion::AskTank() {
    TankSelection* s = screen.Get();
    // The selection belongs to another object, so its index is checked before AllTanks is read.
    if (!s || s->Cur_Tank < 0 || s->Cur_Tank >= int(s->AllTanks.size())) return;
    const Tanks& tank = s->AllTanks[s->Cur_Tank];
    Ask(Goods::Tank, tank.TankPrice,
        "Buy " + tank.Name + " for " + std::to_string(tank.TankPrice) + " coins?");
}

void PurchaseQuestion::AskSkin() {
    TankSelection* s = screen.Get();
    if (!s || s->Cur_Tank < 0 || s->Cur_Tank >= int(s->AllTanks.size())) return;
    const Tanks& tank = s->AllTanks[s->Cur_Tank];
    if (s->Cur_Skin < 0 || s->Cur_Skin >= int(tank.SkinPrices.size())) return;
    const int price = tank.SkinPrices[s->Cur_Skin];
    Ask(Goods::Skin, price,
        "Buy this look for " + tank.Name + " for " + std::to_string(price) + " coins?");
}

void PurchaseQuestion::Ask(Goods goods, int price, const std::string& text) {
    TankSelection* s = screen.Get();
    // A price equal to the cash is still asked: with 400 coins, 400 opens the panel and 401 goes
    // straight to the purchase. Both callers have already checked that the screen exists.
    if (price > s->TotalCash) {
        // Nothing to ask: the screen's own purchase shows what is missing and pays nothing.
        goods == Goods::Tank ? s->BuyTank() : s->BuySkin();
        return;
    }
    pending_ = goods;
    if (ui::Label* label = question.Get()) label->text = text;
    if (engine::SceneObject* p = panel.Get()) p->SetActive(true);
}

void PurchaseQuestion::Yes() {
    // Taken before paying: a second yes (a key held, a double tap) finds nothing pending.
    const Goods goods = pending_;
    pending_ = Goods::None;
    if (engine::SceneObject* p = panel.Get()) p->SetActive(false);
    TankSelection* s = screen.Get();
    if (!s) return;
    // pending_ holds only the kind, so what is bought is whatever Cur_Tank and Cur_Skin select at
    // this moment. The selection must not change while the panel is open.
    if (goods == Goods::Tank) s->BuyTank();
    if (goods == Goods::Skin) s->BuySkin();
}

void PurchaseQuestion::No() {
    pending_ = Goods::None;
    if (engine::SceneObject* p = panel.Get()) p->SetActive(false);
}
