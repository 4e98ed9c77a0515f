/*
 * Reads an animation controller from JSON, checks its fields on the way, and answers name lookups
 * on the result. Load reads and parses the text, Parse runs a ControllerReader over the document,
 * and the reader fills the parameter, clip, state and transition lists, replacing names with
 * indexes into them. The sections are read in an order where each can look up the ones it refers
 * to, whatever their order in the JSON. The first fault throws BadField, which Parse turns into an
 * error text and a null result, so a caller gets a complete controller or none.
 */
#include "engine/anim/AnimationController.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

using json = nlohmann::json;

namespace {

// Accepted as the "from" of a transition and refused as a state name, so the two cannot be
// confused.
constexpr std::string_view kAnyStateName = "Any State";
// Far beyond any clip an animator draws, short of lengths whose times lose their fractions.
constexpr float kLongestClip = 600.f;

// Carries a fault from any depth of the reader up to Parse, the one place that catches it. It does
// not derive from std::exception, so a handler for that type would not stop it.
struct BadField {
    std::string message;  // "<field>: <problem>"
};

// Does not return, so the code after a check can rely on it having passed: callers dereference a
// pointer or use an index right after.
[[noreturn]] void Fail(const std::string& field, const std::string& problem) {
    throw BadField{field + ": " + problem};
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// At the top level the path is empty and the key stands alone: "clips", then "clips.Run", then
// "clips.Run.length".
std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

void CheckObject(const json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "must be an object");
}

// Misspelt keys would otherwise be silently ignored.
void CheckKeys(const json& j, const std::string& path,
               std::initializer_list<std::string_view> known) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool found = false;
        for (std::string_view k : known) found = found || it.key() == k;
        if (!found) Fail(Join(path, it.key()), "unknown field");
    }
}

