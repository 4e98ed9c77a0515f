/*
 * Follows the loading screen from its percentage text to the change of scene. The component takes
 * the scene's name from Global, shows the progress on a bar and its label, and hands over once the
 * load is done; with no name it stays and logs an error. Global outlives the scenes, so the name
 * has to be set there before the Loading scene runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/state/Global.h"
#include "game/state/Loading.h"
#include "tests/support/SceneFixture.h"

namespace {

// The percentage is cut, not rounded: 0.9999 is 99.99 percent and reads 99, so an unfinished load
// does not claim to be complete.
TEST(LoadingText, WholePercentCutTowardZero) {
    const struct {
        float progress;
        const char* text;
    } cases[] = {{0.f, "Loading 0%"},     {0.5f, "Loading 50%"},    {0.009f, "Loading 0%"},
                 {0.999f, "Loading 99%"}, {0.9999f, "Loading 99%"}, {1.f, "Loading 100%"}};
    for (const auto& c : cases) EXPECT_EQ(Loading::Text(c.progress), c.text) << c.progress;
}

class LoadingScreen : public testing_support::SceneFixture {
  protected:
    void SetUp() override {
        // Each scene makes an object with a name of its own, so finding that object proves that
        // this scene was really built.
        runtime.AddScene("Target", [](engine::Scene& s) { s.CreateObject("Arrived"); });
        runtime.AddScene("Elsewhere", [](engine::Scene& s) { s.CreateObject("Between"); });
        runtime.AddScene("Loading", [](engine::Scene& s) {
            engine::SceneObject& bar = s.CreateObject("Bar");
            bar.Add<ui::Sprite>();
            // The authored text differs from every loading text, so a later "Loading 0%" must have
            // been written by the component.
            bar.AddChild("Label").Add<ui::Label>().text = "as authored";
            bar.Add<Loading>();
        });
    }
};

TEST_F(LoadingScreen, ShowsProgressThenHandsOverToTheNamedScene) {
    Global::GetInstance().loadName = "Target";
    runtime.LoadSceneNow("Loading");
    // Both pointers belong to the Loading scene, so they are used only before the hand-over below.
    auto* bar = runtime.Find("Bar")->Get<ui::Sprite>();
    auto* loading = runtime.Find("Bar")->Get<Loading>();
    // The first picture is drawn before the screen's first frame: already an empty bar.
    EXPECT_EQ(bar->FillAmount(), 0.f);
    EXPECT_EQ(runtime.Find("Bar/Label")->Get<ui::Label>()->text, "Loading 0%");

    Frames(1);
    ASSERT_TRUE(loading->async);
    EXPECT_LT(bar->FillAmount(), 1.f);
    EXPECT_EQ(runtime.Find("Bar/Label")->Get<ui::Label>()->text, Loading::Text(bar->FillAmount()));

    // Waits for the load without fixing how many frames it takes. The limit of five makes a load
    // that never ends fail the next check instead of hanging the test.
    for (int i = 0; i < 5 && runtime.ActiveScene()->Name() != "Target"; ++i) Frames(1);
    EXPECT_EQ(runtime.ActiveScene()->Name(), "Target");
    EXPECT_NE(runtime.Find("Arrived"), nullptr);
}

// The name is handed over in one scene (the begin button's) and read by the loading screen
// scenes later; a second journey goes where the latest hand-over says.
TEST_F(LoadingScreen, TheLatestNameHandedOverLeadsThereWhateverLoadedInBetween) {
    runtime.AddScene("Other", [](engine::Scene& s) { s.CreateObject("Arrived elsewhere"); });
    // The name is set before the visit to Elsewhere, and a frame runs there, so neither a scene
    // change nor a frame in another scene may clear it.
    auto journey = [&](const char* to) {
        Global::GetInstance().loadName = to;
        runtime.LoadSceneNow("Elsewhere");
        Frames(1);
        runtime.LoadSceneNow("Loading");
        for (int i = 0; i < 8 && runtime.ActiveScene()->Name() == "Loading"; ++i) Frames(1);
        return std::string(runtime.ActiveScene()->Name());
    };
    EXPECT_EQ(journey("Target"), "Target");
    EXPECT_EQ(journey("Other"), "Other");
    EXPECT_NE(runtime.Find("Arrived elsewhere"), nullptr);
}

TEST_F(LoadingScreen, WithoutASceneNameStaysAndSaysWhy) {
    // The other tests leave a name in the shared Global, so it is cleared here to get the state of
    // a name never set.
    Global::GetInstance().loadName.reset();
    runtime.LoadSceneNow("Loading");
    Frames(3);
    EXPECT_EQ(runtime.ActiveScene()->Name(), "Loading");
    EXPECT_TRUE(log.Contains("error: Loading: no scene to load (Global.loadName was never set)"));
    EXPECT_EQ(runtime.Find("Bar/Label")->Get<ui::Label>()->text, "Loading 0%");
}

}  // namespace
