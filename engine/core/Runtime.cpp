/*
 * Drives the game frame by frame and owns what lives in it: the active scene, a persistent scene,
 * services, coroutine sequences and delayed calls. Step moves the clocks, runs posted work and
 * input, catches up on physics, starts new components, calls the frame hooks, resumes sequences,
 * and runs due calls and the remaining systems. Removal requests, LoadScene and asynchronous loads
 * are only recorded when asked for and take effect at the end of Step. Component flags (created,
 * live, started, removing) decide which hooks may still run, so each is set before the hook it
 * belongs to.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Tolerance for comparing accumulated clocks with deadlines.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

float AsyncLoad::Progress() const {
    if (done_.load()) return 1.f;
    // A refused load has no scene and stays at 0. A scene half built reads 0.45, one built but not
    // yet active 0.9.
    if (!scene_) return 0.f;
    // The last tenth is the activation on the main thread.
    return built_.load() ? 0.9f : 0.9f * scene_->BuildProgress();
}

Runtime::Runtime() : persistent_(std::make_unique<Scene>(*this, "Persistent", -1)) {
    // This scene never passes through StartScene, so it is marked as started here.
    persistent_->started_ = true;
}

Runtime::~Runtime() {
    // The worker builds into a scene that refers to this runtime, so it has to finish before
    // anything is taken apart.
    if (pendingAsync_ && pendingAsync_->worker_.joinable()) pendingAsync_->worker_.join();
    if (active_) DestroyScene(std::move(active_));
    // In place: hooks of the persistent scene may still reach it while it goes.
    UnloadScene(*persistent_);
    persistent_.reset();
    for (auto& s : sequences_)
        if (s.handle) s.handle.destroy();
    sequences_.clear();
    calls_.clear();
    // Services go after the scenes, so removal hooks can still use them, and in reverse order, so
    // one that relies on an earlier one goes first.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_[*it].reset();
}

// ---------------------------------------------------------------- frame loop

void Runtime::Step(float realDt) {
    realDt = std::max(realDt, 0.f);
    if (seam_) seam_->BeforeStep(realDt);
    inStep_ = true;
    // With a time scale of 0, game time and physics stand still while frame hooks and waits on
    // real time go on.
    const float gameDt = realDt * clock_.timeScale;
    clock_.frame++;
    clock_.realDeltaTime = realDt;
    clock_.realTime += realDt;
    clock_.deltaTime = gameDt;
    clock_.gameTime += gameDt;

    DrainPosted();
    RunSystems(Phase::Input);

    physicsAccumulator_ += gameDt;
    // A game delta worth two and a half steps runs two and keeps the half for the next frame. The
    // tolerance counts a sum that rounding left just short of a whole step as one, so the
    // remainder may end a hair below zero.
    while (physicsAccumulator_ + kTimeEpsilon >= kPhysicsStep) {
        physicsAccumulator_ -= kPhysicsStep;
        clock_.physicsSteps++;
        // Physics comes before the start queue, so a component started in this frame has its first
        // physics step in the next frame at the earliest.
        physicsList_.Call([](const Component& c) { return c.live_ && c.started_; });
        RunSystems(Phase::PhysicsStep);
    }

    // By index, since OnStart may spawn: components queued meanwhile are started by this same
    // loop.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].Get();
        // One that is not live is passed over but keeps its place in the queue, and starts in the
        // first frame that finds it live.
        if (!c || c->started_ || !c->live_) continue;
        c->started_ = true;
        c->OnStart();
    }
    std::erase_if(startQueue_, [](const Ref<Component>& r) { return !r || r->started_; });

    // One created meanwhile (a spawn) has its first frame in the next one.
    frameList_.Call([](const Component& c) { return c.live_ && c.started_; });

    ResumeSequences();
    RunScheduledCalls();

    RunSystems(Phase::Animation);
    RunSystems(Phase::Navigation);
    RunSystems(Phase::Late);

    ApplyRemovals();
    ApplySceneLoad();
    inStep_ = false;
}

void Runtime::SeedRandom(uint32_t seed) {
    random_.seed(seed);
    if (seam_) seam_->Reseeded(seed);
}

size_t Runtime::FrameHookCount() const {
    return frameList_.Count();
}

void Runtime::SetTimeScale(float scale) {
    // A negative scale counts as 0, so game time never runs backwards.
    clock_.timeScale = std::max(scale, 0.f);
}

void Runtime::AddSystem(Phase phase, std::function<void()> system) {
    systems_[static_cast<int>(phase)].push_back(std::move(system));
}

void Runtime::RunSystems(Phase phase) {
    // By index: a system may create a service that adds a system to this same phase.
    auto& list = systems_[static_cast<int>(phase)];
    for (size_t i = 0; i < list.size(); ++i) {
        // A copy, since the running system may grow the list and so move the stored function
        // during its own call.
        auto system = list[i];
        system();
    }
}

void Runtime::Post(std::function<void()> fn) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

size_t Runtime::DrainPosted() {
    std::vector<std::function<void()>> batch;
    {
        // The batch is taken under the lock and run without it, so a posted function may itself
        // post; what it adds waits for the next drain.
        std::lock_guard lock(postedMutex_);
        batch.swap(posted_);
    }
    for (auto& fn : batch) fn();
    return batch.size();
}

// ---------------------------------------------------------------- lifecycle

void Runtime::CreateComponent(Component& c) {
    // Set before OnCreate, so that a sequence begun there passes the check in AdoptSequence.
    c.created_ = true;
    // The component joins its hook lists once and stays until ForgetComponent. The visits skip it
    // while it is not live or not started, so switching it off and on does not change its place in
    // the order.
    if (c.hooks_->frame) frameList_.Join(c, c.hooks_->frame);
    if (c.hooks_->physics) physicsList_.Join(c, c.hooks_->physics);
    startQueue_.emplace_back(&c);
    c.OnCreate();
}

void Runtime::ActivateComponent(Component& c) {
    // Set before the hook, so if OnActivate disables its own component, ComponentEnabledChanged
    // finds it live and deactivates it again.
    c.live_ = true;
    c.OnActivate();
}

void Runtime::DeactivateComponent(Component& c) {
    // Cleared before the hook, so a disable from inside OnDeactivate does not run the hook a
    // second time.
    c.live_ = false;
    c.OnDeactivate();
}

void Runtime::ComponentEnabledChanged(Component& c) {
    // Before creation or under an inactive object the flag alone changes; ActivateTree reads it
    // when the object comes up.
    if (!c.created_ || c.removing_ || !c.object_->Running() || !c.object_->ActiveInHierarchy())
        return;
    if (c.enabled_ && !c.live_)
        ActivateComponent(c);
    else if (!c.enabled_ && c.live_)
        DeactivateComponent(c);
}

namespace {
// The index after `at` in a walk whose hooks may move the visited object elsewhere (kept
// across loads, re-parented): then the next sibling has slid into its place.
size_t NextIndex(const std::vector<std::unique_ptr<SceneObject>>& list, size_t at,
                 const SceneObject* visited) {
    // With A, B, C in the list and A visited at 0, a hook that moves A away leaves B at 0, so the
    // walk stays at 0. If A is still there it goes on to 1.
    return at < list.size() && list[at].get() == visited ? at + 1 : at;
}
}  // namespace

void Runtime::ActivateTree(SceneObject& object) {
    // Indexes, not iterators: a hook may add components or children while we walk.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        // Checked again for each component, since a hook may switch the object off or remove it
        // midway. Components not reached stay uncreated, and TearDown then gives them no OnRemove.
        if (!object.ActiveInHierarchy() || object.removing_) return;
        Component& c = *object.components_[i];
        if (c.removing_) continue;
        // A disabled component is created too; only its OnActivate waits until it is enabled.
        if (!c.created_) CreateComponent(c);
        if (c.enabled_ && !c.live_ && object.ActiveInHierarchy()) ActivateComponent(c);
    }
    for (size_t i = 0; i < object.children_.size();) {
        if (!object.ActiveInHierarchy()) return;
        SceneObject* child = object.children_[i].get();
        if (child->activeSelf_ && !child->removing_) ActivateTree(*child);
        i = NextIndex(object.children_, i, child);
    }
}

void Runtime::DeactivateTree(SceneObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Done for disabled components as well, because DeactivateComponent by itself leaves
        // sequences running. They are ended, not paused: activating the object again does not
        // bring them back.
        StopSequences(c);
        if (c.live_) DeactivateComponent(c);
    }
    for (size_t i = 0; i < object.children_.size();) {
        SceneObject* child = object.children_[i].get();
        if (child->activeSelf_) DeactivateTree(*child);
        i = NextIndex(object.children_, i, child);
    }
}

// ---------------------------------------------------------------- removal

void Runtime::RequestRemoval(SceneObject& object) {
    // Kept as a handle, so a second request for an object already destroyed simply reads as empty
    // in ApplyRemovals.
    pendingObjectRemovals_.emplace_back(&object);
}

void Runtime::RequestRemoval(Component& component) {
    pendingComponentRemovals_.emplace_back(&component);
}

void Runtime::ForgetComponent(Component& c) {
    c.removing_ = true;
    // The hook lists hold plain pointers, so a component must leave both before its memory is
    // freed.
    frameList_.Leave(c);
    physicsList_.Leave(c);
    StopSequences(c);
}

void Runtime::MarkRemoving(SceneObject& object) {
    object.removing_ = true;
    // With the whole subtree marked up front, ActivateTree will not bring any of it up again while
    // the removal hooks run.
    for (auto& child : object.children_) MarkRemoving(*child);
}

void Runtime::TearDown(SceneObject& object) {
    // Indexes, not iterators: OnRemove may add children or components while we walk. What
    // a hook adds to an object on its way out goes with it, hooks and all.
    if (!object.removing_) {
        // Reached for an object a hook added after the marking; RemoveNow and UnloadScene
        // deactivate and mark the others before they call this.
        if (object.Running() && object.ActiveInHierarchy()) DeactivateTree(object);
        MarkRemoving(object);
    }
    size_t child = 0;
    size_t component = 0;
    // Children are torn down before their parent's components. Both indexes keep their values from
    // one round to the next, so a later round handles only what the hooks have added.
    do {
        while (child < object.children_.size()) {
            SceneObject* next = object.children_[child].get();
            TearDown(*next);
            child = NextIndex(object.children_, child, next);
        }
        for (; component < object.components_.size(); ++component) {
            Component& c = *object.components_[component];
            if (c.removing_) continue;
            const bool created = c.created_;
            ForgetComponent(c);
            // OnRemove pairs with OnCreate: a component that was never created goes without a
            // call.
            if (created) c.OnRemove();
        }
    } while (child < object.children_.size());  // children its own hooks added
}

void Runtime::RemoveNow(SceneObject& object) {
    if (object.Running() && object.ActiveInHierarchy()) DeactivateTree(object);
    MarkRemoving(object);
    TearDown(object);
    // Looked up only after the teardown, since a hook may have moved the object to another parent
    // or scene meanwhile.
    auto& siblings = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &object; });
    if (it != siblings.end()) siblings.erase(it);  // destroys the subtree; handles read empty
}

void Runtime::ApplyRemovals() {
    // OnRemove may ask for more removals; they happen in this same pass.
    while (!pendingObjectRemovals_.empty() || !pendingComponentRemovals_.empty()) {
        // Taken out as a batch, because OnRemove may add to the pending list during the loop.
        // Anything added sends the outer loop round again.
        auto components = std::move(pendingComponentRemovals_);
        pendingComponentRemovals_.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c || c->removing_) continue;
            if (c->live_) DeactivateComponent(*c);
            const bool created = c->created_;
            ForgetComponent(*c);
            if (created) c->OnRemove();
            auto& list = c->object_->components_;
            std::erase_if(list, [c](auto& p) { return p.get() == c; });
        }
        auto objects = std::move(pendingObjectRemovals_);
        pendingObjectRemovals_.clear();
        for (auto& ref : objects) {
            SceneObject* o = ref.Get();
            if (o && !o->removing_) RemoveNow(*o);
        }
    }
    // Step gets here after ResumeSequences has returned, so a coroutine that stopped itself while
    // running is suspended or finished by now and its frame can be freed.
    std::erase_if(sequences_, [](RunningSequence& s) {
        if (s.owner) return false;
        if (s.handle) s.handle.destroy();
        return true;
    });
}

void Runtime::DestroyScene(std::unique_ptr<Scene> scene) {
    // The scene was moved into this call, so the caller's pointer is already empty: while the
    // hooks run, LoadedScenes and the searches built on it no longer list an active scene being
    // destroyed.
    UnloadScene(*scene);
    scene.reset();
}

void Runtime::UnloadScene(Scene& unloading) {
    Scene* scene = &unloading;
    // Every hook of the whole scene runs before anything of it is freed. Hooks may keep an
    // object across loads or spawn new ones (which join this scene, see Spawn), so the roots
    // are walked by handle, and again while a pass found new ones.
    scene->unloading_ = true;
    unloading_ = scene;
    // Gives null for a root that a hook has since destroyed, moved to another scene or had torn
    // down.
    auto ours = [&](const Ref<SceneObject>& r) {
        SceneObject* o = r.Get();
        return o && o->scene_ == scene && !o->removing_ ? o : nullptr;
    };
    for (;;) {
        std::vector<Ref<SceneObject>> roots;
        for (auto& root : scene->roots_)
            if (!root->removing_) roots.emplace_back(root.get());
        // Roots torn down stay in the list but are marked, so they drop out of the next pass and
        // the loop ends once no unmarked root is left.
        if (roots.empty()) break;
        // All roots of the pass are deactivated before the first is torn down, so an OnDeactivate
        // hook can still reach components of the other roots before their OnRemove.
        for (auto& r : roots)
            if (SceneObject* o = ours(r); o && o->Running() && o->ActiveInHierarchy())
                DeactivateTree(*o);
        for (auto& r : roots) {
            if (SceneObject* o = ours(r)) {
                MarkRemoving(*o);
                TearDown(*o);
            }
        }
    }
    unloading_ = nullptr;
}

// ---------------------------------------------------------------- scenes

void Runtime::AddScene(std::string name, SceneBuilder builder) {
    buildList_.emplace_back(std::move(name), std::move(builder));
}

int Runtime::SceneIndex(std::string_view name) const {
    // A name in the build list wins over a second name spelled the same, and of two equal scene
    // names the first added wins.
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].first == name) return static_cast<int>(i);
    if (auto it = sceneAliases_.find(name); it != sceneAliases_.end()) return it->second;
    return -1;
}

void Runtime::AddSceneName(std::string alias, std::string_view sceneName) {
    // The second name is stored as an index, so its scene must have been added before. An existing
    // second name works as the target too.
    const int index = SceneIndex(sceneName);
    if (index < 0) {
        LogError("scene \"" + std::string(sceneName) + "\" is not in the build; no second name \"" +
                 alias + "\"");
        return;
    }
    sceneAliases_[std::move(alias)] = index;
}

const std::string& Runtime::SceneName(int index) const {
    // An index outside the list, negative ones included, throws std::out_of_range.
    return buildList_.at(index).first;
}

void Runtime::LoadScene(std::string_view name) {
    const int index = SceneIndex(name);
    if (index < 0) {
        LogError("scene \"" + std::string(name) +
                 "\" is not in the build; staying in the current scene");
        return;
    }
    // Each request overwrites the one before, so the last one made before ApplySceneLoad decides.
    pendingLoad_ = {PendingLoad::Kind::Name, index};
}

void Runtime::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        LogError("scene index " + std::to_string(buildIndex) +
                 " is not in the build; staying in the current scene");
        return;
    }
    pendingLoad_ = {PendingLoad::Kind::Name, buildIndex};
}

void Runtime::ReloadScene() {
    if (!active_) return;
    LoadScene(active_->buildIndex_);
}

std::shared_ptr<AsyncLoad> Runtime::LoadSceneAsync(std::string_view name) {
    auto load = std::make_shared<AsyncLoad>();
    const int index = SceneIndex(name);
    if (index < 0) {
        LogError("scene \"" + std::string(name) +
                 "\" is not in the build; staying in the current scene");
        return load;  // never completes
    }
    if (pendingAsync_) {
        LogError("an asynchronous load is already running; \"" + std::string(name) + "\" ignored");
        return load;
    }
    load->scene_ = std::make_shared<Scene>(*this, buildList_[index].first, index);
    // The worker gets its own copy of the builder and never touches the build list, which the main
    // thread may extend meanwhile.
    SceneBuilder builder = buildList_[index].second;
    // Between frames, the frame "of the request" is the coming one.
    load->requestFrame_ = clock_.frame + (inStep_ ? 0 : 1);
    // A bare pointer is enough: pendingAsync_ holds the load until its worker has been joined,
    // even if the caller drops its share.
    AsyncLoad* raw = load.get();
    load->worker_ = std::thread([raw, builder = std::move(builder)] {
        builder(*raw->scene_);
        raw->scene_->ReportProgress(1.f);
        // Stored last, because ApplySceneLoad takes the scene's contents as soon as it reads true.
        raw->built_.store(true);
    });
    pendingAsync_ = load;
    return load;
}

std::unique_ptr<Scene> Runtime::BuildScene(int index) {
    auto scene = std::make_unique<Scene>(*this, buildList_[index].first, index);
    buildList_[index].second(*scene);
    return scene;
}

bool Runtime::LoadSceneNow(std::string_view name) {
    const int index = SceneIndex(name);
    if (index < 0) {
        LogError("scene \"" + std::string(name) +
                 "\" is not in the build; staying in the current scene");
        return false;
    }
    // The new scene is built in full before the old one is unloaded, so both are in memory for a
    // while. The swap does not wait for the end of the frame: the old scene's objects are gone
    // when this returns.
    ReplaceScene(BuildScene(index));
    return true;
}

bool Runtime::ReplaceScene(std::unique_ptr<Scene> next) {
    if (active_) DestroyScene(std::move(active_));
    active_ = std::move(next);
    // A scene starts its physics steps afresh: what the old one left of a step does not
    // shift the new one's, so a scene plays the same whatever ran before it.
    physicsAccumulator_ = 0;
    // By index: a hook may add another.
    for (size_t i = 0; i < sceneChangeHooks_.size(); ++i) {
        // Runs with the new scene already in active_, but before StartScene brings its objects up.
        // It is a copy because the hook may grow the list that holds it.
        auto hook = sceneChangeHooks_[i];
        hook();
    }
    StartScene(*active_);
    return true;
}

void Runtime::StartScene(Scene& scene) {
    // Registered before any root comes up, since a hook may spawn from these templates at once. A
    // template of the same name is replaced.
    for (auto& [name, builder] : scene.templates_) templates_[name] = builder;
    scene.started_ = true;
    // A root spawned by a hook during this walk may already have been activated by Spawn when the
    // walk reaches it; created_ and live_ then keep its hooks from running twice.
    for (size_t i = 0; i < scene.roots_.size();) {
        SceneObject* root = scene.roots_[i].get();
        if (root->activeSelf_ && !root->removing_) ActivateTree(*root);
        i = NextIndex(scene.roots_, i, root);
    }
}

void Runtime::ApplySceneLoad() {
    if (pendingLoad_.kind == PendingLoad::Kind::Name) {
        const int index = pendingLoad_.index;
        // Cleared before the switch, so a load asked for by a hook of the new scene is kept for
        // the next frame.
        pendingLoad_ = {};
        ReplaceScene(BuildScene(index));
    }
    // An answer from the seam decides: false waits, true blocks until the worker is done. Without
    // one the deterministic rule applies if it is on, and otherwise the load completes in the
    // first frame that finds it built.
    if (const std::optional<bool> now =
            pendingAsync_ && seam_ ? seam_->CompleteLoadNow() : std::nullopt) {
        if (!*now) return;
        pendingAsync_->worker_.join();
    } else if (pendingAsync_ && deterministicLoads_) {
        // Same frames on every machine: never before, always at, the frame after the request.
        if (clock_.frame <= pendingAsync_->requestFrame_) return;
        // A load asked for during frame 10 goes live at the end of frame 11; if the build takes
        // longer, this join holds that frame up.
        pendingAsync_->worker_.join();
    }
    if (pendingAsync_ && pendingAsync_->built_.load()) {
        // Taken out of the member first, so a hook run by the switch can already start another
        // asynchronous load.
        auto load = std::move(pendingAsync_);
        if (load->worker_.joinable()) load->worker_.join();
        // The runtime takes the scene over from the load operation.
        auto scene = std::make_unique<Scene>(*this, load->scene_->name_, load->scene_->buildIndex_);
        std::swap(scene->roots_, load->scene_->roots_);
        std::swap(scene->templates_, load->scene_->templates_);
        // The objects still point at the load's own scene, so they are pointed at the new one
        // before any hook runs.
        for (auto& root : scene->roots_) root->SetSceneRecursive(scene.get());
        ReplaceScene(std::move(scene));
        // Set after the switch, so a progress of 1 means the new scene's roots have been
        // activated.
        load->done_.store(true);
        if (seam_) seam_->LoadCompleted();
    }
}

std::vector<Scene*> Runtime::LoadedScenes() const {
    std::vector<Scene*> scenes;
    // The active scene comes first, so searches for a single object prefer it to the persistent
    // scene.
    if (active_) scenes.push_back(active_.get());
    scenes.push_back(persistent_.get());
    return scenes;
}

// ---------------------------------------------------------------- finding

namespace {

SceneObject* FindTagIn(SceneObject& o, std::string_view tag) {
    // An inactive object hides its whole subtree. The search goes depth first, a parent before its
    // children.
    if (!o.ActiveSelf()) return nullptr;
    if (o.tag == tag) return &o;
    for (const auto& child : o.Children())
        if (SceneObject* found = FindTagIn(*child, tag)) return found;
    return nullptr;
}

void FindAllTagIn(SceneObject& o, std::string_view tag, std::vector<SceneObject*>& out) {
    if (!o.ActiveSelf()) return;
    if (o.tag == tag) out.push_back(&o);
    for (const auto& child : o.Children()) FindAllTagIn(*child, tag, out);
}

SceneObject* WalkPath(SceneObject& o, std::string_view rest, bool activeOnly) {
    // Every part has matched. A trailing slash changes nothing: "Door/" leaves an empty rest after
    // "Door" and finds the door itself.
    if (rest.empty()) return &o;
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    const std::string_view tail =
        slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    for (const auto& child : o.Children()) {
        if (child->name != part || (activeOnly && !child->ActiveSelf())) continue;
        // Siblings may share a name: for "Door/Lock" with two doors, the first without a lock, the
        // search goes on to the second.
        if (SceneObject* found = WalkPath(*child, tail, activeOnly)) return found;
    }
    return nullptr;
}

SceneObject* FindPathIn(const std::vector<Scene*>& scenes, std::string_view path, bool activeOnly) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view tail =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Scene* scene : scenes)
        for (const auto& root : scene->Roots()) {
            if (root->name != first || (activeOnly && !root->ActiveSelf())) continue;
            if (SceneObject* found = WalkPath(*root, tail, activeOnly)) return found;
        }
    return nullptr;
}

}  // namespace

SceneObject* Runtime::FindByTag(std::string_view tag) const {
    for (Scene* scene : LoadedScenes())
        for (const auto& root : scene->Roots())
            if (SceneObject* found = FindTagIn(*root, tag)) return found;
    return nullptr;
}

std::vector<SceneObject*> Runtime::FindAllByTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (Scene* scene : LoadedScenes())
        for (const auto& root : scene->Roots()) FindAllTagIn(*root, tag, out);
    return out;
}

SceneObject* Runtime::Find(std::string_view path) const {
    return FindPathIn(LoadedScenes(), path, true);
}

SceneObject* Runtime::FindIncludingInactive(std::string_view path) const {
    return FindPathIn(LoadedScenes(), path, false);
}

// ---------------------------------------------------------------- templates

void Runtime::DefineTemplate(std::string name, TemplateBuilder builder) {
    templates_[std::move(name)] = std::move(builder);
}

bool Runtime::HasTemplate(std::string_view name) const {
    return templates_.contains(name);
}

SceneObject* Runtime::Spawn(std::string_view name, const glm::vec3& position,
                            const glm::quat& rotation, SceneObject* parent) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        LogError("no template named \"" + std::string(name) + "\"");
        return nullptr;
    }
    // Built detached, so no hook runs before the whole hierarchy stands.
    auto root = std::unique_ptr<SceneObject>(new SceneObject(*this, nullptr, std::string(name)));
    it->second(*root);
    SceneObject& object = *root;
    // While a scene unloads, what its hooks spawn is part of it and goes with it (the active
    // scene is already detached then, and during shutdown so is the persistent one).
    Scene* scene = parent       ? parent->scene_
                   : unloading_ ? unloading_
                   : active_    ? active_.get()
                                : persistent_.get();
    object.parent_ = parent;
    object.ParentChanged();
    (parent ? parent->children_ : scene->roots_).push_back(std::move(root));
    object.SetSceneRecursive(scene);
    object.SetPosition(position);
    object.SetRotation(rotation);
    // The object has its parent, scene and place by now, so its creation hooks see all three.
    // Under an inactive parent no hook runs yet.
    if (object.Running() && object.ActiveInHierarchy()) ActivateTree(object);
    return &object;
}

// ---------------------------------------------------------------- messages

void Runtime::Broadcast(std::string_view operation, const Value& arg) {
    // Receivers are gathered first and called afterwards, since a call may spawn or remove objects
    // and disturb the walk. The handles skip any destroyed by an earlier receiver, and objects
    // spawned meanwhile get no call.
    std::vector<Ref<Component>> receivers;
    std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
        if (!o.ActiveSelf()) return;
        for (const auto& c : o.Components())
            if (c->live_ && c->Info().FindOperation(operation)) receivers.emplace_back(c.get());
        for (const auto& child : o.Children()) collect(*child);
    };
    for (Scene* scene : LoadedScenes())
        for (const auto& root : scene->Roots()) collect(*root);
    for (auto& r : receivers)
        if (Component* c = r.Get()) c->Info().Invoke(*c, operation, arg);
}

// ---------------------------------------------------------------- sequences and calls

SequenceId Runtime::AdoptSequence(Component& owner, Sequence sequence) {
    Sequence::Handle handle = sequence.Release();
    if (!handle) return 0;
    // From OnCreate too: the object is active in the hierarchy then, only not yet marked live.
    const bool running =
        owner.live_ || (owner.created_ && owner.enabled_ && !owner.removing_ &&
                        owner.object_->Running() && owner.object_->ActiveInHierarchy());
    if (!running) {
        LogError(owner.Info().Name() + ": a timed sequence cannot start on an inactive object");
        // Release gave the coroutine up to this function, so a refused one has to be destroyed by
        // hand.
        handle.destroy();
        return 0;
    }
    handle.promise().runtime = this;
    const SequenceId id = nextSequenceId_++;
    // Listed before it first runs, so StopSequences finds it even when called from inside that
    // run.
    sequences_.push_back({id, Ref<Component>(&owner), handle});
    // Runs at once up to its first wait.
    handle.resume();
    if (handle.done()) {
        // Looked up by id, since the resumed code may have added sequences and moved the entries.
        // The entry only loses its owner here; a later sweep frees the frame.
        for (auto& s : sequences_)
            if (s.id == id) s.owner.Reset();
    }
    return id;
}

void Runtime::StopSequences(const Component& owner) {
    // Only forgotten here: the coroutine may be the one running now, so its frame is freed
    // at the next sweep.
    for (auto& s : sequences_)
        if (s.owner == &owner) s.owner.Reset();
}

bool Runtime::Ready(const WaitCondition& wait) const {
    switch (wait.kind) {
        case WaitCondition::Kind::None:
            return true;
        case WaitCondition::Kind::GameTime:
            return clock_.gameTime + kTimeEpsilon >= wait.until;
        case WaitCondition::Kind::RealTime:
            return clock_.realTime + kTimeEpsilon >= wait.until;
        case WaitCondition::Kind::Until:
            // A wait without a predicate never becomes ready.
            return wait.predicate && wait.predicate();
        case WaitCondition::Kind::NextFrame:
            // A wait that holds frame 10 is ready from frame 11 on.
            return clock_.frame > wait.frame;
    }
    return true;
}

void Runtime::ResumeSequences() {
    for (size_t i = 0; i < sequences_.size(); ++i) {
        if (!sequences_[i].owner || !sequences_[i].handle) continue;
        // Copied out, since the resumed code may start sequences and make the vector move. Those
        // are appended and met later in this same pass, where they go on if their wait is already
        // over.
        Sequence::Handle handle = sequences_[i].handle;
        if (!Ready(handle.promise().wait)) continue;
        handle.resume();
        // Entries are erased only after the loop, so the index still names the same sequence.
        if (handle.done()) sequences_[i].owner.Reset();
    }
    std::erase_if(sequences_, [](RunningSequence& s) {
        if (s.owner) return false;
        if (s.handle) s.handle.destroy();
        return true;
    });
}

void Runtime::RunScheduledCalls() {
    // Calls scheduled while these run wait for the next frame at the earliest.
    const uint64_t limit = nextCallOrder_;
    // Stops at the first call not yet due, which relies on calls_ being ordered by due time.
    for (auto it = calls_.begin();
         it != calls_.end() && it->due <= clock_.gameTime + kTimeEpsilon;) {
        // If the limit is 7, a call with no delay scheduled by one of these gets order 7 or higher
        // and is stepped over, though it is already due.
        if (it->order >= limit) {
            ++it;
            continue;
        }
        // Copied and erased before it runs, so starting over cannot meet it again.
        ScheduledCall call = *it;
        calls_.erase(it);
        if (Component* target = call.target.Get()) target->Info().Invoke(*target, call.operation);
        // The operation may have changed the list and left the iterator invalid, so the walk
        // starts over from the front.
        it = calls_.begin();
    }
}

}  // namespace engine