// Gives null only for an absent key. A key whose value is JSON null counts as present and then
// fails the type check of its reader. The pointer leads into the document and lasts no longer than
// it.
const json* Member(const json& j, std::string_view key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

float Number(const json& j, const std::string& path) {
    if (!j.is_number()) Fail(path, "must be a number");
    // Read wide first: a double beyond a float's range does not convert.
    const double d = j.get<double>();
    // A value such as 1e300 is finite as a double but too large for a float, so it is refused
    // before the cast.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        Fail(path, "must be a finite number");
    return static_cast<float>(d);
}

bool Flag(const json& j, const std::string& path) {
    if (!j.is_boolean()) Fail(path, "must be true or false");
    return j.get<bool>();
}

std::string Text(const json& j, const std::string& path) {
    if (!j.is_string() || j.get_ref<const std::string&>().empty())
        Fail(path, "must be a non-empty string");
    return j.get<std::string>();
}

// Strips spaces and tabs only. The result is a view into the caller's characters, so it must not
// outlive them.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

const char* TypeName(AnimationController::ParameterType t) {
    switch (t) {
        case AnimationController::ParameterType::Bool:
            return "bool";
        case AnimationController::ParameterType::Float:
            return "float";
        case AnimationController::ParameterType::Int:
            return "int";
        case AnimationController::ParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

// Reads one controller document into a fresh controller, throwing BadField on the first fault.
class ControllerReader {
  public:
    // Keeps a reference, so the controller must outlive the reader. Reading appends to its lists
    // and never clears them, which is why it needs a fresh controller.
    explicit ControllerReader(AnimationController& out) : c_(out) {}

    // The order of these steps is a rule. The layer comes before the states, whose full names
    // start with it; clips come before states, states before the default and the transitions, and
    // parameters before the conditions in the transitions. Layer, parameters and transitions may
    // be left out; clips, states and default may not.
    void Read(const json& root) {
        if (!root.is_object()) Fail("(top level)", "must be an object");
        CheckKeys(root, "", {"layer", "parameters", "clips", "states", "default", "transitions"});
        if (const json* layer = Member(root, "layer")) c_.layer_ = Text(*layer, "layer");
        if (const json* params = Member(root, "parameters")) ReadParameters(*params);
        const json* clips = Member(root, "clips");
        if (!clips) Fail("clips", "missing");
        ReadClips(*clips);
        const json* states = Member(root, "states");
        if (!states) Fail("states", "missing");
        ReadStates(*states);
        const json* def = Member(root, "default");
        if (!def) Fail("default", "missing");
        const std::string name = Text(*def, "default");
        c_.defaultState_ = c_.FindState(name);
        if (c_.defaultState_ < 0) Fail("default", "unknown state " + Quoted(name));
        if (const json* transitions = Member(root, "transitions")) ReadTransitions(*transitions);
    }

  private:
    using Type = AnimationController::ParameterType;

    // A parameter is written either as its type, "Run": "bool", or as an object with "type" and an
    // optional "default". typeField and typePath cover both forms, so a message points at the text
    // that is wrong: "parameters.Run" in the first, "parameters.Run.type" in the second.
    void ReadParameters(const json& j) {
        CheckObject(j, "parameters");
        // The JSON library keeps object keys sorted, so parameters get their indexes in order of
        // name, not of their place in the file; clips and states do likewise.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string path = Join("parameters", it.key());
            AnimationController::Parameter p;
            p.name = it.key();
            const json* typeField = &*it;
            std::string typePath = path;
            if (it->is_object()) {
                CheckKeys(*it, path, {"type", "default"});
                typeField = Member(*it, "type");
                typePath = Join(path, "type");
                if (!typeField) Fail(typePath, "missing");
            }
            if (!typeField->is_string()) Fail(typePath, "must be bool, float, int or trigger");
            const std::string& type = typeField->get_ref<const std::string&>();
            if (type == "bool")
                p.type = Type::Bool;
            else if (type == "float")
                p.type = Type::Float;
            else if (type == "int")
                p.type = Type::Int;
            else if (type == "trigger")
                p.type = Type::Trigger;
            else
                Fail(typePath, "unknown type " + Quoted(type) + " (bool, float, int or trigger)");
            // The default waits for the type, because the type decides which kind of value is
            // allowed and which field receives it.
            if (it->is_object()) {
                if (const json* d = Member(*it, "default"))
                    ReadDefault(p, *d, Join(path, "default"));
            }
            c_.parameters_.push_back(std::move(p));
        }
    }

    static void ReadDefault(AnimationController::Parameter& p, const json& d,
                            const std::string& path) {
        switch (p.type) {
            case Type::Bool:
            case Type::Trigger:
                p.defaultBool = Flag(d, path);
                break;
            case Type::Float:
                p.defaultFloat = Number(d, path);
                break;
            case Type::Int:
                // The range is tested as a double, which holds each 32-bit int exactly, before the
                // conversion to int: 2147483648 is refused here. 3.0 is refused as well, since the
                // library stores it as a floating-point number.
                if (!d.is_number_integer() || d.get<double>() < std::numeric_limits<int>::min() ||
                    d.get<double>() > std::numeric_limits<int>::max())
                    Fail(path, "must be a whole number that fits an int");
                p.defaultInt = d.get<int>();
                break;
        }
    }

    void ReadClips(const json& j) {
        CheckObject(j, "clips");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string path = Join("clips", it.key());
            CheckObject(*it, path);
            CheckKeys(*it, path, {"length", "loop", "rootMotion", "stride", "events"});
            AnimationClip clip;
            clip.name = it.key();
            const json* length = Member(*it, "length");
            if (!length) Fail(Join(path, "length"), "missing");
            clip.length = Number(*length, Join(path, "length"));
            // The length is settled before the events are read, since their times are checked
            // against it. 0 is refused and exactly 600 is allowed.
            if (!(clip.length > 0.f && clip.length <= kLongestClip))
                Fail(Join(path, "length"), "must be more than 0 and at most 600 seconds");
            if (const json* loop = Member(*it, "loop")) clip.loop = Flag(*loop, Join(path, "loop"));
            if (const json* root = Member(*it, "rootMotion"))
                clip.rootMotion = Number(*root, Join(path, "rootMotion"));
            if (const json* stride = Member(*it, "stride"))
                clip.stride = Flag(*stride, Join(path, "stride"));
            if (const json* events = Member(*it, "events"))
                ReadEvents(clip, *events, Join(path, "events"));
            c_.clips_.push_back(std::move(clip));
        }
    }

    static void ReadEvents(AnimationClip& clip, const json& j, const std::string& path) {
        if (!j.is_array()) Fail(path, "must be an array");
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string at = Index(path, i);
            const json& e = j[i];
            CheckObject(e, at);
            CheckKeys(e, at, {"time", "call", "arg"});
            AnimationEvent event;
            const json* time = Member(e, "time");
            if (!time) Fail(Join(at, "time"), "missing");
            event.time = Number(*time, Join(at, "time"));
            if (event.time < 0.f || event.time > clip.length)
                Fail(Join(at, "time"), "must lie within the clip (0 to its length)");
            const json* call = Member(e, "call");
            if (!call) Fail(Join(at, "call"), "missing");
            event.operation = Text(*call, Join(at, "call"));
            if (const json* arg = Member(e, "arg")) event.arg = Flag(*arg, Join(at, "arg"));
            clip.events.push_back(std::move(event));
        }
        // AnimationClip promises its events sorted by time and calls them in list order. The
        // stable sort keeps file order for equal times: A at 0.5, B at 0.2 and C at 0.5 become B,
        // A, C.
        std::stable_sort(
            clip.events.begin(), clip.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }

    void ReadStates(const json& j) {
        CheckObject(j, "states");
        if (j.empty()) Fail("states", "needs at least one state");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string path = Join("states", it.key());
            if (it.key().empty() || it.key() == kAnyStateName) Fail(path, "reserved state name");
            CheckObject(*it, path);
            CheckKeys(*it, path, {"clip", "speed"});
            AnimationController::State s;
            s.name = it.key();
            // With the layer "Base" the state "Run" becomes "Base.Run". A layer name changed after
            // this would leave the full names behind.
            s.fullName = c_.layer_ + "." + s.name;
            const json* clip = Member(*it, "clip");
            if (!clip) Fail(Join(path, "clip"), "missing");
            const std::string clipName = Text(*clip, Join(path, "clip"));
            for (size_t k = 0; k < c_.clips_.size(); ++k)
                if (c_.clips_[k].name == clipName) s.clip = static_cast<int>(k);
            if (s.clip < 0) Fail(Join(path, "clip"), "unknown clip " + Quoted(clipName));
            if (const json* speed = Member(*it, "speed")) {
                s.speed = Number(*speed, Join(path, "speed"));
                if (s.speed < 0.f) Fail(Join(path, "speed"), "must not be negative");
            }
            c_.states_.push_back(std::move(s));
        }
    }

    void ReadTransitions(const json& j) {
        if (!j.is_array()) Fail("transitions", "must be an array");
        // Transitions are an array, so unlike clips and states they keep the file's order, both in
        // the full list and in each state's own list.
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string path = Index("transitions", i);
            const json& t = j[i];
            CheckObject(t, path);
            CheckKeys(t, path,
                      {"from", "to", "when", "exitTime", "duration", "canTransitionToSelf"});
            AnimationController::Transition tr;
            const json* from = Member(t, "from");
            if (!from) Fail(Join(path, "from"), "missing");
            const std::string fromName = Text(*from, Join(path, "from"));
            if (fromName != kAnyStateName) {
                tr.from = c_.FindState(fromName);
                if (tr.from < 0) Fail(Join(path, "from"), "unknown state " + Quoted(fromName));
            }
            const json* to = Member(t, "to");
            if (!to) Fail(Join(path, "to"), "missing");
            const std::string toName = Text(*to, Join(path, "to"));
            tr.to = c_.FindState(toName);
            if (tr.to < 0) Fail(Join(path, "to"), "unknown state " + Quoted(toName));
            if (const json* when = Member(t, "when")) {
                const std::string at = Join(path, "when");
                if (when->is_string()) {
                    tr.conditions.push_back(ReadCondition(*when, at));
                } else {
                    if (!when->is_array()) Fail(at, "must be a list of conditions");
                    for (size_t k = 0; k < when->size(); ++k)
                        tr.conditions.push_back(ReadCondition((*when)[k], Index(at, k)));
                }
            }
            if (const json* exit = Member(t, "exitTime")) {
                if (tr.from == AnimationController::kAnyState)
                    Fail(Join(path, "exitTime"), "not allowed on a transition from Any State");
                tr.hasExitTime = true;
                tr.exitTime = Number(*exit, Join(path, "exitTime"));
                if (tr.exitTime < 0.f) Fail(Join(path, "exitTime"), "must not be negative");
            }
            if (const json* d = Member(t, "duration")) {
                tr.duration = Number(*d, Join(path, "duration"));
                if (tr.duration < 0.f) Fail(Join(path, "duration"), "must not be negative");
            }
            if (const json* self = Member(t, "canTransitionToSelf"))
                tr.canTransitionToSelf = Flag(*self, Join(path, "canTransitionToSelf"));
            // It would fire every frame, restarting its target forever.
            if (tr.from == AnimationController::kAnyState && tr.conditions.empty())
                Fail(path, "a transition from Any State needs a condition");
            // Taken before the push, the list's size is the position this transition will get: the
            // third one read gets index 2. tr.from has to be read before tr is moved into the
            // list.
            const int index = static_cast<int>(c_.transitions_.size());
            if (tr.from == AnimationController::kAnyState)
                c_.anyState_.push_back(index);
            else
                c_.states_[tr.from].transitions.push_back(index);
            c_.transitions_.push_back(std::move(tr));
        }
    }

    // Splits a text such as "Speed > 0.5" into parameter, operator and value. "Run" and "!Run"
    // have no value and leave compare false, which is later held against the parameter's type:
    // numbers need a comparison, and bools and triggers must not have one.
    AnimationController::Condition ReadCondition(const json& j, const std::string& path) {
        using Op = AnimationController::Condition::Op;
        if (!j.is_string())
            Fail(path, "must be a condition such as \"Run\", \"!Run\" or \"Speed > 0.5\"");
        const std::string& text = j.get_ref<const std::string&>();
        std::string_view s = Trim(text);
        AnimationController::Condition c;
        std::string_view name = s, value;
        bool compare = false;
        // Tested before the operator table, where ">" would match inside ">=" and leave "= 0.5" as
        // the value, with a less helpful message.
        if (s.find(">=") != s.npos || s.find("<=") != s.npos)
            Fail(path, "only >, <, == and != compare numbers: " + Quoted(text));
        // A leading ! means not, unless the text holds "!=". "! Run" gives the name "Run", and a
        // bare "!" leaves an empty name that fails below.
        if (!s.empty() && s.front() == '!' && s.find("!=") == s.npos) {
            c.op = Op::IsFalse;
            name = Trim(s.substr(1));
        } else {
            static constexpr std::pair<std::string_view, Op> kOps[] = {
                {"==", Op::Equals}, {"!=", Op::NotEquals}, {">", Op::Greater}, {"<", Op::Less}};
            // The first token of the table found anywhere in the text wins, and the text is split
            // around it: "Combo == 2" gives the name "Combo" and the value "2".
            for (const auto& [token, op] : kOps) {
                const size_t at = s.find(token);
                if (at == s.npos) continue;
                c.op = op;
                name = Trim(s.substr(0, at));
                value = Trim(s.substr(at + token.size()));
                compare = true;
                break;
            }
        }
        if (name.empty()) Fail(path, "no parameter named in " + Quoted(text));
        c.parameter = c_.FindParameter(name);
        if (c.parameter < 0) Fail(path, "unknown parameter " + Quoted(name));
        const AnimationController::Parameter& p = c_.parameters_[c.parameter];
        const bool numeric = p.type == Type::Float || p.type == Type::Int;
        if (numeric && !compare)
            Fail(path, Quoted(p.name) + " is " + (p.type == Type::Int ? "an int" : "a float") +
                           "; compare it with >, <, == or !=");
        if (!numeric && compare)
            Fail(path, Quoted(p.name) + " is a " + TypeName(p.type) + "; write " + Quoted(p.name) +
                           (p.type == Type::Bool ? " or " + Quoted("!" + p.name) : std::string()));
        // Only a bool can still be negated after this: "!Speed" on a number has already failed for
        // lack of a comparison.
        if (p.type == Type::Trigger && c.op == Op::IsFalse)
            Fail(path, Quoted(p.name) + " is a trigger; it can only be tested as set");
        if (compare) {
            double number = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            // The whole value has to be used up, so "0.5x" fails although from_chars reads 0.5
            // from it. from_chars also ignores the locale, so the decimal mark is always a point.
            if (value.empty() || ec != std::errc() || end != value.data() + value.size())
                Fail(path, "cannot read " + Quoted(value) + " as a number");
            if (p.type == Type::Int) {
                // The test is on the value and not on its spelling: "2.0" passes and becomes 2,
                // "2.5" fails.
                if (number != std::floor(number))
                    Fail(path, Quoted(p.name) + " is an int; compare it with a whole number");
                c.intThreshold = static_cast<int>(number);
            }
            c.threshold = static_cast<float>(number);
        }
        return c;
    }

    AnimationController& c_;
};

