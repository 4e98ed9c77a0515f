#pragma once
#include "engine/core/Handle.h"

namespace engine {

// "The live X": a component that is the one of its kind publishes itself in a static handle
// when created and withdraws when removed:
//
//   class Door : public engine::Component {
//     public:
//       static inline engine::Ref<Door> Instance;  // the live door, or empty
//       void OnCreate() override { engine::Publish(Instance, this); }
//       void OnRemove() override { engine::Withdraw(Instance, this); }
//   };
//
// Readers test the handle (`if (Door* door = Door::Instance.Get())`). It reads empty once its
// component is destroyed; Withdraw empties it already during the removal hooks, and leaves it
// alone when a newer component has taken the place meanwhile.
template <class T, class Self>
void Publish(Ref<T>& slot, Self* self) {
    slot = Ref<T>(self);
}

template <class T, class Self>
void Withdraw(Ref<T>& slot, const Self* self) {
    if (slot.Get() == static_cast<const T*>(self)) slot.Reset();
}

}  // namespace engine
