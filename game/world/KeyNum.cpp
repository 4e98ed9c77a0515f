/*
 * Counts keys in memory and shows the count each frame; the counter writes the store only once, at
 * creation.
 */
#include "game/world/KeyNum.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"
#include "game/state/Ledger.h"
#include "game/state/StoreKeys.h"

const engine::ClassInfo& KeyNum::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("KeyNum")
                                              .Op("KeyNumAdd", &KeyNum::KeyNumAdd)
                                              .Field("keyNum", &KeyNum::keyNum);
    return info;
}

void KeyNum::OnCreate() {
    // Overwrites any count kept from before with this scene's starting one.
    engine::Store::Of(Engine()).SetInt(StoreKeys::KeyNum, keyNum);
    keyNumLabel = Object().GetInChildren<ui::Label>(true);
}
void KeyNum::KeyNumAdd(int num) {
    Ledger::Add(keyNum, num);
}
void KeyNum::OnFrame() {
    if (ui::Label* label = keyNumLabel.Get()) label->text = "X" + std::to_string(keyNum);
    // Ledger::Add already stops at 0, so this catches a negative value written straight to the
    // public field.
    if (keyNum <= 0) keyNum = 0;
}
