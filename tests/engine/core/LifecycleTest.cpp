#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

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
        Engine().FindIncludingInactive(target)->SetActive(true);
        gEvents.push_back("activator.done");
    }
};

Recorder& AddRecorder(SceneObject& o, std::string label) {
    auto& r = o.Add<Recorder>();
    r.label = std::move(label);
    return r;
}

class Lifecycle : public testing_support::SceneFixture {
  protected:
    Lifecycle() { gEvents.clear(); }
};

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
    EXPECT_NE(runtime.Find("KeptChild"), nullptr);
}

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
    gEvents.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    child->SetEnabled(false);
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
    parent->Remove();
    EXPECT_TRUE(handle);
    EXPECT_NE(runtime.Find("P/C"), nullptr);
    gEvents.clear();
    Frames(1);
    std::vector<std::string> expected{"p.start",      "c.start",      "p.frame",  "c.frame",
                                      "p.deactivate", "c.deactivate", "c.remove", "p.remove"};
    EXPECT_EQ(gEvents, expected);
    EXPECT_FALSE(handle);
    EXPECT_THROW(handle->SetActive(true), EmptyHandle);
    EXPECT_EQ(runtime.Find("P"), nullptr);
}

}  // namespace
