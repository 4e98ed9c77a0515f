#include <gtest/gtest.h>

#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Volume.h"
#include "engine/ui/Button.h"
#include "tests/support/SceneFixture.h"

namespace {

class Counting : public engine::Component {
  public:
    int enters = 0;
    void OnBodyEnter(engine::Volume&) override { ++enters; }
};

class UiVolumesInTheWorld : public testing_support::SceneFixture {};

// A button's volume is measured in screen pixels; at the world origin it would swallow
// every trigger near it if it took part in the world's overlaps.
TEST_F(UiVolumesInTheWorld, WorldTriggersNeverHearWidgetVolumes) {
    Counting* trigger = nullptr;
    engine::BoxVolume* buttonVolume = nullptr;
    Load([&](engine::Scene& s) {
        auto& zone = s.CreateObject("Zone");
        zone.Add<engine::SphereVolume>().isTrigger = true;
        trigger = &zone.Add<Counting>();
        auto& button = s.CreateObject("UI Root").AddChild("Button");
        button.Add<ui::Button>();
        buttonVolume = &button.Add<engine::BoxVolume>();
        buttonVolume->size = {200, 80, 1};
        s.CreateObject("Body").Add<engine::SphereVolume>();
    });
    Frames(3);
    EXPECT_EQ(trigger->enters, 1);  // the plain body only
    auto hits = runtime.GetService<engine::CollisionWorld>().OverlapSphere({0, 0, 0}, 1.f,
                                                                           1u << ui::kUiLayer);
    ASSERT_EQ(hits.size(), 1u);  // still found by a query that asks for the UI layer
    EXPECT_EQ(hits[0], buttonVolume);
}

}  // namespace
