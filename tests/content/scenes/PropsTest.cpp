// The props dress the arenas without standing in anyone's way.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "content/scenes/Layers.h"
#include "content/scenes/Tables.h"
#include "engine/core/ContentDirectory.h"
#include "engine/physics/Volume.h"
#include "game/world/NextSceneTrigger.h"
#include "tests/content/scenes/GamePlayFixture.h"

namespace {

// An agent's radius and a step to spare.
constexpr float kClear = 0.7f;

// A rectangle seen from above: the y of `min` and `max` holds the world's z, and height is
// dropped. `what` names the thing in a failure message.
struct Area {
    std::string what;
    glm::vec2 min, max;  // on the ground
};

// With the default r the area is a single point. With r = 1, a spot at x 4, z 6 spans 3..5 by
// 5..7.
Area Around(std::string what, glm::vec3 at, float r = 0.f) {
    return {std::move(what), {at.x - r, at.z - r}, {at.x + r, at.z + r}};
}

Area Of(const engine::Volume& v) {
    const engine::Bounds b = v.WorldBounds();
    return {v.Object().name, {b.min.x, b.min.z}, {b.max.x, b.max.z}};
}

// True when the areas come closer than `margin` on both axes at once. With a margin of 0.7, a prop
// ending at x = 1 overlaps a point at x = 1.5 (1.5 < 1.7) but not one at 1.8, whatever their z.
// The margin is applied to each axis separately, so corners are judged as squares, not by straight
// distance.
bool Overlap(const Area& a, const Area& b, float margin) {
    return a.min.x < b.max.x + margin && b.min.x < a.max.x + margin && a.min.y < b.max.y + margin &&
           b.min.y < a.max.y + margin;
}

class PropsTest : public GamePlayFixture {
  protected:
    // The props' colliders, and every other volume of the scene: the triggers someone must walk
    // into, the bodies standing where they start.
    void Collect(std::vector<Area>& props, std::vector<Area>& places) {
        // Appends to both lists without clearing them, so a caller that moves on to another scene
        // must empty them first.
        for (const auto& root : runtime.ActiveScene()->Roots()) {
            std::vector<engine::Volume*> volumes;
            root->GetAllInChildren(volumes, true);
            for (const engine::Volume* v : volumes) {
                const engine::SceneObject* parent = v->Object().Parent();
                const int layer = v->Object().layer;
                // Only a volume whose direct parent is named "Props" counts as a prop. A root has
                // no parent, hence the null check.
                if (parent && parent->name == "Props")
                    props.push_back(Of(*v));
                else if (layer != content::layers::kUi && layer != content::layers::kEnvironment)
                    places.push_back(Of(*v));
            }
            Points(*root, places);
        }
    }
    // Where things are put that have no volume of their own.
    static void Points(const engine::SceneObject& o, std::vector<Area>& places) {
        // rfind from position 0 is a prefix test, so numbered names such as "EnemyInstantPoint1"
        // match too.
        for (const char* point : {"EnemyInstantPoint", "TransPoint", "Turret"})
            if (o.name.rfind(point, 0) == 0) places.push_back(Around(o.name, o.Position()));
        for (const auto& child : o.Children()) Points(*child, places);
    }

    void ExpectClear(const std::vector<Area>& props, const std::vector<Area>& places) {
        // With no props the loops below would compare nothing and pass, so an empty list is a
        // failure in itself.
        EXPECT_FALSE(props.empty()) << "the place is dressed";
        for (const Area& prop : props)
            for (const Area& place : places)
                EXPECT_FALSE(Overlap(prop, place, kClear))
                    << "a " << prop.what << " at (" << (prop.min.x + prop.max.x) * 0.5f << ", "
                    << (prop.min.y + prop.max.y) * 0.5f << ") stands in the way of " << place.what;
    }
};

TEST_F(PropsTest, NoPropStandsWhereTheGamePutsSomeoneOrWhereTheyMustWalkInto) {
    {
        SCOPED_TRACE("the level arena");
        Play(1);
        std::vector<Area> props, places;
        Collect(props, places);
        // Every level's patrols, not only the one loaded.
        std::vector<std::string> errors;
        // Read straight from the data directory, since the loaded scene stands for one level while
        // the arena must suit the patrols of the whole table.
        const content::GamePlayTables t =
            content::LoadGamePlayTables(engine::ContentDirectory() / "data", errors);
        ASSERT_TRUE(errors.empty());
        for (size_t l = 0; l < t.levels.size(); ++l)
            for (const auto& e : t.levels[l].enemies)
                for (const glm::vec3& p : e.patrol)
                    places.push_back(Around("a patrol of level " + std::to_string(l + 1), p));
        ExpectClear(props, places);
    }

    SCOPED_TRACE("the world");
    ASSERT_TRUE(runtime.LoadSceneNow("Scene1"));
    Frames(1);
    std::vector<Area> props, places;
    Collect(props, places);
    ExpectClear(props, places);

    // Where the boss's arena receives who is carried into it.
    SCOPED_TRACE("the boss's arena");
    const engine::SceneObject* passage = runtime.Find("World/NextScene");
    ASSERT_NE(passage, nullptr);
    const NextSceneTrigger& next = *passage->Get<NextSceneTrigger>();
    // The points are copied out before Scene2 is loaded, so nothing after the load reads through
    // `next`, which refers to an object of Scene1.
    const glm::vec3 arrivals[] = {next.newPoint, next.bossNewPoint, next.saleNewPoint};
    ASSERT_TRUE(runtime.LoadSceneNow("Scene2"));
    Frames(1);
    // Without this, Scene1's areas would be measured against Scene2's.
    props.clear();
    places.clear();
    Collect(props, places);
    // An arrival gets a square reaching 1 each way; with kClear added, a prop must keep 1.7 away
    // from the point along x or z.
    for (const glm::vec3& at : arrivals) places.push_back(Around("an arrival", at, 1.f));
    ExpectClear(props, places);
}

}  // namespace
