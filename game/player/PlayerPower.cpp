/*
 * Refills the hero's power each frame and derives the fraction the power bar shows. TakePower and
 * direct writes to realPower may leave it out of range until OnFrame brings it back, and the
 * fraction is taken after that, with decimals dropped: 57.8 of 100 gives 0.57.
 */
#include "game/player/PlayerPower.h"

#include <cmath>

#include "engine/core/Runtime.h"

const engine::ClassInfo& PlayerPower::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("PlayerPower")
                                              .Op("TakePower", &PlayerPower::TakePower)
                                              .Field("playerPower", &PlayerPower::playerPower)
                                              .Field("realPower", &PlayerPower::realPower)
                                              .Field("powerPercent", &PlayerPower::powerPercent)
                                              .Field("replySpeed", &PlayerPower::replySpeed);
    return info;
}
void PlayerPower::TakePower(float amount) {
    realPower += amount;
}

void PlayerPower::OnFrame() {
    const float refill = replySpeed * Engine().Time().deltaTime;
    // A debt is forgiven, not paid off: with a refill of 0.1, a power of -20 becomes 0.1, not
    // -19.9.
    if (realPower <= 0.f) {
        realPower = 0.f + refill;
    } else if (realPower < 100.f) {
        realPower += refill;
    }
    // Catches both a refill that overshoots, such as 99.95 + 0.1, and a gain added from outside.
    if (realPower >= 100.f) realPower = 100.f;
    // A maximum of 0 or less is an authoring slip; the fraction then reads 0.
    powerPercent = playerPower > 0.f ? std::trunc(realPower) / playerPower : 0.f;
}
