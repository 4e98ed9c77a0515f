/*
 * Exercises the radar, the frame rate display and clickable links in small scenes built by each
 * test. Input goes in through the runtime's services or straight into components, a frame or more
 * is stepped so that the overlays catch up, and then markers, labels or opened addresses are read.
 * The address finder is also tested alone, without a scene.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/FrameTiming.h"
#include "engine/store/Store.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiSystem.h"
#include "game/overlays/FrameRateDisplay.h"
#include "game/overlays/LinkText.h"
#include "game/overlays/Radar.h"
#include "game/overlays/RadarBlip.h"
#include "game/state/StoreKeys.h"
#include "tests/support/SceneFixture.h"

namespace {

using Overlays = testing_support::SceneFixture;

// Hero at (10, 0, 10); blips at given offsets from him; a radar of radius 30 drawn 60 px.
TEST_F(Overlays, RadarShowsBlipsWithinItsRadiusTurnedWithTheCamera) {
    Radar* radar = nullptr;
    engine::SceneObject* camera = nullptr;
    Load([&](engine::Scene& s) {
        engine::SceneObject& hero = s.CreateObject("Hero");
        hero.tag = "PlayerNinja";
        hero.localPosition = {10.f, 0.f, 10.f};
        const struct {
            glm::vec3 at;
            int kind;
        } blips[] = {{{0, 0, 15}, RadarBlip::Enemy},       // ahead
                     {{29.9f, 0, 0}, RadarBlip::Boss},     // just inside
                     {{30.1f, 0, 0}, RadarBlip::Pickup},   // just outside
                     {{0, 5, -20}, RadarBlip::SalesMan}};  // height does not count
        for (const auto& b : blips) {
            engine::SceneObject& o = s.CreateObject("Blip");
            o.localPosition = hero.localPosition + b.at;
            o.Add<RadarBlip>().kind = b.kind;
        }
        camera = &s.CreateObject("Camera");
        engine::SceneObject& ui = s.CreateObject("Radar");
        ui.Add<ui::Image>();
        radar = &ui.Add<Radar>();
        // 60 px for 30 units makes 2 px a unit: the boss at 29.9 lands at 59.8 and the salesman at
        // -20 lands at -40.
        radar->rimPixels = 60.f;
    });
    Frames(1);
    // Markers come in the order the blips were created, with the pickup at 30.1 dropped, so index
    // 2 is the salesman. The indices used after the turn rely on the same order.
    ASSERT_EQ(radar->Markers().size(), 3u);
    EXPECT_EQ(radar->Markers()[0].kind, RadarBlip::Enemy);
    EXPECT_NEAR(radar->Markers()[0].at.x, 0.f, 1e-4f);
    EXPECT_NEAR(radar->Markers()[0].at.y, 30.f, 1e-4f);  // 15 of 30 units = half the rim
    EXPECT_EQ(radar->Markers()[1].kind, RadarBlip::Boss);
    EXPECT_NEAR(radar->Markers()[1].at.x, 59.8f, 1e-3f);
    EXPECT_EQ(radar->Markers()[2].kind, RadarBlip::SalesMan);
    EXPECT_NEAR(radar->Markers()[2].at.y, -40.f, 1e-4f);

    // The camera turns to look along +x: the boss, on +x, is now straight up.
    radar->camera = camera;
    // A quarter turn about y carries the forward axis from +z to +x, so the boss moves from (59.8,
    // 0) to (0, 59.8) on the radar.
    camera->localRotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
    Frames(1);
    ASSERT_EQ(radar->Markers().size(), 3u);
    EXPECT_NEAR(radar->Markers()[1].at.x, 0.f, 1e-3f);
    EXPECT_NEAR(radar->Markers()[1].at.y, 59.8f, 1e-3f);
    EXPECT_NEAR(radar->Markers()[0].at.x, -30.f, 1e-3f);  // what was ahead is now on the left

    // A blip that goes away leaves the radar; its marker widget is hidden, not left behind.
    runtime.FindIncludingInactive("Blip")->SetActive(false);
    Frames(1);
    EXPECT_EQ(radar->Markers().size(), 2u);
    // Marker widgets are children of the radar object. Three were needed before, so counting the
    // active ones shows whether the spare was switched off.
    int shown = 0;
    for (const auto& child : runtime.Find("Radar")->Children()) shown += child->ActiveSelf();
    EXPECT_EQ(shown, 2);
}

TEST_F(Overlays, FrameRatesAreOffByDefaultAndTheSettingAndKeyTurnThemOn) {
    FrameRateDisplay* display = nullptr;
    ui::Label *last = nullptr, *average = nullptr;
    Load([&](engine::Scene& s) {
        engine::SceneObject& root = s.CreateObject("Fps");
        display = &root.Add<FrameRateDisplay>();
        last = &root.AddChild("Last").Add<ui::Label>();
        average = &root.AddChild("Average").Add<ui::Label>();
        display->lastLabel = last;
        display->averageLabel = average;
    });
    Frames(2);
    EXPECT_FALSE(last->Object().ActiveSelf());
    EXPECT_FALSE(average->Object().ActiveSelf());

    // The key changes the stored setting itself, not just the labels, so key and setting cannot
    // disagree.
    runtime.GetService<engine::Input>().SetKey("f3", true);
    Frames(1);
    EXPECT_EQ(engine::Store::Of(runtime).GetInt(StoreKeys::ShowFps), 1);
    EXPECT_TRUE(last->Object().ActiveSelf());
    EXPECT_EQ(last->text, "60 fps");  // headless: every fixed step counts

    // A window reports what it presents; the average settles on it, and one slow frame moves
    // it only a little.
    auto& timing = runtime.GetService<engine::FrameTiming>();
    for (int i = 0; i < 216; ++i) timing.Presented(1.f / 144.f);  // 1.5 s
    timing.Presented(1.f / 30.f);
    Frames(1);
    EXPECT_EQ(last->text, "30 fps");
    EXPECT_EQ(average->text.substr(0, 4), "avg ");
    // Skips the four characters of "avg "; stof then reads the leading number and ignores any unit
    // after it. A plain mean would be 217 frames in 1.533 s, about 141.5, and the wide bounds
    // leave room for other ways of averaging.
    const float avg = std::stof(average->text.substr(4));
    EXPECT_GT(avg, 100.f);
    EXPECT_LT(avg, 144.f);
}

TEST(LinkTextAddresses, FoundInOrderWithoutTrailingPunctuation) {
    // The full stop, the comma and the ")!" after the addresses are dropped, while dots and
    // slashes inside them stay.
    EXPECT_EQ(LinkText::FindAddresses("Read https://example.org/privacy. Or mail "
                                      "mailto:help@example.org, or (http://a.b/c)!"),
              (std::vector<std::string>{"https://example.org/privacy", "mailto:help@example.org",
                                        "http://a.b/c"}));
    // A scheme with nothing behind it is not an address.
    EXPECT_TRUE(LinkText::FindAddresses("no links here, not even https:// alone").empty());
}

TEST_F(Overlays, AClickOnALinkOpensItAndOnlyThatLink) {
    ui::Label* label = nullptr;
    Load([&](engine::Scene& s) {
        engine::SceneObject& o = s.CreateObject("Terms");
        label = &o.Add<ui::Label>();
        label->fontSize = 20;
        label->size = {800.f, 100.f};
        label->text = "Our terms: https://example.org/terms\nQuestions: mailto:help@example.org";
        o.Add<LinkText>();
    });
    Frames(1);
    // This reference is read again after the text changes, so it has to follow the component's own
    // list; a copy would still hold two links.
    const auto& links = runtime.Find("Terms")->Get<LinkText>()->Links();
    ASSERT_EQ(links.size(), 2u);
    // Screen y grows upwards, hence the greater value for the upper line.
    EXPECT_GT(links[0].area.min.y, links[1].area.min.y);  // first line above the second

    auto& input = runtime.GetService<engine::Input>();
    // Press and release each get a frame of their own; set within one frame, the press would be
    // overwritten before anything saw it.
    auto tap = [&](glm::vec2 at) {
        input.SetPointer(at, true);
        Frames(1);
        input.SetPointer(at, false);
        Frames(1);
    };
    // Also a live reference: its size grows with each address opened, which is how a tap that
    // opens nothing is told apart.
    const auto& opened = runtime.GetService<engine::Platform>().Opened();
    tap(links[1].area.Center());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "mailto:help@example.org");
    // 30 px left of the link, at the same height, lies in "Our terms: ", so the line alone is not
    // enough to open it.
    tap({links[0].area.min.x - 30.f, links[0].area.Center().y});  // the words before it
    EXPECT_EQ(opened.size(), 1u);

    // New text, new areas: the old address no longer opens.
    label->text = "Now only https://example.org/new";
    // The areas must be laid out again before the tap, which aims at the centre read from the
    // refreshed list.
    Frames(2);
    ASSERT_EQ(links.size(), 1u);
    tap(links[0].area.Center());
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], "https://example.org/new");
}

}  // namespace
