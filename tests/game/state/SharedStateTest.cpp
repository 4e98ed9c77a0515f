/*
 * Checks that Global is one shared object and that its loadName is still set after one scene
 * replaces another.
 */
#include <gtest/gtest.h>

#include "game/state/Global.h"
#include "tests/support/SceneFixture.h"

namespace {

class GlobalHandOver : public testing_support::SceneFixture {};

TEST_F(GlobalHandOver, SameObjectEveryTimeAndLoadNameSurvivesALoad) {
    Global& first = Global::GetInstance();
    EXPECT_EQ(&first, &Global::GetInstance());
    first.loadName = "Scene1";
    runtime.AddScene("A", [](engine::Scene& s) { s.CreateObject("a"); });
    runtime.AddScene("B", [](engine::Scene& s) { s.CreateObject("b"); });
    runtime.LoadSceneNow("A");
    runtime.LoadScene("B");
    // The load requested above is carried out by this frame, so B is active only after it.
    Frames(1);
    ASSERT_EQ(runtime.ActiveScene()->Name(), "B");
    EXPECT_EQ(Global::GetInstance().loadName, "Scene1");
}

}  // namespace
