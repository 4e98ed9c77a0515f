/*
 * Schedules its own Expire by operation name, then hands the object to the pool or removes it.
 */
#include "engine/core/Lifetime.h"

#include "engine/core/ClassInfo.h"
#include "engine/core/EffectPool.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

const ClassInfo& Lifetime::Class() {
    static const ClassInfo info =
        ClassInfo("Lifetime").Op("Expire", &Lifetime::Expire).Field("seconds", &Lifetime::seconds);
    return info;
}
void Lifetime::OnCreate() {
    CallLater("Expire", seconds);
}

void Lifetime::OnActivate() {
    // On the first activation OnCreate has already scheduled the call; only a return from the pool
    // needs another.
    if (!pooled_) return;
    pooled_ = false;
    CallLater("Expire", seconds);
}

void Lifetime::Expire() {
    if (auto* pool = Engine().FindService<EffectPool>(); pool && pool->Release(Object())) {
        pooled_ = true;
        return;
    }
    Object().Remove();
}

}  // namespace engine
