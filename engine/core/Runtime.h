#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/HookList.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"

namespace engine {

// Clocks of the runtime. Game time is scaled by the time scale, real time is not.
struct Clock {
    double gameTime = 0;
    double realTime = 0;
    float deltaTime = 0;  // game delta of this frame
    float realDeltaTime = 0;
    float timeScale = 1;
    uint64_t frame = 0;
    uint64_t physicsSteps = 0;
};

// A subsystem attached to a runtime (collision world, navigation, store, mixer, …),
// created on first use and destroyed after the scenes.
class Service {
  public:
    virtual ~Service() = default;
};

// A service that set-up must install (the settings store, the ad network, analytics) was used
// before it was: a programming error. Made up on the spot it would lose what it holds.
class MissingService : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// Points in the frame where subsystems do their work (see Runtime::Step).
enum class Phase { Input, PhysicsStep, Animation, Navigation, Late, Count };

// The scene build list entry: a named builder of a whole scene.
using SceneBuilder = std::function<void(Scene&)>;

// An asynchronous scene load: the scene is built off the main thread and activated on it.
class AsyncLoad {
  public:
    float Progress() const;
    bool IsDone() const { return done_.load(); }

  private:
    friend class Runtime;
    std::shared_ptr<Scene> scene_;
    std::thread worker_;
    std::atomic<bool> built_{false};
    std::atomic<bool> done_{false};
    uint64_t requestFrame_ = 0;
};

// Where a run meets what lies outside the fixed clock and the seeded random source. A
// recording sees each of these as it happens; a replay decides the one that is not an input.
class ReplaySeam {
  public:
    virtual ~ReplaySeam() = default;
    // At the start of a step, before the clocks advance: what was fed since the last step
    // belongs to this one.
    virtual void BeforeStep(float realDt) { (void)realDt; }
    virtual void Reseeded(uint32_t seed) { (void)seed; }
    // A background load became the active scene at the end of this frame.
    virtual void LoadCompleted() {}
    // Whether a pending background load completes at the end of this frame (waiting for its
    // build if need be); empty keeps the usual rule.
    virtual std::optional<bool> CompleteLoadNow() { return std::nullopt; }
};

// The engine: scenes, time, the frame loop, sequences, scheduled calls, templates, messages.
//
// Frame order of Step(realDt):
//  1. clocks advance; main-thread posts run; Input systems
//  2. physics steps of 0.02 s of game time, as many as have accrued:
//     OnPhysicsStep of each component, then PhysicsStep systems
//  3. OnStart of every live component not yet started
//  4. OnFrame, in creation order
//  5. timed sequences resume, then due scheduled calls run
//  6. Animation systems   7. Navigation systems   (then Late systems)
//  8. removals take effect, then a requested scene load
class Runtime {
  public:
    static constexpr float kPhysicsStep = 0.02f;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // --- frame loop ---
    void Step(float realDt);
    // The one random source of the run, for the game and the engine alike. Seeded with a
    // fixed value, so headless runs and tests draw the same numbers every time; the window
    // reseeds it for variety.
    std::mt19937& Random() { return random_; }
    static constexpr uint32_t kDefaultSeed = 0x5eed;
    void SeedRandom(uint32_t seed);
    // At most one; null detaches it. It must outlive its attachment.
    void SetReplaySeam(ReplaySeam* seam) { seam_ = seam; }
    // Between two steps (false) or inside one.
    bool InStep() const { return inStep_; }
    const Clock& Time() const { return clock_; }
    void SetTimeScale(float scale);
    float TimeScale() const { return clock_.timeScale; }

    // --- scenes ---
    void AddScene(std::string name, SceneBuilder builder);  // appends to the build list
    // A second name for a scene already in the build: loading it loads that scene, which
    // keeps its own name and index.
    void AddSceneName(std::string alias, std::string_view sceneName);
    int SceneCount() const { return static_cast<int>(buildList_.size()); }
    int SceneIndex(std::string_view name) const;  // -1 if absent
    const std::string& SceneName(int index) const;
    // Requests: take effect at the end of the frame. A name not in the build: logged error.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    void ReloadScene();
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
    // Replaces the active scene now (between frames only: driver, tests, front ends).
    bool LoadSceneNow(std::string_view name);
    // Headless runs wait for an asynchronous build at the end of the frame after the request,
    // so a script sees the same frames on every machine; the window never waits.
    void SetDeterministicLoads(bool on) { deterministicLoads_ = on; }
    Scene* ActiveScene() const { return active_.get(); }
    // Runs `fn` every time the active scene is replaced (any load, reload or direct load),
    // after the old scene is gone and before the new one's objects are created: what lives
    // across loads can drop what belonged to the old scene.
    void AddSceneChangeHook(std::function<void()> fn) {
        sceneChangeHooks_.push_back(std::move(fn));
    }
    Scene& PersistentScene() { return *persistent_; }

    // --- objects ---
    // First object active in the hierarchy with the tag, in scene order (active scene first).
    SceneObject* FindByTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllByTag(std::string_view tag) const;
    // "Root/Child/…" through active objects only.
    SceneObject* Find(std::string_view path) const;
    // The same walk, inactive objects included (the automation driver inspects them).
    SceneObject* FindIncludingInactive(std::string_view path) const;
    // Every loaded scene's roots, active scene first.
    std::vector<Scene*> LoadedScenes() const;

