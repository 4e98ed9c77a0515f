/*
 * Keeps the stone count and rewrites its label every frame, so code that changes the count need
 * not touch the label. A count of 7 reads X7; without a label the count still works.
 */
#include "game/world/Stones.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/state/Ledger.h"

const engine::ClassInfo& Stones::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("Stones")
                                              .Op("StonesNumAdd", &Stones::StonesNumAdd)
                                              .Field("stonesNum", &Stones::stonesNum);
    return info;
}

void Stones::OnCreate() {
    stonesNumLabel = Object().GetInChildren<ui::Label>(true);
}
void Stones::StonesNumAdd(int num) {
    Ledger::Add(stonesNum, num);
}
void Stones::OnFrame() {
    if (ui::Label* label = stonesNumLabel.Get()) label->text = "X" + std::to_string(stonesNum);
}
