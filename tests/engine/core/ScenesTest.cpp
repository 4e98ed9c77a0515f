/*
 * Exercises the life of scenes in the runtime: registering, loading at once, at the end of a frame
 * or in the background, and then finding, messaging and spawning objects in them. Small components
 * write what happens to them into one shared list, and the tests compare that list with the exact
 * expected order. Load requests need a frame to take effect, so the number of frames run between a
 * request and its check is part of each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Shared by the components and the tests. It outlives each fixture, so the Scenes constructor
// empties it before a test starts.
std::vector<std::string> gLog;

// Leaves a labelled entry when it is told to pause and when it is removed, so a test can tell
// which object was reached and in what order.
class Marker : public Component {
  public:
    std::string label;
    static const ClassInfo& Class() {
        // Built once, on the first call. The Op entry ties the name to the method, which is how
        // Broadcast can reach it from a string.
        static const ClassInfo info = ClassInfo("Marker")
                                          .Op("OnPauseGame", &Marker::OnPauseGame)
                                          .Field("label", &Marker::label);
        return info;
    }
    const ClassInfo& Info() const override { return Class(); }
    void OnPauseGame() { gLog.push_back(label + " paused"); }
    void OnRemove() override { gLog.push_back(label + " removed"); }
};

// Asks for a load and keeps working in the same operation.
class Loader : public Component {
  public:
    std::string target;
    bool after = false;
    void OnFrame() override {
        // Makes the request a one-off: later frames do nothing.
        if (after) return;
        Engine().LoadScene(target);
        after = true;  // steps after the load call still run
        gLog.push_back("after load call");
    }
};

class Scenes : public testing_support::SceneFixture {
  protected:
    Scenes() {
        gLog.clear();
        // Registration order sets the build index: A is 0 and B is 1, which the tests that load by
        // index rely on.
        runtime.AddScene("A", [](Scene& s) {
            s.CreateObject("Loader").Add<Loader>().target = "B";
            auto& kept = s.CreateObject("Kept");
            kept.Add<Marker>().label = "kept";
            auto& plain = s.CreateObject("Plain");
            plain.Add<Marker>().label = "plain";
        });
        runtime.AddScene("B", [](Scene& s) { s.CreateObject("InB").Add<Marker>().label = "b"; });
    }
};

TEST_F(Scenes, LoadTakesEffectAtEndOfFrameAndKeptObjectsSurvive) {
    runtime.LoadSceneNow("A");
    // Has to be marked before the frame runs, because the Loader in A asks for B during that frame
    // and the swap comes at its end.
    runtime.Find("Kept")->KeepAcrossLoads();
    Frames(1);
    // The Loader's entry comes first, since the old scene is torn down only after its operation
    // has finished. The kept marker writes nothing because it is never removed.
    EXPECT_EQ(gLog, (std::vector<std::string>{"after load call", "plain removed"}));
    EXPECT_EQ(runtime.ActiveScene()->Name(), "B");
    EXPECT_NE(runtime.Find("Kept"), nullptr);
    EXPECT_NE(runtime.Find("InB"), nullptr);
    EXPECT_EQ(runtime.Find("Plain"), nullptr);
}

TEST_F(Scenes, UnknownSceneIsLoggedAndTheCurrentSceneStays) {
    runtime.LoadSceneNow("B");
    runtime.LoadScene("Nowhere");
    Frames(1);
    EXPECT_TRUE(
        log.Contains("error: scene \"Nowhere\" is not in the build; staying in the current scene"));
    EXPECT_EQ(runtime.ActiveScene()->Name(), "B");
    EXPECT_NE(runtime.Find("InB"), nullptr);
}

TEST_F(Scenes, ReloadBuildsAFreshCopyAndLoadByIndexUsesTheBuildList) {
    runtime.LoadSceneNow("B");
    // The Ref turns false once its object is gone, which shows that the InB found after the reload
    // is another object and not the old one.
    Ref<SceneObject> first(runtime.Find("InB"));
    runtime.ReloadScene();
    Frames(1);
    EXPECT_EQ(gLog, std::vector<std::string>{"b removed"});
    EXPECT_FALSE(first);
    EXPECT_NE(runtime.Find("InB"), nullptr);
    // B has index 1, so this asks for index 0, which is A. Only one frame may follow: in the next
    // one A's own Loader would ask for B.
    runtime.LoadScene(runtime.ActiveScene()->BuildIndex() - 1);
    Frames(1);
    EXPECT_EQ(runtime.ActiveScene()->Name(), "A");
}

TEST_F(Scenes, ASecondNameLoadsTheSameSceneUnderItsOwnName) {
    runtime.AddSceneName("B again", "B");
    runtime.AddSceneName("Ghost", "Nowhere");
    EXPECT_TRUE(
        log.Contains("error: scene \"Nowhere\" is not in the build; no second name \"Ghost\""));
    // A second name is an alias: it resolves to the same index and adds nothing to the scene
    // count. The refused one adds nothing either.
    EXPECT_EQ(runtime.SceneIndex("B again"), runtime.SceneIndex("B"));
    EXPECT_EQ(runtime.SceneCount(), 2);
    // Loading C first makes the switch visible, as B must then really be loaded through its second
    // name.
    runtime.AddScene("C", [](Scene& s) { s.CreateObject("InC"); });
    runtime.LoadSceneNow("C");
    runtime.LoadScene("B again");
    Frames(1);
    EXPECT_EQ(runtime.ActiveScene()->Name(), "B");
    EXPECT_EQ(runtime.ActiveScene()->BuildIndex(), 1);
    EXPECT_NE(runtime.Find("InB"), nullptr);
}

// Notes the thread its creation ran on.
class ThreadWitness : public Component {
  public:
    std::thread::id createdOn;
    void OnCreate() override { createdOn = std::this_thread::get_id(); }
};

TEST_F(Scenes, AsyncLoadBuildsOffTheMainThreadAndActivatesOnIt) {
    // Written by the build function on its own thread and read here only after the load reports
    // that it is done.
    std::thread::id builtOn;
    runtime.AddScene("C", [&](Scene& s) {
        builtOn = std::this_thread::get_id();
        s.CreateObject("InC").Add<ThreadWitness>();
    });
    runtime.LoadSceneNow("B");
    auto load = runtime.LoadSceneAsync("C");
    ASSERT_TRUE(load);
    EXPECT_FALSE(load->IsDone());
    // Progress stays at 0.9 or below until the scene is activated; exactly 1 is seen only together
    // with IsDone.
    EXPECT_LE(load->Progress(), 0.9f);
    Frames(1);  // the request's own frame: the old scene still runs
    EXPECT_EQ(runtime.ActiveScene()->Name(), "B");
    Frames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->Progress(), 1.f);
    EXPECT_EQ(runtime.ActiveScene()->Name(), "C");
    ASSERT_NE(runtime.Find("InC"), nullptr);
    // A default id stands for no thread, so this rules out a build function that never ran, which
    // would otherwise pass the next check.
    EXPECT_NE(builtOn, std::thread::id());
    EXPECT_NE(builtOn, std::this_thread::get_id());
    // The component was added on the building thread, yet OnCreate waits for activation and runs
    // on the main one.
    EXPECT_EQ(runtime.Find("InC")->Get<ThreadWitness>()->createdOn, std::this_thread::get_id());
    // An unknown name still gives a handle that can be queried, but it does not finish and the
    // current scene stays.
    auto missing = runtime.LoadSceneAsync("Nowhere");
    Frames(3);
    EXPECT_FALSE(missing->IsDone());
    EXPECT_EQ(runtime.ActiveScene()->Name(), "C");
}

TEST_F(Scenes, FindByTagReturnsTheFirstActiveObjectInSceneOrder) {
    Load(
        [](Scene& s) {
            // The order is depth first: First, nested under B, comes before the root Second.
            // Hidden would come earlier still but is inactive, and tags are case sensitive, so two
            // matches remain.
            auto& a = s.CreateObject("A");
            auto& hidden = a.AddChild("Hidden");
            hidden.tag = "PlayerNinja";
            hidden.SetActive(false);
            auto& b = s.CreateObject("B");
            b.AddChild("First").tag = "PlayerNinja";
            s.CreateObject("Second").tag = "PlayerNinja";
            s.CreateObject("Wrong case").tag = "playerninja";
        },
        "Tags");
    ASSERT_NE(runtime.FindByTag("PlayerNinja"), nullptr);
    EXPECT_EQ(runtime.FindByTag("PlayerNinja")->Path(), "B/First");
    EXPECT_EQ(runtime.FindAllByTag("PlayerNinja").size(), 2u);
    EXPECT_EQ(runtime.FindByTag("Nobody"), nullptr);
}

// Odd and even counts, roots and children: every object finds its own place, the ends and
// the middle alike.
TEST_F(Scenes, EveryObjectKnowsItsSiblingIndex) {
    std::vector<SceneObject*> roots;
    std::vector<std::vector<SceneObject*>> children;
    Load(
        [&](Scene& s) {
            for (int i = 0; i < 7; ++i) {
                roots.push_back(&s.CreateObject("R" + std::to_string(i)));
                // Added even for R0, which has no children, so that children[i] lines up with
                // roots[i]. The counts run from 0 to 6.
                children.emplace_back();
                for (int j = 0; j < i; ++j)
                    children.back().push_back(&roots.back()->AddChild("C" + std::to_string(j)));
            }
        },
        "Siblings");
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(roots[i]->SiblingIndex(), i);
        for (int j = 0; j < i; ++j) EXPECT_EQ(children[i][j]->SiblingIndex(), j) << i;
    }
}

TEST_F(Scenes, FindByPathWalksActiveObjectsOnly) {
    Load(
        [](Scene& s) {
            auto& root = s.CreateObject("UI Root");
            auto& panel = root.AddChild("Camera").AddChild("Anchor-TopRight").AddChild("Panel");
            panel.AddChild("Coins");
            panel.AddChild("Off").SetActive(false);
        },
        "Paths");
    EXPECT_NE(runtime.Find("UI Root/Camera/Anchor-TopRight/Panel/Coins"), nullptr);
    EXPECT_EQ(runtime.Find("UI Root/Camera/Anchor-TopRight/Panel/Off"), nullptr);
    // The same path that Find refuses is found here, so the miss comes from the inactive object
    // and not from a misspelt path.
    EXPECT_NE(runtime.FindIncludingInactive("UI Root/Camera/Anchor-TopRight/Panel/Off"), nullptr);
    EXPECT_EQ(runtime.Find("UI Root/Camera/Missing"), nullptr);
}

TEST_F(Scenes, BroadcastReachesActiveReceiversOnly) {
    Load(
        [](Scene& s) {
            s.CreateObject("One").Add<Marker>().label = "one";
            auto& off = s.CreateObject("Off");
            off.Add<Marker>().label = "off";
            off.SetActive(false);
            // Has no component at all; the broadcast passes over it.
            s.CreateObject("NoReceiver");
        },
        "Broadcast");
    runtime.Broadcast("OnPauseGame");
    EXPECT_EQ(gLog, std::vector<std::string>{"one paused"});
}

TEST_F(Scenes, TemplatesSpawnWithComponentsCreatedAtOnce) {
    // Defined on the runtime before any scene is loaded, and still there to spawn from once the
    // empty scene is active.
    runtime.DefineTemplate("Coin", [](SceneObject& root) {
        root.tag = "Coin";
        root.AddChild("Mesh").Add<Marker>().label = "coin";
    });
    Load([](Scene&) {}, "Empty");
    SceneObject* coin = runtime.Spawn("Coin", {1, 2, 3}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Position(), glm::vec3(1, 2, 3));
    auto* marker = coin->Child(0)->Get<Marker>();
    ASSERT_NE(marker, nullptr);
    // No frame has run since the spawn, so the component on the child was already brought to life
    // inside Spawn.
    EXPECT_TRUE(marker->IsLive());
    EXPECT_EQ(runtime.Spawn("Nope", {}, {}), nullptr);
    EXPECT_TRUE(log.Contains("error: no template named \"Nope\""));
}

}  // namespace
