// Finding the way through the world: its radar marks every kind of thing on the way (pickups,
// keys, stones, doors, the salesman, the passage, the boss), and the objective's ring sits on
// the thing to go to, or on the rim in its direction when that is out of the radar's reach.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>

#include "engine/nav/NavAgent.h"
#include "engine/ui/Image.h"
#include "game/overlays/Radar.h"
#include "game/overlays/RadarBlip.h"
#include "game/world/WorldObjective.h"
#include "tests/content/scenes/GamePlayFixture.h"

namespace {

class WayFindingTest : public GamePlayFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.LoadSceneNow("Scene1"));
        Frames(2);
        engine::SceneObject* r = runtime.Find("UI Root/Camera/Overlays/Radar");
        engine::SceneObject* o = runtime.Find("UI Root/Camera/Overlays/Objective");
        radar = r ? r->Get<Radar>() : nullptr;
        objective = o ? o->Get<WorldObjective>() : nullptr;
        ASSERT_TRUE(radar && objective && Hero());
    }
    // The hero stood at a point without walking there.
    void StandAt(glm::vec3 at) {
        if (auto* agent = Hero()->Get<engine::NavAgent>()) agent->Warp(at);
        Hero()->SetPosition(at);
        Frames(2);
    }
    std::set<int> Kinds() const {
        std::set<int> out;
        for (const Radar::Marker& m : radar->Markers()) out.insert(m.kind);
        return out;
    }
    // The ring's widget, shown where the radar says.
    const ui::Image* Ring() const {
        const engine::SceneObject* o = radar->Object().FindChild("Goal");
        return o && o->ActiveSelf() ? o->Get<ui::Image>() : nullptr;
    }

    Radar* radar = nullptr;
    WorldObjective* objective = nullptr;
};

TEST_F(WayFindingTest, TheRadarMarksEveryKindOfThingOnTheWay) {
    using B = RadarBlip;
    const struct {
        glm::vec3 at;
        std::set<int> kinds;
    } cases[] = {
        // Where the hero starts: coins and stones; the key and the door are beyond the rim.
        {{0.f, 0.f, -34.f}, {B::Pickup, B::Stone}},
        // Before the first door: the key, the door and, behind it, the salesman.
        {{0.f, 0.f, -10.f}, {B::Pickup, B::Stone, B::Key, B::Door, B::SalesMan}},
        // Before the second door: it, the salesman and the passage behind it.
        {{0.f, 0.f, 25.f}, {B::Pickup, B::Stone, B::Door, B::SalesMan, B::Passage}},
        // By the north wall, beyond which the boss waits to be carried on.
        {{0.f, 0.f, 59.f}, {B::Pickup, B::Passage, B::Boss}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.z);
        StandAt(c.at);
        EXPECT_EQ(Kinds(), c.kinds);
        // Each marker is drawn: one shown image a marker, at the radar's place for it.
        const ui::Widget* disc = radar->Object().Get<ui::Widget>();
        ASSERT_NE(disc, nullptr);
        size_t shown = 0;
        for (const auto& child : radar->Object().Children())
            if (child->name == "Marker" && child->ActiveSelf()) {
                const auto* image = child->Get<ui::Image>();
                ASSERT_NE(image, nullptr);
                EXPECT_EQ(image->color, Radar::KindColor(radar->Markers()[shown].kind));
                EXPECT_EQ(image->offset, disc->offset + radar->Markers()[shown].at);
                ++shown;
            }
        EXPECT_EQ(shown, radar->Markers().size());
    }
}

TEST_F(WayFindingTest, TheRingSitsOnTheGoalOrOnTheRimTowardsIt) {
    const engine::SceneObject* key = runtime.Find("World/Key1");
    ASSERT_NE(key, nullptr);
    const glm::vec3 to = key->Position();

    // From the start the key is out of reach: the ring is on the rim, in the key's direction
    // (the camera looks north: up on the radar).
    StandAt({0.f, 0.f, -34.f});
    ASSERT_EQ(objective->Target(), key);
    ASSERT_TRUE(radar->GoalAt().has_value());
    const glm::vec2 ground{to.x - 0.f, to.z + 34.f};
    EXPECT_NEAR(glm::length(*radar->GoalAt()), radar->rimPixels, 1e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(*radar->GoalAt()), glm::normalize(ground)), 1.f, 1e-4f);
    ASSERT_NE(Ring(), nullptr);
    EXPECT_EQ(Ring()->offset, radar->Object().Get<ui::Widget>()->offset + *radar->GoalAt());

    // Near it, the ring is on the key's own marker.
    StandAt({-5.f, 0.f, -10.f});
    ASSERT_TRUE(radar->GoalAt().has_value());
    bool onMarker = false;
    for (const Radar::Marker& m : radar->Markers())
        onMarker |= m.kind == RadarBlip::Key && glm::distance(m.at, *radar->GoalAt()) < 1e-3f;
    EXPECT_TRUE(onMarker);
    EXPECT_LT(glm::length(*radar->GoalAt()), radar->rimPixels);

    // Without a goal there is no ring.
    objective->radar = nullptr;
    radar->goal = nullptr;
    Frames(1);
    EXPECT_FALSE(radar->GoalAt().has_value());
    EXPECT_EQ(Ring(), nullptr);
}

}  // namespace
