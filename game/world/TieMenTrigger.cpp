#include "game/world/TieMenTrigger.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Runtime.h"
#include "game/state/HudPaths.h"
#include "game/state/Ledger.h"
#include "game/state/Tags.h"
#include "game/world/KeyNum.h"

const engine::ClassInfo& TieMenTrigger::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("TieMenTrigger").Field("isShow", &TieMenTrigger::isShow);
    return info;
}

namespace {
void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
    if (engine::SceneObject* panel = o.Get()) panel->SetActive(active);
}
}  // namespace

void TieMenTrigger::OnCreate() {
    kn = hud::Counter<KeyNum>(Engine(), hud::kKey);
}

void TieMenTrigger::OnDeactivate() {
    // The opened door switches this volume off, and its waits with it: nothing else would
    // ever hide a message still up.
    SetActive(newsPanel1, false);
    SetActive(newsPanel2, false);
}

void TieMenTrigger::OnBodyEnter(engine::Volume& other) {
    if (other.Object().tag != Tags::player) return;
    KeyNum* keys = kn.Get();
    // A door takes one key: walking in again while it slides open spends nothing more.
    if (!opening_ && keys && Ledger::Spend(keys->keyNum, 1)) {
        opening_ = true;
        if (engine::SceneObject* door = target.Get())
            if (auto* player = door->Get<engine::AnimationPlayer>()) player->Play();
    }
    if (!keys || keys->keyNum <= 0) StartSequence(ShowWaitTime());
    SetActive(newsPanel2, false);
}

void TieMenTrigger::OnBodyLeave(engine::Volume& other) {
    if (other.Object().tag != Tags::player) return;
    SetActive(newsPanel1, false);
    SetActive(newsPanel2, true);
    isShow = true;
}

void TieMenTrigger::OnFrame() {
    // The flag is cleared as soon as the sequence starts; otherwise every frame would start
    // another one.
    if (!isShow) return;
    StartSequence(HideWaitTime());
    isShow = false;
}

engine::Sequence TieMenTrigger::ShowWaitTime() {
    co_await engine::Wait(kShowDelay);
    SetActive(newsPanel1, true);
}

engine::Sequence TieMenTrigger::HideWaitTime() {
    co_await engine::Wait(kHideDelay);
    SetActive(newsPanel2, false);
}
