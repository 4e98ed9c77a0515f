#pragma once
#include "engine/anim/AnimationClip.h"

namespace engine {

class SceneObject;

// Calls the event's operation, with its argument, on every live component of `object` that
// publishes it. Receivers are collected first and reached through handles, so a receiver may
// deactivate or remove things (itself included) while the event is delivered. No receiver:
// one error line naming the operation and the object. Returns whether any was called.
bool DispatchAnimationEvent(SceneObject& object, const AnimationEvent& event);

}  // namespace engine
