/*
 * Turns game time into clip time for one object and runs the state graph of its controller.
 * Setters, Play and Advance go through Bind, which restarts on the assigned controller when it
 * differs from the bound one; getters change nothing and answer with defaults until then. Advance
 * walks a step in spans: it picks the earliest transition that can fire, delivers the clip events
 * up to it, enters the target and goes on with the time left. Two counters tie this together:
 * entries_ reveals that a receiver entered a state during delivery, and with changes_ it lets
 * Advance skip transitions already found idle.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// A graph that keeps passing through states whose conditions all hold would otherwise never
// settle within a frame.
constexpr int kMaxTransitionsPerAdvance = 8;

using Type = AnimationController::ParameterType;

// Bools and triggers stand in for one another because both live in Slot::b. Numbers must match
// exactly: asking for a float on an int parameter fails, since that would read the wrong union
// member.
bool Compatible(Type have, Type want) {
    const bool flagHave = have == Type::Bool || have == Type::Trigger;
    const bool flagWant = want == Type::Bool || want == Type::Trigger;
    return flagHave ? flagWant : have == want;
}

const char* Article(Type t) {
    switch (t) {
        case Type::Bool:
            return "a bool";
        case Type::Float:
            return "a float";
        case Type::Int:
            return "an int";
        case Type::Trigger:
            return "a trigger";
    }
    return "?";
}
}  // namespace

const ClassInfo& Animator::Class() {
    static const ClassInfo info = ClassInfo("Animator")
                                      .Op("Play", &Animator::PlayByName)
                                      .Op("SetTrigger", &Animator::SetTriggerByName)
                                      .Field("applyRootMotion", &Animator::applyRootMotion)
                                      .Field("bodyScale", &Animator::bodyScale);
    return info;
}
void Animator::OnActivate() {
    Engine().GetService<Animation>().Join(*this);
}

void Animator::OnDeactivate() {
    // The service is looked up as optional here, so an animator deactivated when there is none
    // does nothing.
    if (auto* animation = Engine().FindService<Animation>()) animation->Leave(*this);
}

// ---------------------------------------------------------------- parameters

bool Animator::Rebind() {
    // This may drop the last reference to the previous controller, which is why Advance takes its
    // own hold before receivers run.
    keep_ = controller;
    bound_ = keep_.get();
    const auto& params = bound_->Parameters();
    inline_.fill(Slot{});
    // With 10 parameters, 0 to 7 sit inline and 8 and 9 go to spill_[0] and spill_[1].
    spill_.assign(params.size() > kInlineValues ? params.size() - kInlineValues : 0, Slot{});
    for (size_t i = 0; i < params.size(); ++i) {
        Slot& value = Value(static_cast<int>(i));
        switch (params[i].type) {
            case Type::Bool:
            case Type::Trigger:
                value.b = params[i].defaultBool;
                break;
            case Type::Int:
                value.i = params[i].defaultInt;
                break;
            case Type::Float:
                value.f = params[i].defaultFloat;
                break;
        }
    }
    // The slots above were written without Assign, so changes_ did not move. Entering a state
    // raises entries_, which is what voids a stale quiet_ and tells a running Advance to stop.
    Enter(bound_->DefaultState());
    return true;
}

const AnimationController::Parameter* Animator::Lookup(std::string_view name, Type want,
                                                       int& index) const {
    if (!controller) {
        LogError("Animator on " + Object().Path() + ": no controller (parameter \"" +
                 std::string(name) + "\")");
        return nullptr;
    }
    index = controller->FindParameter(name);
    if (index < 0) {
        LogError("Animator on " + Object().Path() + ": no parameter \"" + std::string(name) + "\"");
        return nullptr;
    }
    const auto& p = controller->Parameters()[index];
    if (!Compatible(p.type, want)) {
        LogError("Animator on " + Object().Path() + ": parameter \"" + p.name + "\" is " +
                 Article(p.type) + ", not " + Article(want));
        return nullptr;
    }
    return &p;
}

const AnimationController::Parameter* Animator::Lookup(const ParameterId& id, Type want,
                                                       int& index) const {
    // A resolved id of the wrong type falls through to the lookup by name, which logs the error.
    if (controller && id.ResolvedFor(controller)) {
        const auto& p = controller->Parameters()[id.index_];
        if (Compatible(p.type, want)) {
            index = id.index_;
            return &p;
        }
    }
    // Failures are not kept: each use says what is wrong, as a use by name does.
    const auto* p = Lookup(id.Name(), want, index);
    // The index is cached in the id, not in the animator. One id used in turn on animators with
    // different controllers stays correct but is looked up again at each switch.
    if (p) id.Resolve(controller, index);
    return p;
}

void Animator::SetBool(const ParameterId& id, bool value) {
    int i = -1;
    // Lookup comes first, so a bad name logs and leaves the animator unbound. Bind must precede
    // Assign: a rebind resets the values to their defaults and would wipe one written before it.
    if (Lookup(id, Type::Bool, i) && Bind()) Assign(i, &Slot::b, value);
}

bool Animator::GetBool(const ParameterId& id) const {
    int i = -1;
    const auto* p = Lookup(id, Type::Bool, i);
    if (!p) return false;
    // Before binding, the slots still belong to the previous controller or to none, so the
    // parameter's default is the answer.
    return Bound() ? Value(i).b : p->defaultBool;
}

void Animator::SetFloat(const ParameterId& id, float value) {
    int i = -1;
    if (Lookup(id, Type::Float, i) && Bind()) Assign(i, &Slot::f, value);
}

float Animator::GetFloat(const ParameterId& id) const {
    int i = -1;
    const auto* p = Lookup(id, Type::Float, i);
    if (!p) return 0.f;
    return Bound() ? Value(i).f : p->defaultFloat;
}

void Animator::SetInteger(const ParameterId& id, int value) {
    int i = -1;
    if (Lookup(id, Type::Int, i) && Bind()) Assign(i, &Slot::i, value);
}

int Animator::GetInteger(const ParameterId& id) const {
    int i = -1;
    const auto* p = Lookup(id, Type::Int, i);
    if (!p) return 0;
    return Bound() ? Value(i).i : p->defaultInt;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = -1;
    if (Lookup(name, Type::Bool, i) && Bind()) Assign(i, &Slot::b, value);
}

bool Animator::GetBool(std::string_view name) const {
    int i = -1;
    const auto* p = Lookup(name, Type::Bool, i);
    if (!p) return false;
    return Bound() ? Value(i).b : p->defaultBool;
}

void Animator::SetFloat(std::string_view name, float value) {
    int i = -1;
    if (Lookup(name, Type::Float, i) && Bind()) Assign(i, &Slot::f, value);
}

float Animator::GetFloat(std::string_view name) const {
    int i = -1;
    const auto* p = Lookup(name, Type::Float, i);
    if (!p) return 0.f;
    return Bound() ? Value(i).f : p->defaultFloat;
}

void Animator::SetInteger(std::string_view name, int value) {
    int i = -1;
    if (Lookup(name, Type::Int, i) && Bind()) Assign(i, &Slot::i, value);
}

int Animator::GetInteger(std::string_view name) const {
    int i = -1;
    const auto* p = Lookup(name, Type::Int, i);
    if (!p) return 0;
    return Bound() ? Value(i).i : p->defaultInt;
}

void Animator::SetTrigger(std::string_view name) {
    // Also accepted on a plain bool parameter, which then stays true, as transitions clear only
    // parameters of type trigger.
    SetBool(name, true);
}
void Animator::ResetTrigger(std::string_view name) {
    SetBool(name, false);
}

// ---------------------------------------------------------------- states

int Animator::CurrentState() const {
    if (!controller) return -1;
    // Until a rebind, state_ may index the states of the previous controller; the new one's
    // default is where Bind will start.
    return Bound() ? state_ : controller->DefaultState();
}

const std::string& Animator::CurrentStateName() const {
    static const std::string kNone;
    if (!controller) return kNone;
    return controller->States()[CurrentState()].fullName;
}

bool Animator::IsInState(std::string_view name) const {
    if (!controller) return false;
    const auto& st = controller->States()[CurrentState()];
    return st.name == name || st.fullName == name;
}

bool Animator::IsInState(const StateId& id) const {
    if (!controller) return false;
    // Unlike a parameter, a missing state is cached too, as -1, so asking again costs no search
    // and logs nothing.
    if (!id.ResolvedFor(controller)) id.Resolve(controller, controller->FindState(id.Name()));
    return id.index_ >= 0 && id.index_ == CurrentState();
}

float Animator::NormalizedTime() const {
    if (!Bound()) return 0.f;
    // Neither wrapped nor clamped: 5 seconds into a clip of length 2 gives 2.5.
    return static_cast<float>(time_ / bound_->ClipOf(state_).length);
}

void Animator::Play(std::string_view stateName) {
    if (!Bind()) {
        LogError("Animator on " + Object().Path() + ": no controller (state \"" +
                 std::string(stateName) + "\")");
        return;
    }
    const int s = bound_->FindState(stateName);
    if (s < 0) {
        LogError("Animator on " + Object().Path() + ": no state \"" + std::string(stateName) +
                 "\" in " + bound_->SourceName());
        return;
    }
    // If Bind has just rebound, the default state was entered first and is replaced here before
    // any of its events fire.
    Enter(s);
}

void Animator::Enter(int state) {
    state_ = state;
    time_ = 0;
    fromStart_ = true;
    // Counted even when the state is the same one, so a restart from within an event is noticed.
    ++entries_;
}

// ---------------------------------------------------------------- advancing

bool Animator::Holds(const AnimationController::Condition& c) const {
    using Op = AnimationController::Condition::Op;
    const Slot& v = Value(c.parameter);
    const bool isInt = bound_->Parameters()[c.parameter].type == Type::Int;
    switch (c.op) {
        case Op::IsTrue:
            return v.b;
        case Op::IsFalse:
            return !v.b;
        case Op::Greater:
            return isInt ? v.i > c.intThreshold : v.f > c.threshold;
        case Op::Less:
            return isInt ? v.i < c.intThreshold : v.f < c.threshold;
        case Op::Equals:
            return isInt ? v.i == c.intThreshold : v.f == c.threshold;
        case Op::NotEquals:
            return isInt ? v.i != c.intThreshold : v.f != c.threshold;
    }
    return false;
}

bool Animator::Holds(const AnimationController::Transition& t) const {
    // A transition without conditions holds at once, leaving its exit time, if it has one, to
    // decide.
    for (const auto& c : t.conditions)
        if (!Holds(c)) return false;
    return true;
}

double Animator::FirePoint(const AnimationController::Transition& t, double t0, double t1) const {
    if (!Holds(t)) return -1;
    // Clip times are never negative, so -1 cannot be confused with a moment to fire.
    if (!t.hasExitTime) return t0;
    const AnimationClip& clip = bound_->ClipOf(state_);
    const double len = clip.length;
    const double exit = t.exitTime * len;
    if (!clip.loop || t.exitTime >= 1.f) {
        // The exit point was passed earlier and the conditions hold only now, so it fires at the
        // start of the span.
        if (exit <= t0) return t0;
        return exit <= t1 ? exit : -1;
    }
    // A looping clip meets an exit time below 1 once per loop, only as it passes it.
    double at = exit + std::floor((t0 - exit) / len) * len;
    while (at < t0 || (at == t0 && !fromStart_)) at += len;
    // For a clip of length 2 with exit time 0.25, the points are 0.5, 2.5, 4.5. A span from 2.4 to
    // 2.6 starts at 0.5, steps to 2.5 and fires there; one from 2.6 to 3 steps to 4.5 and does
    // not. A point exactly at t0 belonged to the previous span, except just after entry.
    return at <= t1 ? at : -1;
}

void Animator::Advance(float dt) {
    if (dt <= 0.f || !Bind()) return;
    // An event handler may replace the controller or enter another state; the pass then stops.
    // Held from the first event on: until a receiver runs, nothing can replace it.
    std::shared_ptr<const AnimationController> hold;
    const AnimationController& c = *bound_;
    SceneObject& object = Object();
    double remaining = dt;
    double distance = 0;
    int transitionsLeft = kMaxTransitionsPerAdvance;
    for (;;) {
        const AnimationController::State& st = c.States()[state_];
        const AnimationClip& clip = c.Clips()[st.clip];
        const double t0 = time_;
        const bool sized = clip.stride && bodyScale > 0.f;
        // remaining is in game seconds, while t0, t1 and nextAt are in clip seconds; rate converts
        // between them. At speed 1 and bodyScale 2 the rate is 0.5.
        const double rate = sized ? st.speed / bodyScale : st.speed;
        const double t1 = t0 + remaining * rate;

        int next = -1;
        double nextAt = t1;
        // Conditions on parameters alone that held nothing last time hold nothing now, unless
        // a parameter or the state changed since; transitions with an exit time are always
        // looked at.
        const bool quiet = quiet_ && quietEntry_ == entries_ && quietChanges_ == changes_;
        // Once the allowance is used up, the rest of the step plays in the state reached, without
        // looking at transitions.
        if (transitionsLeft > 0 && !quiet) {
            bool timed = false;
            auto consider = [&](int index) {
                const auto& tr = c.Transitions()[index];
                if (tr.from == AnimationController::kAnyState && tr.to == state_ &&
                    !tr.canTransitionToSelf)
                    return;
                timed = timed || tr.hasExitTime;
                const double at = FirePoint(tr, t0, t1);
                // The strict comparison gives a tie to the transition considered first, so Any
                // State ones win, then file order.
                if (at >= 0 && (next < 0 || at < nextAt)) {
                    next = index;
                    nextAt = at;
                }
            };
            for (int i : c.AnyStateTransitions()) consider(i);
            for (int i : st.transitions) consider(i);
            quiet_ = next < 0 && !timed;
            quietEntry_ = entries_;
            quietChanges_ = changes_;
        }

        const bool fromStart = fromStart_;
        const uint32_t entry = entries_;
        fromStart_ = false;
        // State is brought up to date before events go out, so a receiver calling Play is not
        // overwritten afterwards.
        time_ = nextAt;
        double lastEvent = t0;
        const bool intact = clip.ForEachEventBetween(
            t0, nextAt, fromStart, [&](const AnimationEvent& e, double at) {
                // keep_ still holds the bound controller here; a receiver that triggers a rebind
                // would otherwise free the data c, st and clip refer to.
                if (!hold) hold = keep_;
                DispatchAnimationEvent(object, e);
                lastEvent = at;
                return entries_ == entry && IsLive() && controller == hold;
            });
        // Root motion counts only the part actually played, up to the event that stopped the pass.
        const double reached = intact ? nextAt : lastEvent;
        distance += clip.rootMotion * (sized ? bodyScale : 1.f) * clip.PlayedBetween(t0, reached);
        if (!intact) {
            // Stopped by a receiver: resume after the event it handled, unless it chose a state.
            if (entries_ == entry) time_ = reached;
            break;
        }
        if (next < 0) break;

        // A transition 0.06 clip seconds in, at rate 1.2, uses 0.05 of the step. At rate 0 no clip
        // time passes, so nothing is subtracted and the division is avoided.
        if (rate > 0.0) remaining = std::max(0.0, remaining - (nextAt - t0) / rate);
        // The transition was chosen before this span's events, so a receiver changing a parameter
        // does not cancel it.
        const auto& tr = c.Transitions()[next];
        for (const auto& cond : tr.conditions)
            if (c.Parameters()[cond.parameter].type == Type::Trigger)
                Assign(cond.parameter, &Slot::b, false);
        Enter(tr.to);
        --transitionsLeft;
    }
    // Applied once for all spans, so receivers called above still see the position from before
    // this step's root motion.
    if (applyRootMotion && distance != 0.0)
        object.SetPosition(object.Position() + object.Forward() * static_cast<float>(distance));
}

}  // namespace engine
