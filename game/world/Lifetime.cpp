/*
 * Schedules the removal of its own object at creation, through a delayed call made by name.
 */
#include "game/world/Lifetime.h"

#include "engine/core/ClassInfo.h"
#include "engine/core/SceneObject.h"

const engine::ClassInfo& Lifetime::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("Lifetime")
                                              .Op("Expire", &Lifetime::Expire)
                                              .Field("seconds", &Lifetime::seconds);
    return info;
}
void Lifetime::OnCreate() {
    // The text has to match the Op name registered in Class(), and `seconds` has to be set before
    // this runs.
    CallLater("Expire", seconds);
}

void Lifetime::Expire() {
    Object().Remove();
}
