/*
 * Polls the consent manager each frame and mirrors its wait on a line and its bar.
 */
#include "game/frontend/ConsentProgress.h"

const engine::ClassInfo& ConsentProgress::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("ConsentProgress");
    return info;
}

void ConsentProgress::OnFrame() {
    UserConsentManager* waiting = manager.Get();
    // A missing manager reads as -1, which hides the line.
    const float progress = waiting ? waiting->WaitProgress() : -1.f;
    if (engine::SceneObject* shown = line.Get()) shown->SetActive(progress >= 0.f);
    if (ui::Sprite* fill = bar.Get(); fill && progress >= 0.f) fill->SetFillAmount(progress);
}
