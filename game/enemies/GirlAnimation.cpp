/*
 * Publishes idleAnimationName by name through a description built once, on first use.
 */
#include "game/enemies/GirlAnimation.h"

const engine::ClassInfo& GirlAnimation::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("GirlAnimation")
            .Field("idleAnimationName", &GirlAnimation::idleAnimationName);
    return info;
}
