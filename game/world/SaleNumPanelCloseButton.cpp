/*
 * Hides the panel it refers to when its OnClick Op runs; if the reference resolves to nothing, the
 * click has no effect.
 */
#include "game/world/SaleNumPanelCloseButton.h"

const engine::ClassInfo& SaleNumPanelCloseButton::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("SaleNumPanelCloseButton")
                                              .Op("OnClick", &SaleNumPanelCloseButton::OnClick);
    return info;
}
void SaleNumPanelCloseButton::OnClick() {
    if (engine::SceneObject* panel = salseNumPanel.Get()) panel->SetActive(false);
}
