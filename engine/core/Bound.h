#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

// A published field of one component, looked up by name once (at bind time) and then read
// or written straight through the member. Empty when the target has no field of that name
// and type, and once the target is removed.
//   BoundField<float> health{heroHealth, "realHealth"};
//   if (const float* h = health.Get(); h && *h <= 0) ...
template <class F>
class BoundField {
  public:
    BoundField() = default;
    BoundField(Component* target, std::string_view name) {
        if (!target) return;
        if (const FieldInfo* info = target->Info().FindField(name)) {
            field_ = info->Address<F>(*target);
            if (field_) target_ = Ref<Component>(target);
        }
    }

    // The component bound to, or nullptr once it is gone (or nothing was bound).
    Component* Target() const { return target_.Get(); }
    F* Get() const { return target_.Get() ? field_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

  private:
    Ref<Component> target_;
    F* field_ = nullptr;
};

// A published operation of one component, looked up by name once and then called with its
// argument as it is (no conversion). A = nothing, or one of bool, int, float, std::string.
// Empty when the target has no operation of that name taking A, and once it is removed.
//   BoundOp<int> takeBlood{heroHealth, "TakeBlood"};
//   takeBlood(damage);
template <class... A>
class BoundOp {
  public:
    BoundOp() = default;
    BoundOp(Component* target, std::string_view name) {
        if (!target) return;
        const Operation* op = target->Info().FindOperation(name);
        if (op && op->Takes<A...>()) {
            op_ = op;
            target_ = Ref<Component>(target);
        }
    }

    Component* Target() const { return target_.Get(); }
    explicit operator bool() const { return target_.Get() != nullptr; }

    // Calls the operation; false, and nothing happens, when the binding is empty.
    bool operator()(const A&... a) const {
        Component* target = target_.Get();
        if (!target) return false;
        op_->template Call<A...>(*target, a...);
        return true;
    }

  private:
    Ref<Component> target_;
    const Operation* op_ = nullptr;
};

}  // namespace engine
