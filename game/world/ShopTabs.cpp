/*
 * One click handler serves the tabs: Own() picks the panel to show and the loop switches off the
 * other three fields. The ClassInfo of each tab registers that same handler as "OnClick".
 */
#include "game/world/ShopTabs.h"

void ShopTab::OnClick() {
    engine::Ref<engine::SceneObject>& own = Own();
    if (engine::SceneObject* panel = own.Get()) panel->SetActive(true);
    // The fields' addresses are compared, so the panel just shown is skipped here.
    for (auto* other : {&bloodSaleNumPanel, &powerSaleNumPanel, &keySalePanel, &newsPanel})
        if (other != &own)
            if (engine::SceneObject* panel = other->Get()) panel->SetActive(false);
}

const engine::ClassInfo& BloodSaleButton::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("BloodSaleButton").Op("OnClick", &ShopTab::OnClick);
    return info;
}
const engine::ClassInfo& PowerSaleButton::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("PowerSaleButton").Op("OnClick", &ShopTab::OnClick);
    return info;
}
const engine::ClassInfo& KeySaleButton::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("KeySaleButton").Op("OnClick", &ShopTab::OnClick);
    return info;
}
