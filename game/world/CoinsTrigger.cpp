/*
 * Pays a coin pickup into the store when the player's body enters, then removes the object from a
 * delayed sequence.
 */
#include "game/world/CoinsTrigger.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"
#include "game/state/GlobalClass.h"
#include "game/state/Ledger.h"
#include "game/state/Tags.h"

const engine::ClassInfo& CoinsTrigger::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("CoinsTrigger").Field("num", &CoinsTrigger::num);
    return info;
}
void CoinsTrigger::OnBodyEnter(engine::Volume& other) {
    if (other.Object().tag != Tags::player || paid_) return;
    // Set before the wait begins, so a second entry during it is turned back by the check above.
    paid_ = true;
    StartSequence(DestoryWaitTime());
    Ledger::Add(engine::Store::Of(Engine()), GlobalClass::TotalCash, num);
    // The payment is already made by now, so a pickup without a clip or a source still pays.
    if (coinsSound)
        if (auto* source = Object().Get<engine::SoundSource>()) source->PlayOneShot(coinsSound);
}

engine::Sequence CoinsTrigger::DestoryWaitTime() {
    co_await engine::Wait(kDestroyDelay);
    Object().Remove();
}