    // --- templates ---
    void DefineTemplate(std::string name, TemplateBuilder builder);
    bool HasTemplate(std::string_view name) const;
    // Builds the template and creates its components at once. Unknown name: logged, nullptr.
    SceneObject* Spawn(std::string_view name, const glm::vec3& position, const glm::quat& rotation,
                       SceneObject* parent = nullptr);

    // --- messages ---
    // Calls the operation on every live component of every active object that publishes it.
    void Broadcast(std::string_view operation, const Value& arg = {});

    // --- cross-thread ---
    // Runs `fn` on the main thread at the start of the next frame. Safe from any thread.
    void Post(std::function<void()> fn);
    size_t DrainPosted();

    // How many components are visited every frame: only those whose class defines OnFrame.
    size_t FrameHookCount() const;

    // --- subsystems ---
    void AddSystem(Phase phase, std::function<void()> system);
    // Services are indexed by a small per-type id: a lookup is a bounds check and a load.
    template <class T>
    T& GetService() {
        if (T* found = FindService<T>()) return *found;
        return InstallService(std::make_unique<T>(*this));
    }
    // One that set-up installs (see MissingService); `what` names it in the error.
    template <class T>
    T& InstalledService(const char* what) const {
        if (T* found = FindService<T>()) return *found;
        throw MissingService(std::string(what) + " is used before set-up installed it");
    }
    template <class T>
    T* FindService() const {
        const TypeId id = TypeIdOf<T>();
        return id < services_.size() ? static_cast<T*>(services_[id].get()) : nullptr;
    }
    template <class T>
    T& InstallService(std::unique_ptr<T> service) {
        const TypeId id = TypeIdOf<T>();
        if (id >= services_.size()) services_.resize(id + 1);
        T& ref = *service;
        if (!services_[id]) serviceOrder_.push_back(id);
        services_[id] = std::move(service);
        return ref;
    }

    // Quit request (the front end honours it).
    void RequestQuit(int status = 0) {
        quitRequested_ = true;
        quitStatus_ = status;
    }
    bool QuitRequested() const { return quitRequested_; }
    int QuitStatus() const { return quitStatus_; }

  private:
    friend class SceneObject;
    friend class Component;

    struct RunningSequence {
        SequenceId id;
        Ref<Component> owner;
        Sequence::Handle handle;
    };
    struct ScheduledCall {
        double due;
        uint64_t order;
        Ref<Component> target;
        std::string operation;
        bool operator<(const ScheduledCall& o) const {
            return due != o.due ? due < o.due : order < o.order;
        }
    };
    struct PendingLoad {
        enum class Kind { None, Name, Async } kind = Kind::None;
        int index = -1;
    };

    // lifecycle walks
    void ActivateTree(SceneObject& object);
    void DeactivateTree(SceneObject& object);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void CreateComponent(Component& c);
    void ComponentEnabledChanged(Component& c);
    void StartScene(Scene& scene);

    // removal
    void RequestRemoval(SceneObject& object);
    void RequestRemoval(Component& component);
    void ApplyRemovals();
    void RemoveNow(SceneObject& object);
    void TearDown(SceneObject& object);
    static void MarkRemoving(SceneObject& object);
    void UnloadScene(Scene& scene);
    void ForgetComponent(Component& c);
    void DestroyScene(std::unique_ptr<Scene> scene);

    // scenes
    bool ReplaceScene(std::unique_ptr<Scene> next);
    std::unique_ptr<Scene> BuildScene(int index);
    void ApplySceneLoad();

    // sequences and calls
    SequenceId AdoptSequence(Component& owner, Sequence sequence);
    void StopSequences(const Component& owner);
    void ResumeSequences();
    void RunScheduledCalls();
    bool Ready(const WaitCondition& wait) const;

    void RunSystems(Phase phase);

    Clock clock_;
    std::mt19937 random_{kDefaultSeed};
    ReplaySeam* seam_ = nullptr;
    double physicsAccumulator_ = 0;

    std::vector<std::pair<std::string, SceneBuilder>> buildList_;
    std::map<std::string, int, std::less<>> sceneAliases_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* unloading_ = nullptr;  // the scene being taken down, while its hooks run
    PendingLoad pendingLoad_;
    std::shared_ptr<AsyncLoad> pendingAsync_;
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
    std::vector<std::function<void()>> sceneChangeHooks_;

    // Only the components whose class defines the hook, in creation order.
    struct FrameSlot {
        static uint32_t& Of(Component& c) { return c.frameSlot_; }
    };
    struct PhysicsSlot {
        static uint32_t& Of(Component& c) { return c.physicsSlot_; }
    };
    HookList<FrameSlot> frameList_;
    HookList<PhysicsSlot> physicsList_;
    std::vector<Ref<Component>> startQueue_;

    std::vector<RunningSequence> sequences_;
    SequenceId nextSequenceId_ = 1;
    std::set<ScheduledCall> calls_;
    uint64_t nextCallOrder_ = 0;

    std::vector<Ref<SceneObject>> pendingObjectRemovals_;
    std::vector<Ref<Component>> pendingComponentRemovals_;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;

    std::vector<std::function<void()>> systems_[static_cast<int>(Phase::Count)];
    std::vector<std::unique_ptr<Service>> services_;  // by TypeIdOf<T>()
    std::vector<TypeId> serviceOrder_;                // installation order

    bool deterministicLoads_ = false;
    bool inStep_ = false;
    bool quitRequested_ = false;
    int quitStatus_ = 0;
};

}  // namespace engine
