#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/driver/Script.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace driver {

// What a command did: ok, a failed expectation (exit 1) or a bad script line (exit 2).
struct Outcome {
    enum class Kind { Ok, Failed, BadLine } kind = Kind::Ok;
    std::string message;

    static Outcome Ok() { return {}; }
    static Outcome Failed(std::string m) { return {Kind::Failed, std::move(m)}; }
    static Outcome Bad(std::string m) { return {Kind::BadLine, std::move(m)}; }
};

// Runs automation scripts against a runtime: one command a line. Modules add their own
// commands and expectations (UI presses, the ad viewer, …) through AddCommand/AddExpect.
class Driver {
  public:
    using Args = std::vector<std::string>;  // the words after the command
    using Handler = std::function<Outcome(Driver&, const Args&)>;
    static constexpr float kFrame = 1.f / 60.f;

    Driver(engine::Runtime& runtime, std::ostream& out);

    // 0 when every expectation held, 1 at the first failed one, 2 at the first bad line (also
    // logged as an error) or when the watch stops the script.
    int Run(std::string_view script, std::string_view fileName);
    // The same for a file; one that cannot be read (missing, a folder, longer than
    // kScriptLimit) is exit 2.
    int RunFile(const std::string& path);
    static constexpr std::uintmax_t kScriptLimit = 1 << 20;

    void AddCommand(std::string name, std::string usage, Handler handler);
    // A command that acts on the game itself, not through its input (placing an object,
    // calling an operation): `act` does that alone, then the script runs `frames` frames. A
    // recording keeps its words, and a replay acts them again through Act.
    void AddAction(std::string name, std::string usage, Handler act, int frames = 0);
    // An action's own effect, without its frames; `words` are the command and its arguments.
    Outcome Act(const Args& words);
    // Runs around every action a script takes (a recorder notes its words there).
    using ActionWrap =
        std::function<Outcome(const Args& words, const std::function<Outcome()>& act)>;
    void SetActionWrap(ActionWrap wrap) { actionWrap_ = std::move(wrap); }
    void AddExpect(std::string kind, std::string usage, Handler handler);
    // "usage" lines of every command, for --help.
    std::string Help() const;

    engine::Runtime& Engine() { return runtime_; }
    // The lines the running script's `expect log` lines name, and the last line logged.
    const engine::LogCapture& LogLines() const { return log_; }
    std::ostream& Out() { return out_; }

    // A target is a path ("UI Root/Camera/…", inactive objects included) or tag:NAME (every
    // active object with that tag, in scene order). Empty when nothing matches.
    // type:NAME is every active object carrying a component of that class, in scene order.
    std::vector<engine::SceneObject*> Resolve(std::string_view target) const;
    std::vector<engine::SceneObject*> ActiveCarrying(std::string_view type) const;
    // Frames of the fixed clock; fewer once the watch has stopped the script.
    void Frames(int n);
    // How `start` (an empty name) and `scene NAME` load a scene: the app starts it with the
    // run-long objects the first scene of the build would have made. By default a plain load.
    using SceneStart = std::function<void(engine::Runtime&, const std::string&)>;
    void SetSceneStart(SceneStart start) { sceneStart_ = std::move(start); }
    void StartScene(const std::string& name);
    // Asked after every frame and every line: anything but ok ends the script with it.
    void SetWatch(std::function<Outcome()> watch) { watch_ = std::move(watch); }

  private:
    struct Entry {
        std::string usage;
        Handler handler;
        bool action = false;
        int frames = 0;  // an action's, after it
    };
    void AddCoreCommands();
    // Whether the watch has stopped the script (its outcome in stopped_).
    bool Stopped();

    engine::Runtime& runtime_;
    std::ostream& out_;
    engine::LogCapture log_;
    std::map<std::string, Entry, std::less<>> commands_;
    std::map<std::string, Entry, std::less<>> expects_;
    SceneStart sceneStart_;
    std::function<Outcome()> watch_;
    ActionWrap actionWrap_;
    Outcome stopped_;
};

// Reads a number; false when the text is not one whole number (or not one finite float).
bool ParseInt(std::string_view text, int& out);
bool ParseFloat(std::string_view text, float& out);

}  // namespace driver
