/*
 * Holds a quantity with its two prices and writes the quantity to the label on the same object.
 * Other code changes the numbers between frames, and OnFrame brings negative values back to 0.
 */
#include "game/world/NumLabel.h"

#include <string>

#include "engine/core/SceneObject.h"

const engine::ClassInfo& NumLabel::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("NumLabel")
                                              .Op("NumAdd", &NumLabel::NumAdd)
                                              .Field("num", &NumLabel::num)
                                              .Field("needCoinsNum", &NumLabel::needCoinsNum)
                                              .Field("needStonesNum", &NumLabel::needStonesNum);
    return info;
}

void NumLabel::OnCreate() {
    numLabel = Object().Get<ui::Label>();
    num = 0;
    needCoinsNum = 0;
    needStonesNum = 0;
}

void NumLabel::OnFrame() {
    if (ui::Label* label = numLabel.Get()) label->text = std::to_string(num);
    if (num <= 0) num = 0;
    // Each price is corrected by its own sign, not recomputed from num, so code that changes num
    // must change both prices with it.
    if (needCoinsNum <= 0) needCoinsNum = 0;
    if (needStonesNum <= 0) needStonesNum = 0;
}

// Adding 3 to an empty panel gives num 3, 150 coins and 30 stones; adding -1 to an empty one gives
// -1, -50 and -10 until the next OnFrame.
void NumLabel::NumAdd(int numChange) {
    num += numChange;
    needCoinsNum += numChange * kCoinsPerUnit;
    needStonesNum += numChange * kStonesPerUnit;
}
