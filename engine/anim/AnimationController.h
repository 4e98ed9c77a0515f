#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// An animation controller: parameters, the states of one layer, the transitions between
// them and the clips they play. Immutable once loaded, shared by every animator using it.
//
// File format (JSON; see content/data/anim/iron_door.json):
// clang-format off
//
//   {
//     "layer": "Base Layer",
//     "parameters": { "Run": "bool", "Dead": "bool", "Speed": { "type": "float", "default": 0 } },
//     "clips": {
//       "Idle": { "length": 2, "loop": true },
//       "Run":  { "length": 0.8, "loop": true, "rootMotion": 4.5,
//                 "events": [ { "time": 0.1, "call": "FootStepOne", "arg": true } ] },
//       "Die":  { "length": 1.5 }
//     },
//     "states": { "Idle": { "clip": "Idle" }, "Run": { "clip": "Run", "speed": 1.2 },
//                 "Dying": { "clip": "Die" } },
//     "default": "Idle",
//     "transitions": [
//       { "from": "Idle", "to": "Run", "when": ["Run", "Speed > 0.1"] },
//       { "from": "Run", "to": "Idle", "when": "!Run", "duration": 0.1 },
//       { "from": "Any State", "to": "Dying", "when": ["Dead"] },
//       { "from": "Run", "to": "Idle", "exitTime": 0.5, "when": "Speed < 0.1" }
//     ]
//   }
//
// clang-format on
// "layer" is optional ("Base Layer"); a state's full name is "<layer>.<state>".
// Parameters are bool, float, int or trigger, by type name or { "type", "default" }.
// A clip has a length in seconds (> 0), "loop" (default false), "rootMotion" (metres per
// clip second along the object's forward axis, default 0), "stride" (a walk or run cycle whose
// pace follows the size of the body, see Animator::bodyScale; default false) and "events": a time
// in seconds within the clip, the operation to "call", and an optional bool "arg" (an operation
// taking a bool gets false without one). A state plays a clip at "speed" times its rate (>= 0,
// default 1). "default" names the state an animator starts in.
//
// Conditions ("when": one or a list, all must hold): "Name" (bool true or trigger set),
// "!Name" (bool false), "Name > 1.5", "Name < 1.5", "Name == 2", "Name != 2" (float and
// int parameters). A transition that fires consumes the triggers it tested.
//
// Transitions are checked in file order, "Any State" ones before the current state's own;
// the one that can fire earliest in a frame wins. "exitTime" is a normalised time (1 = the
// clip's end): on a one-shot clip, or with an exit time of 1 or more, the transition may fire
// once the normalised time has reached it; on a looping clip an exit time below 1 is met
// again at that point of every loop, only as it passes. Any State transitions never re-enter
// the current state unless "canTransitionToSelf": true. "duration" (blend time) is accepted
// and ignored: every transition is instant. Unknown fields are errors, so a misspelt key
// never goes unnoticed.
class AnimationController {
  public:
    enum class ParameterType { Bool, Float, Int, Trigger };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        bool defaultBool = false;
        int defaultInt = 0;
        float defaultFloat = 0.f;
    };

    struct Condition {
        enum class Op { IsTrue, IsFalse, Greater, Less, Equals, NotEquals };
        int parameter = -1;
        Op op = Op::IsTrue;
        float threshold = 0.f;  // float parameters
        int intThreshold = 0;   // int parameters
    };

    static constexpr int kAnyState = -1;

    struct Transition {
        int from = kAnyState;
        int to = -1;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 0.f;
        float duration = 0.f;  // read, not used: transitions are instant
        bool canTransitionToSelf = false;
    };

    struct State {
        std::string name;
        std::string fullName;  // "Base Layer.Dying"
        int clip = -1;
        float speed = 1.f;
        std::vector<int> transitions;  // indexes into Transitions(), in file order
    };

    // Null on failure, with `error` set to "<source>: <field>: <problem>".
    static std::shared_ptr<const AnimationController> Load(const std::filesystem::path& file,
                                                           std::string& error);
    static std::shared_ptr<const AnimationController> Parse(const nlohmann::json& data,
                                                            std::string sourceName,
                                                            std::string& error);

    const std::string& SourceName() const { return source_; }
    const std::string& LayerName() const { return layer_; }
    const std::vector<Parameter>& Parameters() const { return parameters_; }
    const std::vector<AnimationClip>& Clips() const { return clips_; }
    const std::vector<State>& States() const { return states_; }
    const std::vector<Transition>& Transitions() const { return transitions_; }
    const std::vector<int>& AnyStateTransitions() const { return anyState_; }
    int DefaultState() const { return defaultState_; }

    // -1 when absent. A state is found by its own name or its full name.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    const AnimationClip* FindClip(std::string_view name) const;
    const AnimationClip& ClipOf(int state) const { return clips_[states_[state].clip]; }

  private:
    friend class ControllerReader;

    std::string source_;
    std::string layer_ = "Base Layer";
    std::vector<Parameter> parameters_;
    std::vector<AnimationClip> clips_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<int> anyState_;
    int defaultState_ = -1;
};

}  // namespace engine
