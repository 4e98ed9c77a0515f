#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"

namespace engine {

// A parameter or a state named in code once, for code that uses it every frame: the name is
// looked up in the animator's controller on first use, and again only after the controller
// changes; every other use is an index. The names stay the published ones.
class AnimatorName {
  public:
    explicit AnimatorName(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

  private:
    friend class Animator;
    bool ResolvedFor(const std::shared_ptr<const AnimationController>& c) const {
        // By owner: the weak reference keeps the control block, so another controller can
        // never pass for the one this was resolved on.
        return !resolvedFor_.expired() && !resolvedFor_.owner_before(c) &&
               !c.owner_before(resolvedFor_);
    }
    void Resolve(const std::shared_ptr<const AnimationController>& c, int index) const {
        resolvedFor_ = c;
        index_ = index;
    }

    std::string name_;
    mutable std::weak_ptr<const AnimationController> resolvedFor_;
    mutable int index_ = -1;
};

struct ParameterId : AnimatorName {
    using AnimatorName::AnimatorName;
};
// By the state's own name ("Dying") or its full name ("Base Layer.Dying").
struct StateId : AnimatorName {
    using AnimatorName::AnimatorName;
};

// Plays an animation controller on its object: holds the parameter values and the current
// state, advances with game time, delivers clip events to the object's components and moves
// the object by the clip's root motion. A controller assigned (or replaced) at any time
// starts over from its default state with default parameter values. While its object is
// inactive it stands still, and carries on where it was when active again.
class Animator : public Component {
  public:
    std::shared_ptr<const AnimationController> controller;
    bool applyRootMotion = true;
    // The body's size over the one its clips were made for. A stride clip plays 1/bodyScale as
    // fast and moves the object bodyScale times as far per clip second: longer legs take
    // slower, longer steps at the same ground speed, and its events keep to their feet.
    float bodyScale = 1.f;

    ENGINE_CLASS_INFO();

    // An unknown name or a parameter of another type: one error line, nothing changes.
    // Triggers read and write as bools; SetTrigger sets one until a transition consumes it.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // The same by id, with the same errors.
    void SetBool(const ParameterId& id, bool value);
    bool GetBool(const ParameterId& id) const;
    void SetFloat(const ParameterId& id, float value);
    float GetFloat(const ParameterId& id) const;
    void SetInteger(const ParameterId& id, int value);
    int GetInteger(const ParameterId& id) const;

    // "Base Layer.Dying"; empty without a controller.
    const std::string& CurrentStateName() const;
    // By the state's own name ("Dying") or its full name.
    bool IsInState(std::string_view name) const;
    bool IsInState(const StateId& id) const;
    // Time in the current state over its clip's length: 0 on entry, 1 at the end of the first
    // pass, and on past 1 as a looping clip goes round (a one-shot clip holds its last frame).
    float NormalizedTime() const;
    // Enters the state at once, from its start (its events at 0 fire with the next advance).
    void Play(std::string_view stateName);
    // For what is drawn: the state playing (an index into the controller's states, -1 without
    // a controller) and a count that changes whenever a state is entered, the same one again
    // included.
    int PlayingState() const { return CurrentState(); }
    uint32_t StateEntries() const { return entries_; }

    // One step of the animation phase; called by the Animation service.
    void Advance(float dt);

    void OnActivate() override;
    void OnDeactivate() override;

  private:
    friend class Animation;
    friend struct RosterSlot;

    union Slot {
        bool b;
        int i;
        float f;
    };

    // Published forms of Play and SetTrigger (operations take text as std::string).
    void PlayByName(const std::string& state) { Play(state); }
    void SetTriggerByName(const std::string& name) { SetTrigger(name); }

    // (Re)starts on the current controller; false without one.
    bool Bind() { return controller && (bound_ == controller.get() || Rebind()); }
    bool Rebind();
    bool Bound() const { return controller && bound_ == controller.get(); }
    const AnimationController::Parameter* Lookup(std::string_view name,
                                                 AnimationController::ParameterType want,
                                                 int& index) const;
    const AnimationController::Parameter* Lookup(const ParameterId& id,
                                                 AnimationController::ParameterType want,
                                                 int& index) const;
    int CurrentState() const;  // of the controller assigned; -1 without one
    void Enter(int state);
    bool Holds(const AnimationController::Condition& c) const;
    bool Holds(const AnimationController::Transition& t) const;
    // Earliest clip time in [t0, t1] at which `t` may fire, or a negative value.
    double FirePoint(const AnimationController::Transition& t, double t0, double t1) const;

    // Keeps the bound controller alive, so a replaced one is never mistaken for the new one.
    std::shared_ptr<const AnimationController> keep_;
    const AnimationController* bound_ = nullptr;
    // Parameter values: a usual controller's few live in the animator itself, so setting
    // one touches no other memory; more spill over.
    static constexpr int kInlineValues = 8;
    Slot& Value(int i) { return i < kInlineValues ? inline_[i] : spill_[i - kInlineValues]; }
    const Slot& Value(int i) const {
        return i < kInlineValues ? inline_[i] : spill_[i - kInlineValues];
    }
    // Counts the writes that changed a value: a set to the value already held changes nothing.
    template <class T>
    void Assign(int i, T Slot::*field, T value) {
        Slot& slot = Value(i);
        if (!(slot.*field == value)) ++changes_;
        slot.*field = value;
    }
    std::array<Slot, kInlineValues> inline_{};
    std::vector<Slot> spill_;
    uint32_t changes_ = 0;
    // Whether the last look at the current state's transitions found none to take and none
    // with an exit time, with the entry and the parameter changes it was made at.
    bool quiet_ = false;
    uint32_t quietEntry_ = 0;
    uint32_t quietChanges_ = 0;
    int state_ = -1;
    double time_ = 0;        // clip seconds since the state was entered
    bool fromStart_ = true;  // the events at time 0 are still to fire
    uint32_t entries_ = 0;   // changes whenever a state is entered
    uint32_t rosterSlot_ = UINT32_MAX;
};

}  // namespace engine
