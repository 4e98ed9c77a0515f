/*
 * Runs automation scripts against the game and turns the first line that does not hold into an
 * exit code. Run parses the whole script before acting, then looks up each line's first word among
 * the commands or, after `expect`, its second word among the expectations, and hands the remaining
 * words to the handler found. Handlers find their objects through Resolve and advance the clock
 * through Frames, which ends early once the watch gives a verdict; Run picks that verdict up after
 * the line. The constructor fills both tables, so a caller's later entry under the same name
 * replaces the built-in one.
 */
#include "app/driver/Driver.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/ClassInfo.h"

namespace driver {

// The whole text must be consumed, so "12x", " 12" and "+12" are refused. On a false return `out`
// may already have changed: "12x" leaves 12 in it.
bool ParseInt(std::string_view text, int& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

bool ParseFloat(std::string_view text, float& out) {
    float v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // "nan" and "inf" read as numbers, but no command can do anything with them.
    if (ec != std::errc() || p != text.data() + text.size() || text.empty() || !std::isfinite(v))
        return false;
    // Written only on success, unlike ParseInt, so a caller's default survives a refused text.
    out = v;
    return true;
}

// Declared here because the constructor below calls them; each is defined beside its own commands.
// A new group of commands needs a declaration here and a call there.
void AddStoreCommands(Driver& driver);
void AddAnalyticsCommands(Driver& driver);
void AddInputCommands(Driver& driver);
void AddAdsCommands(Driver& driver);
void AddWorldCommands(Driver& driver);
void AddSceneCommands(Driver& driver);
void AddSlideCommands(Driver& driver);

Driver::Driver(engine::Runtime& runtime, std::ostream& out) : runtime_(runtime), out_(out) {
    runtime_.SetDeterministicLoads(true);
    AddCoreCommands();
    AddStoreCommands(*this);
    AddAnalyticsCommands(*this);
    AddInputCommands(*this);
    AddAdsCommands(*this);
    AddWorldCommands(*this);
    AddSceneCommands(*this);
    AddSlideCommands(*this);
}

// A second registration under a name silently replaces the first. Commands and expectations live
// in separate maps, so `scene` can be both.
void Driver::AddCommand(std::string name, std::string usage, Handler handler) {
    commands_[std::move(name)] = Entry{std::move(usage), std::move(handler)};
}

// The true marks the entry as an action: Run then passes it through the wrap and runs `frames`
// frames itself, so `act` must not advance the clock for them.
void Driver::AddAction(std::string name, std::string usage, Handler act, int frames) {
    commands_[std::move(name)] = Entry{std::move(usage), std::move(act), true, frames};
}

// Calls the handler directly, past the action wrap and without the entry's frames, so a replay is
// not noted a second time and the caller decides when time moves. Plain commands are refused here.
Outcome Driver::Act(const Args& words) {
    const auto it = words.empty() ? commands_.end() : commands_.find(words[0]);
    if (it == commands_.end() || !it->second.action)
        return Outcome::Bad("'" + (words.empty() ? std::string() : words[0]) +
                            "' is not a command that acts on the game");
    return it->second.handler(*this, Args(words.begin() + 1, words.end()));
}

void Driver::AddExpect(std::string kind, std::string usage, Handler handler) {
    expects_[std::move(kind)] = Entry{std::move(usage), std::move(handler)};
}

std::string Driver::Help() const {
    std::string text;
    for (const auto& [name, entry] : commands_) text += "  " + entry.usage + "\n";
    for (const auto& [name, entry] : expects_) text += "  " + entry.usage + "\n";
    return text;
}

// The watch is asked before each step, not after the last one; Run asks again once the line is
// done, so a verdict caused by the final frame still counts.
void Driver::Frames(int n) {
    for (int i = 0; i < n && !Stopped(); ++i) runtime_.Step(kFrame);
}

// The first outcome other than ok is latched in stopped_, and the watch is not asked again until
// Run resets it. Without a watch this stays false during a run.
bool Driver::Stopped() {
    if (watch_ && stopped_.kind == Outcome::Kind::Ok) stopped_ = watch_();
    return stopped_.kind != Outcome::Kind::Ok;
}

// An installed start function gets the name as given, even empty, and must choose the scene
// itself. The plain load takes an empty name as the scene at build index 0, so the build needs at
// least one.
void Driver::StartScene(const std::string& name) {
    if (sceneStart_)
        sceneStart_(runtime_, name);
    else
        runtime_.LoadSceneNow(name.empty() ? runtime_.SceneName(0) : name);
}

namespace {
void CollectCarrying(engine::SceneObject& object, std::string_view type,
                     std::vector<engine::SceneObject*>& out) {
    // An inactive object hides its whole subtree, so the walk can stop here. Parents are listed
    // before their children, which gives the scene order callers count on.
    if (!object.ActiveInHierarchy()) return;
    if (object.FindComponent(type)) out.push_back(&object);
    for (const auto& child : object.Children()) CollectCarrying(*child, type, out);
}
}  // namespace

std::vector<engine::SceneObject*> Driver::ActiveCarrying(std::string_view type) const {
    std::vector<engine::SceneObject*> found;
    for (engine::Scene* scene : runtime_.LoadedScenes())
        for (const auto& root : scene->Roots()) CollectCarrying(*root, type, found);
    return found;
}

// The prefix picks the search: "tag:Door" looks for the tag "Door" and "type:Door" for a component
// class, both giving any number of objects. Without a prefix the text is a path, which gives at
// most one object and may give an inactive one.
std::vector<engine::SceneObject*> Driver::Resolve(std::string_view target) const {
    if (target.starts_with("tag:")) return runtime_.FindAllByTag(target.substr(4));
    if (target.starts_with("type:")) return ActiveCarrying(target.substr(5));
    if (engine::SceneObject* o = runtime_.FindIncludingInactive(target)) return {o};
    return {};
}

int Driver::RunFile(const std::string& path) {
    // Every reading failure ends the same way: one line on the output, the same line in the error
    // log, and exit code 2.
    auto cannot = [&](const std::string& why) {
        const std::string line = path + ": cannot read the script: " + why;
        out_ << line << "\n";
        engine::LogError(line);
        return 2;
    };
    // With an error code passed in, the check does not throw on a path that cannot be examined;
    // the open below then reports it. Folders are tested first because some platforms let a stream
    // open one.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return cannot("it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) return cannot(std::strerror(errno));
    // Read one byte past the limit: a device or a runaway file is refused, not read to the end.
    std::string text(kScriptLimit + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail flags, which is the normal case here;
    // only the bad flag means that reading broke. gcount then tells how much arrived: 1048576
    // bytes pass, 1048577 are refused.
    if (in.bad()) return cannot(std::strerror(errno));
    if (static_cast<std::uintmax_t>(in.gcount()) > kScriptLimit)
        return cannot("longer than " + std::to_string(kScriptLimit >> 20) + " MiB");
    text.resize(static_cast<size_t>(in.gcount()));
    return Run(text, path);
}

// An exit code of 0 means that every line ran and came out ok. The first other outcome ends the
// script, with later lines left undone.
int Driver::Run(std::string_view script, std::string_view fileName) {
    std::string error;
    int errorLine = 0;
    const std::vector<ScriptLine> lines = ParseScript(script, error, errorLine);
    // A failed expectation is only printed and gives 1. A bad line is also logged as an error and
    // gives 2.
    auto report = [&](int number, const Outcome& outcome) {
        const std::string line =
            std::string(fileName) + ":" + std::to_string(number) + ": " + outcome.message;
        out_ << line << "\n";
        if (outcome.kind == Outcome::Kind::Failed) return 1;
        engine::LogError(line);
        return 2;
    };
    // Clears the verdict of an earlier run, since the same driver may run several scripts and
    // Stopped would otherwise end this one at its first line.
    stopped_ = Outcome::Ok();
    if (!error.empty()) return report(errorLine, Outcome::Bad(error));
    // Keep only the lines this script's expectations ask for: a long run stays bounded.
    std::set<std::string, std::less<>> wanted;
    for (const ScriptLine& line : lines) {
        // The word counts match the full forms `expect log LINE` and `expect count log LINE N`.
        // Another expectation that reads the log has to add its line here too, or the capture will
        // not keep it.
        const auto& w = line.words;
        if (w.size() == 3 && w[0] == "expect" && w[1] == "log") wanted.insert(w[2]);
        if (w.size() == 5 && w[0] == "expect" && w[1] == "count" && w[2] == "log")
            wanted.insert(w[3]);
    }
    // The set is captured by copy because log_ keeps the filter after this call has returned.
    log_.KeepOnly([wanted](std::string_view line) { return wanted.contains(line); });
    for (const ScriptLine& line : lines) {
        // Relies on the parser giving no line without words.
        const std::string& command = line.words[0];
        Args args(line.words.begin() + 1, line.words.end());
        Outcome outcome;
        if (command == "expect") {
            if (args.empty()) {
                outcome = Outcome::Bad("expect needs a kind");
            } else if (auto it = expects_.find(args[0]); it == expects_.end()) {
                outcome = Outcome::Bad("unknown expectation '" + args[0] + "'");
            } else {
                // Both `expect` and the kind are dropped: `expect active Door true` calls the
                // handler of "active" with "Door" and "true".
                outcome = it->second.handler(*this, Args(args.begin() + 1, args.end()));
            }
        } else if (auto it = commands_.find(command); it == commands_.end()) {
            outcome = Outcome::Bad("unknown command '" + command + "'");
        } else if (const Entry& entry = it->second; !entry.action) {
            // A plain command runs its own frames inside its handler.
            outcome = entry.handler(*this, args);
        } else {
            // The wrap gets the full words, command included, and decides when to call `act`. The
            // frames follow outside it, and only after an ok outcome.
            const auto act = [&] { return entry.handler(*this, args); };
            outcome = actionWrap_ ? actionWrap_(line.words, act) : act();
            if (outcome.kind == Outcome::Kind::Ok) Frames(entry.frames);
        }
        // The line's own failure wins over the watch. A verdict of the watch is reported under the
        // line that was running when it came.
        if (outcome.kind == Outcome::Kind::Ok && Stopped()) outcome = stopped_;
        if (outcome.kind != Outcome::Kind::Ok) return report(line.number, outcome);
    }
    return 0;
}

namespace {

Outcome Arity(const Driver::Args& args, size_t n, const char* usage) {
    if (args.size() != n) return Outcome::Bad(std::string("usage: ") + usage);
    return Outcome::Ok();
}

// "Component.member" split in two.
bool SplitMember(const std::string& text, std::string& component, std::string& member) {
    // Splits at the first dot, so "A.b.c" gives "A" and "b.c". Text with no dot, or with nothing
    // before or after it, is refused and leaves both outputs untouched.
    const size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) return false;
    component = text.substr(0, dot);
    member = text.substr(dot + 1);
    return true;
}

bool SameValue(const engine::Value& seen, const std::string& expected) {
    // Floats compare by value, with a tolerance that grows above 1: an expected 2000 accepts a
    // difference up to 0.2, an expected 0.5 only 0.0001. Other kinds compare as text and must be
    // spelled as FormatValue writes them.
    if (const float* f = std::get_if<float>(&seen)) {
        float want = 0;
        return ParseFloat(expected, want) &&
               std::fabs(*f - want) <= 1e-4f * std::max(1.f, std::fabs(want));
    }
    return engine::FormatValue(seen) == expected;
}

// `seen OP expected` for OP one of = < <= > >= ~ (~: within 1e-4). Orderings need numbers.
bool Holds(const engine::Value& seen, const std::string& op, const std::string& expected) {
    // "=" and "~" differ for large floats: 2000.1 against 2000 holds for "=", whose tolerance
    // scales, but not for "~", whose tolerance stays at 0.0001.
    if (op == "=") return SameValue(seen, expected);
    float want = 0;
    if (!ParseFloat(expected, want)) return false;
    // A double holds every int exactly, where a float would start rounding at 16777217.
    double v = 0;
    if (const float* f = std::get_if<float>(&seen))
        v = *f;
    else if (const int* i = std::get_if<int>(&seen))
        v = *i;
    else
        return false;
    if (op == "~") return std::fabs(v - want) <= 1e-4;
    if (op == "<") return v < want;
    if (op == "<=") return v <= want;
    if (op == ">") return v > want;
    // Whatever is left counts as ">=", so callers must pass the operator through IsComparison
    // first.
    return v >= want;
}

bool IsComparison(const std::string& op) {
    return op == "=" || op == "<" || op == "<=" || op == ">" || op == ">=" || op == "~";
}

}  // namespace

void Driver::AddCoreCommands() {
    AddCommand("scene", "scene NAME                      load a scene and run its first frame",
               [](Driver& d, const Args& a) {
                   if (auto bad = Arity(a, 1, "scene NAME"); bad.kind != Outcome::Kind::Ok)
                       return bad;
                   // Checked before loading, so a misspelt name is a bad line and the current
                   // scene stays as it was.
                   if (d.Engine().SceneIndex(a[0]) < 0)
                       return Outcome::Bad("scene '" + a[0] + "' is not in the build");
                   d.StartScene(a[0]);
                   d.Frames(1);
                   return Outcome::Ok();
               });
    AddCommand("frames", "frames N                        advance N frames of 1/60 s",
               [](Driver& d, const Args& a) {
                   int n = 0;
                   if (a.size() != 1 || !ParseInt(a[0], n) || n < 0)
                       return Outcome::Bad("usage: frames N (a whole number ≥ 0)");
                   d.Frames(n);
                   return Outcome::Ok();
               });
    AddCommand("seconds", "seconds S                       advance S seconds of the fixed clock",
               [](Driver& d, const Args& a) {
                   // About 116 days of clock; beyond some such bound the frame count
                   // stops fitting in an int.
                   float s = 0;
                   if (a.size() != 1 || !ParseFloat(a[0], s) || s < 0 || s > 1e7f)
                       return Outcome::Bad("usage: seconds S (a number from 0 to 1e7)");
                   // Rounds to the nearest frame so that float error cannot lose one: 0.1 s gives
                   // 6 frames and 0.008 s gives none. The upper limit of 1e7 s is 6e8 frames,
                   // which fits an int.
                   d.Frames(static_cast<int>(std::lround(s / kFrame)));
                   return Outcome::Ok();
               });
    // Registered with no frames after it, so the next line sees the state right after the call.
    // Targets are handled in order: if the third lacks the component, the line is bad but the
    // first two have already been called.
    AddAction("call", "call TARGET Component.Operation [ARG]", [](Driver& d, const Args& a) {
        std::string component, op;
        if (a.size() < 2 || a.size() > 3 || !SplitMember(a[1], component, op))
            return Outcome::Bad("usage: call TARGET Component.Operation [ARG]");
        auto targets = d.Resolve(a[0]);
        if (targets.empty()) return Outcome::Bad("no object '" + a[0] + "'");
        const engine::Value arg = a.size() == 3 ? engine::Value(a[2]) : engine::Value();
        for (engine::SceneObject* o : targets) {
            engine::Component* c = o->FindComponent(component);
            if (!c) return Outcome::Bad("'" + o->Path() + "' has no " + component);
            const engine::Operation* operation = c->Info().FindOperation(op);
            if (!operation) return Outcome::Bad(component + " has no operation " + op);
            engine::Value converted;
            std::string error;
            // The script's word is text; it is converted to the argument type the operation
            // declares, and a word that does not fit makes the line bad.
            if (!engine::ConvertValue(arg, operation->arg, converted, error))
                return Outcome::Bad(error);
            operation->invoke(*c, converted);
        }
        return Outcome::Ok();
    });

    AddExpect("active", "expect active TARGET true|false", [](Driver& d, const Args& a) {
        if (a.size() != 2 || (a[1] != "true" && a[1] != "false"))
            return Outcome::Bad("usage: expect active TARGET true|false");
        auto targets = d.Resolve(a[0]);
        const bool want = a[1] == "true";
        if (targets.empty()) {
            // A tag finds active objects only: none found means none is active.
            if ((a[0].starts_with("tag:") || a[0].starts_with("type:")) && !want)
                return Outcome::Ok();
            // A path that finds nothing is a bad line even when false is wanted, so a typing error
            // in it cannot pass as "not active".
            return Outcome::Bad("no object '" + a[0] + "'");
        }
        // With several targets each one has to match; the first that does not is named in the
        // message.
        for (engine::SceneObject* o : targets) {
            const bool seen = o->ActiveInHierarchy();
            if (seen != want)
                return Outcome::Failed("expected " + o->Path() + " active " + a[1] + ", saw " +
                                       (seen ? "true" : "false"));
        }
        return Outcome::Ok();
    });
    AddExpect("log", "expect log \"LINE\"              a line logged since the script began",
              [](Driver& d, const Args& a) {
                  if (auto bad = Arity(a, 1, "expect log \"LINE\""); bad.kind != Outcome::Kind::Ok)
                      return bad;
                  // Looks among the lines kept by the filter Run set from this script, which is
                  // why the wanted text has to be known before the first command runs.
                  if (d.LogLines().Contains(a[0])) return Outcome::Ok();
                  const std::string last = d.LogLines().Last();
                  return Outcome::Failed(
                      "expected log line \"" + a[0] + "\", saw " +
                      (last.empty() ? std::string("no lines") : "last \"" + last + "\""));
              });
    AddExpect("timescale", "expect timescale V", [](Driver& d, const Args& a) {
        float want = 0;
        if (a.size() != 1 || !ParseFloat(a[0], want))
            return Outcome::Bad("usage: expect timescale V");
        const float seen = d.Engine().TimeScale();
        if (std::fabs(seen - want) <= 1e-6f) return Outcome::Ok();
        return Outcome::Failed("expected time scale " + a[0] + ", saw " +
                               engine::FormatValue(seen));
    });
    AddExpect(
        "field", "expect field TARGET Component.field [OP] VALUE  OP: = < <= > >= ~",
        [](Driver& d, const Args& a) {
            std::string component, field;
            const bool withOp = a.size() == 4;
            const std::string op = withOp ? a[2] : "=";
            // The count is tested first, so a[1] is not read when it is absent. Three words mean
            // "=", four carry the operator in third place; the expected value is the last word in
            // both forms.
            if ((a.size() != 3 && !withOp) || !SplitMember(a[1], component, field) ||
                !IsComparison(op))
                return Outcome::Bad(
                    "usage: expect field TARGET Component.field [OP] VALUE (OP: = < <= > >= ~)");
            const std::string& want = a.back();
            auto targets = d.Resolve(a[0]);
            if (targets.empty()) return Outcome::Bad("no object '" + a[0] + "'");
            for (engine::SceneObject* o : targets) {
                engine::Component* c = o->FindComponent(component);
                if (!c) return Outcome::Bad("'" + o->Path() + "' has no " + component);
                const engine::FieldInfo* info = c->Info().FindField(field);
                if (!info) return Outcome::Bad(component + " has no field " + field);
                const engine::Value seen = info->read(*c);
                // A value that is not a number fails an ordering instead of making the line bad,
                // as does an expected text that cannot be read as one.
                if (!Holds(seen, op, want))
                    return Outcome::Failed("expected " + o->Path() + " " + a[1] + " " +
                                           (withOp ? op + " " : "") + want + ", saw " +
                                           engine::FormatValue(seen));
            }
            return Outcome::Ok();
        });
}

}  // namespace driver
