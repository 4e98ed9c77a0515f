/*
 * Pins down the order in which components get their hooks as objects are created, switched,
 * removed and unloaded. Recorder components append label and hook name to one global list, and
 * tests compare that list, or the part of it for one label, with the exact sequence expected.
 * Other small components change the scene from inside a hook, which is where walking the object
 * tree is most fragile. The list is shared by all tests, so each one has to start from an empty
 * one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Global because components are made by the engine and have no link to the test. Hooks run in
// turn, so the order of entries is the order of calls.
std::vector<std::string> gEvents;

// Records every hook with its object's name.
class Recorder : public Component {
  public:
    std::string label;
    void OnCreate() override { gEvents.push_back(label + ".create"); }
    void OnActivate() override { gEvents.push_back(label + ".activate"); }
    void OnDeactivate() override { gEvents.push_back(label + ".deactivate"); }
    void OnStart() override { gEvents.push_back(label + ".start"); }
    void OnFrame() override { gEvents.push_back(label + ".frame"); }
    void OnRemove() override { gEvents.push_back(label + ".remove"); }
};

// Activates another object from inside its own creation, as the level controller does.
class Activator : public Component {
  public:
    std::string target;
    void OnCreate() override {
        gEvents.push_back("activator.create");
        // The target is still inactive, so the lookup has to be the one that includes inactive
        // objects.
        Engine().FindIncludingInactive(target)->SetActive(true);
        gEvents.push_back("activator.done");
    }
};

// The label is set after Add returns. That is early enough inside a Load callback or a template,
// because hooks run only once those have finished building; otherwise the first event would have
// no label.
Recorder& AddRecorder(SceneObject& o, std::string label) {
    auto& r = o.Add<Recorder>();
    r.label = std::move(label);
    return r;
}

class Lifecycle : public testing_support::SceneFixture {
  protected:
    // Runs before the test body, and so before any Load adds events.
    Lifecycle() { gEvents.clear(); }
};

// Components are taken one at a time, so Recorder a is created and activated before the Activator
// beside it is created. Hero starts inactive and gets its hooks within the SetActive call, between
// activator.create and activator.done. It is not created a second time when the walk comes to
// Heroes.
TEST_F(Lifecycle, CreationFollowsSceneOrderAndActivationInsideCreationIsImmediate) {
    Load([](Scene& s) {
        SceneObject& a = s.CreateObject("A");
        AddRecorder(a, "a");
        a.Add<Activator>().target = "Heroes/Hero";
        SceneObject& heroes = s.CreateObject("Heroes");
        SceneObject& hero = heroes.AddChild("Hero");
        hero.SetActive(false);
        AddRecorder(hero, "hero");
        AddRecorder(s.CreateObject("Hud"), "hud");
    });
    std::vector<std::string> expected{"a.create",    "a.activate",    "activator.create",
                                      "hero.create", "hero.activate", "activator.done",
                                      "hud.create",  "hud.activate"};
    EXPECT_EQ(gEvents, expected);
}

// Keeps itself across loads from its creation, as the run-long services do.
class KeepSelf : public Component {
  public:
    void OnCreate() override { Object().KeepAcrossLoads(); }
};

// Keeping an object takes it out of the list being walked, which moves the next one into its
// place. A walk that simply stepped on would miss Next among the roots, or Sibling among the
// children.
TEST_F(Lifecycle, AnObjectKeptDuringTheStartDoesNotSkipTheNextOne) {
    Load([](Scene& s) {
        s.CreateObject("Kept").Add<KeepSelf>();
        AddRecorder(s.CreateObject("Next"), "next");
        auto& parent = s.CreateObject("Parent");
        parent.AddChild("KeptChild").Add<KeepSelf>();
        AddRecorder(parent.AddChild("Sibling"), "sibling");
    });
    EXPECT_EQ(gEvents, (std::vector<std::string>{"next.create", "next.activate", "sibling.create",
                                                 "sibling.activate"}));
    EXPECT_NE(runtime.Find("Kept"), nullptr);
    // Found by its bare name, without Parent/ in front: being kept has made the child a root.
    EXPECT_NE(runtime.Find("KeptChild"), nullptr);
}

// An object that has never been active gets no hooks at all, not even OnCreate.
TEST_F(Lifecycle, StartOnceBeforeFirstFrameAndInactiveObjectsNeverRun) {
    SceneObject* off = nullptr;
    Load([&](Scene& s) {
        AddRecorder(s.CreateObject("On"), "on");
        off = &s.CreateObject("Off");
        off->SetActive(false);
        AddRecorder(*off, "off");
    });
    Frames(2);
    std::vector<std::string> expected{"on.create", "on.activate", "on.start", "on.frame",
                                      "on.frame"};
    EXPECT_EQ(gEvents, expected);
}

TEST_F(Lifecycle, ActivateAndDeactivatePairWithHierarchyAndEnabledFlag) {
    SceneObject* parent = nullptr;
    Recorder* child = nullptr;
    Load([&](Scene& s) {
        parent = &s.CreateObject("P");
        child = &AddRecorder(parent->AddChild("C"), "c");
    });
    // Drops the events of the load, so that only the switches below are compared.
    gEvents.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    child->SetEnabled(false);
    // Already disabled, so this adds no event. Nor do the next two lines, since a disabled
    // component does not follow its parent. The four events come from the first pair of parent
    // switches, the first disabling and the last enabling.
    child->SetEnabled(false);
    parent->SetActive(false);
    parent->SetActive(true);
    child->SetEnabled(true);
    std::vector<std::string> expected{"c.deactivate", "c.activate", "c.deactivate", "c.activate"};
    EXPECT_EQ(gEvents, expected);
}

TEST_F(Lifecycle, RemovalTakesEffectAtEndOfFrameChildrenFirst) {
    SceneObject* parent = nullptr;
    Load([&](Scene& s) {
        parent = &s.CreateObject("P");
        AddRecorder(*parent, "p");
        AddRecorder(parent->AddChild("C"), "c");
    });
    Ref<SceneObject> handle(parent);
    // Called before the first frame has run. The objects still get their start and that whole
    // frame, and stay findable until its end. Deactivation then goes from parent to child, but
    // removal from child to parent, so a parent's OnRemove runs after its children's.
    parent->Remove();
    EXPECT_TRUE(handle);
    EXPECT_NE(runtime.Find("P/C"), nullptr);
    gEvents.clear();
    Frames(1);
    std::vector<std::string> expected{"p.start",      "c.start",      "p.frame",  "c.frame",
                                      "p.deactivate", "c.deactivate", "c.remove", "p.remove"};
    EXPECT_EQ(gEvents, expected);
    EXPECT_FALSE(handle);
    // Using an empty handle throws instead of reaching freed memory.
    EXPECT_THROW(handle->SetActive(true), EmptyHandle);
    EXPECT_EQ(runtime.Find("P"), nullptr);

    // What is made next may take the places in the handle table that the removed ones held:
    // the old handle stays empty.
    runtime.DefineTemplate("Next", [](SceneObject& root) { root.AddChild("Child"); });
    std::vector<Ref<SceneObject>> next;
    for (int i = 0; i < 4; ++i) next.emplace_back(runtime.Spawn("Next", {}, glm::quat(1, 0, 0, 0)));
    EXPECT_FALSE(handle);
    for (const auto& n : next) EXPECT_TRUE(n);
}

// Hooks that change the tree while it is being taken down, as run-long objects and effects do.
class KeepOnDeactivate : public Component {
  public:
    // Moves the object to the persistent scene while its old scene is being walked for unloading.
    void OnDeactivate() override { Object().KeepAcrossLoads(); }
};
class SpawnOnRemove : public Component {
  public:
    bool asChild = false;
    int count = 1;
    void OnRemove() override {
        for (int i = 0; i < count; ++i)
            Engine().Spawn("Spark", {}, glm::quat(1, 0, 0, 0), asChild ? &Object() : nullptr);
    }
};

void DefineSpark(Runtime& rt) {
    rt.DefineTemplate("Spark", [](SceneObject& root) { AddRecorder(root, "spark"); });
}

// The dot is part of the prefix, so a label that only begins with the same letters does not match.
// Events keep their order.
std::vector<std::string> Matching(const std::string& label) {
    std::vector<std::string> out;
    for (const auto& e : gEvents)
        if (e.rfind(label + ".", 0) == 0) out.push_back(e);
    return out;
}

TEST_F(Lifecycle, AnUnloadWhoseHooksMoveAndSpawnObjectsTearsDownEveryoneOnceAndKeepsNoStray) {
    DefineSpark(runtime);
    runtime.AddScene("Next", [](Scene&) {});
    Load([](Scene& s) {
        s.CreateObject("Keeper").Add<KeepOnDeactivate>();
        AddRecorder(s.CreateObject("AfterKeeper"), "after");
        // Enough children spawned from one OnRemove that the child list must grow.
        auto& parent = s.CreateObject("Parent");
        auto& children = parent.Add<SpawnOnRemove>();
        children.asChild = true;
        // Nine children here and one spark from the root spawner make the ten counted below.
        children.count = 9;
        s.CreateObject("Root spawner").Add<SpawnOnRemove>();
    });
    gEvents.clear();
    runtime.LoadSceneNow("Next");

    // This object comes straight after the one that moves away, so it is the one a careless walk
    // would skip or visit twice.
    EXPECT_EQ(Matching("after"), (std::vector<std::string>{"after.deactivate", "after.remove"}));
    // Ten sparks made during the unload, each created and removed with the scene.
    const auto sparks = Matching("spark");
    EXPECT_EQ(std::count(sparks.begin(), sparks.end(), "spark.create"), 10);
    EXPECT_EQ(std::count(sparks.begin(), sparks.end(), "spark.remove"), 10);
    EXPECT_EQ(std::count(sparks.begin(), sparks.end(), "spark.deactivate"), 10);
    // The keeper moved on; nothing spawned during the unload did.
    ASSERT_EQ(runtime.PersistentScene().Roots().size(), 1u);
    EXPECT_EQ(runtime.PersistentScene().Roots()[0]->name, "Keeper");
    EXPECT_EQ(runtime.Find("Spark"), nullptr);
}

class KeepOnRemove : public Component {
  public:
    // Too late to be kept: by OnRemove the removal is under way, so the request is refused with a
    // logged error and the object goes.
    void OnRemove() override { Object().KeepAcrossLoads(); }
};

TEST_F(Lifecycle, AnObjectCannotBeKeptFromItsOwnRemovalAndItsSiblingsStillGo) {
    Load([](Scene& s) {
        auto& parent = s.CreateObject("Parent");
        parent.AddChild("Clinger").Add<KeepOnRemove>();
        AddRecorder(parent.AddChild("Sibling"), "sibling");
    });
    runtime.Find("Parent")->Remove();
    Frames(1);
    // Clinger comes before Sibling in the child list, so its refused request must not cut the
    // removal short.
    EXPECT_EQ(Matching("sibling").back(), "sibling.remove");
    EXPECT_TRUE(runtime.PersistentScene().Roots().empty());
    EXPECT_EQ(runtime.Find("Clinger"), nullptr);
    EXPECT_TRUE(
        log.Contains("error: Parent/Clinger is being removed and cannot be kept across loads"));
}

TEST(LifecycleShutdown, AnObjectSpawnedWhileTheRuntimeGoesIsTakenDownWithIt) {
    // A plain TEST has no fixture to empty the list, so it is done here.
    gEvents.clear();
    {
        // The inner block destroys the Runtime before the events are compared. Its destructor
        // triggers the OnRemove that spawns the spark, and the spark must still get all four
        // hooks, each once.
        Runtime rt;
        DefineSpark(rt);
        rt.AddScene("Only", [](Scene& s) { s.CreateObject("Spawner").Add<SpawnOnRemove>(); });
        rt.LoadSceneNow("Only");
        rt.Find("Spawner")->KeepAcrossLoads();  // goes last, with the persistent scene
    }
    EXPECT_EQ(gEvents, (std::vector<std::string>{"spark.create", "spark.activate",
                                                 "spark.deactivate", "spark.remove"}));
}

class NoFrame : public Component {};
class Ticks : public Component {
  public:
    int frames = 0;
    void OnFrame() override { frames++; }
};
// Declares no hook of its own, so it is visited only if the inherited one is noticed.
class InheritsTicks : public Ticks {};

TEST_F(Lifecycle, OnlyClassesWithAFrameHookOwnOrInheritedAreVisitedEveryFrame) {
    InheritsTicks* inherited = nullptr;
    Load([&](Scene& s) {
        auto& o = s.CreateObject("O");
        for (int i = 0; i < 3; ++i) o.Add<NoFrame>();
        o.Add<Ticks>();
        inherited = &o.Add<InheritsTicks>();
        AddRecorder(o, "r");  // defines OnFrame too
    });
    // Ticks, InheritsTicks and Recorder count; the three NoFrame components do not.
    EXPECT_EQ(runtime.FrameHookCount(), 3u);
    Frames(2);
    // Two frames, two calls: a component listed twice, once for its own class and once for its
    // base, would show 4.
    EXPECT_EQ(inherited->frames, 2);
    inherited->Remove();
    // The component leaves the list at the end of this frame, like a removed object.
    Frames(1);
    EXPECT_EQ(runtime.FrameHookCount(), 2u);
}

}  // namespace