std::shared_ptr<const AnimationController> AnimationController::Parse(const json& data,
                                                                      std::string sourceName,
                                                                      std::string& error) {
    auto controller = std::make_shared<AnimationController>();
    controller->source_ = std::move(sourceName);
    try {
        // Nobody else holds the controller while it is filled, so after a fault the half-filled
        // object simply goes away. error is written only in that case, for example "hero.json:
        // clips.Run.length: missing".
        ControllerReader(*controller).Read(data);
    } catch (const BadField& bad) {
        error = controller->source_ + ": " + bad.message;
        return nullptr;
    }
    return controller;
}

std::shared_ptr<const AnimationController> AnimationController::Load(
    const std::filesystem::path& file, std::string& error) {
    const std::string source = file.string();
    auto fail = [&](const std::string& problem) -> std::shared_ptr<const AnimationController> {
        error = source + ": " + problem;
        return nullptr;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    json data;
    try {
        data = json::parse(text.str());
    } catch (const json::exception& e) {  // also a number too big for a double
        // Drop the library's "[json.exception…]" prefix; keep the line and column.
        std::string what = e.what();
        if (const size_t at = what.find("] "); at != what.npos) what = what.substr(at + 2);
        return fail("not valid JSON: " + what);
    }
    return Parse(data, source, error);
}

int AnimationController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Takes the short or the full name, so "Run" and "Base.Run" find the same state, also where the
// JSON names a default or the ends of a transition. The first state that fits wins; -1 means none
// did.
int AnimationController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name || states_[i].fullName == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the controller's own list, so it is good only while the controller is
// alive.
const AnimationClip* AnimationController::FindClip(std::string_view name) const {
    for (const AnimationClip& clip : clips_)
        if (clip.name == name) return &clip;
    return nullptr;
}

}  // namespace engine
