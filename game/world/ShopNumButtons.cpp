/*
 * Changes the quantity and both prices of one NumLabel by a fixed number of units per click. The
 * label is found through path_ at creation, and one shared OnClick serves the six button classes
 * registered at the end.
 */
#include "game/world/ShopNumButtons.h"

#include "game/world/NumLabel.h"

void ShopNumButton::OnCreate() {
    numText = hud::Counter<NumLabel>(Engine(), path_);
}

void ShopNumButton::OnClick() {
    NumLabel* n = numText.Get();
    if (!n) return;
    if (throughNumAdd_) {
        n->NumAdd(units_);
        return;
    }
    // Does the same sums as NumAdd, so the two must change together: units_ of -1 takes off 1
    // unit, 50 coins and 10 stones either way.
    n->num += units_;
    n->needCoinsNum += units_ * NumLabel::kCoinsPerUnit;
    n->needStonesNum += units_ * NumLabel::kStonesPerUnit;
}

// The Op points at the base class's OnClick, so each class differs here in its registered name
// alone.
#define SHOP_NUM_BUTTON_INFO(Name)                                           \
    const engine::ClassInfo& Name::Class() {                                 \
        static const engine::ClassInfo info =                                \
            engine::ClassInfo(#Name).Op("OnClick", &ShopNumButton::OnClick); \
        return info;                                                         \
    }
SHOP_NUM_BUTTON_INFO(NumJiaButton)
SHOP_NUM_BUTTON_INFO(NumjianButton)
SHOP_NUM_BUTTON_INFO(PowerNumJiaButton)
SHOP_NUM_BUTTON_INFO(PowernumJianButton)
SHOP_NUM_BUTTON_INFO(KeyNumJiaButton)
SHOP_NUM_BUTTON_INFO(KeyNumJianButton)
