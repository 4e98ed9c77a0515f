#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Label.h"
#include "game/overlays/NoticeLine.h"
#include "tests/support/SceneFixture.h"

namespace {

using NoticeLineTest = testing_support::SceneFixture;

// What the platform tells the player (a save that fails, a link nothing could open) is on screen
// for a while, the newest over the older; the game plays on under it.
TEST_F(NoticeLineTest, ShowsTheNewestNoticeForAWhileThenGoes) {
    NoticeLine* line = nullptr;
    Load([&](engine::Scene& s) { line = &s.CreateObject("Notices").Add<NoticeLine>(); });
    ASSERT_NE(line, nullptr);
    auto& platform = runtime.GetService<engine::Platform>();
    const auto shown = [&] { return line->Text().Object().ActiveInHierarchy(); };
    Frames(2);
    EXPECT_FALSE(shown());

    platform.Tell("settings.db cannot be saved: the disk is full");
    Frames(1);
    ASSERT_TRUE(shown());
    EXPECT_EQ(line->Text().text, "settings.db cannot be saved: the disk is full");
    Seconds(NoticeLine::kShownSeconds / 2.f);
    platform.Tell("No web browser could be opened: visit https://example.org");
    Frames(1);
    EXPECT_EQ(line->Text().text, "No web browser could be opened: visit https://example.org");
    Seconds(NoticeLine::kShownSeconds - 0.2f);
    EXPECT_TRUE(shown()) << "the newest keeps its whole time";
    Seconds(0.3f);
    EXPECT_FALSE(shown());
}

}  // namespace
