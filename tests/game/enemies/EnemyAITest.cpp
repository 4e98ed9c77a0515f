#include <glm/geometric.hpp>

#include "tests/game/enemies/EnemyFixture.h"

namespace {

class EnemyAITest : public EnemyFixture {
  protected:
    EnemyParts e;

    void LoadEnemy(const std::vector<glm::vec3>& patrol, const glm::vec3& heroAt,
                   const glm::vec3& enemyAt = {}) {
        Load([this, patrol, heroAt, enemyAt](engine::Scene& s) {
            BuildWorld(s, heroAt);
            std::vector<engine::SceneObject*> points;
            for (size_t i = 0; i < patrol.size(); ++i)
                points.push_back(&Point(s, "Patrol" + std::to_string(i), patrol[i]));
            engine::SceneObject& object = s.CreateObject("Enemy");
            object.localPosition = enemyAt;
            e = BuildEnemy(object, points);
        });
    }
    bool Run() const { return e.animator->GetBool("Run"); }
    bool Attack() const { return e.animator->GetBool("Attack"); }
    float Speed() const { return e.animator->GetFloat("Speed"); }
};

// One enemy standing on its single patrol point; the hero is moved about it, one frame per
// row. Rows run in order, so they also show what carries over from band to band.
TEST_F(EnemyAITest, DistanceBandsAreReEvaluatedEveryFrameWithoutHysteresis) {
    LoadEnemy({{0.f, 0.f, 0.f}}, {30.f, 0.f, 0.f});
    Frames(1);
    const glm::vec3 at = e.object->Position();
    ASSERT_EQ(at.x, 0.f);
    ASSERT_EQ(at.z, 0.f);
    EXPECT_EQ(e.agent->Destination(), at) << "a single patrol point stays the destination";

    struct Row {
        glm::vec3 offset;
        bool stopped, run, attack;
        float speed;
    };
    const float chase = 2.5f;
    const Row rows[] = {
        {{7.01f, 0, 0}, false, false, false, 0.f},  // just outside: patrol (arrived: speed 0)
        {{7.f, 0, 0}, true, true, false, chase},    // exactly 7 chases
        {{2.51f, 0, 0}, true, true, false, chase},  // just outside the strike band
        {{2.5f, 0, 0}, true, true, true, chase},    // exactly 2.5 strikes; Run/Speed kept
        {{0.f, 0, 1.f}, true, true, true, chase},   // close in, any side
        {{3.f, 0, 0}, true, true, false, chase},    // back to chasing at once
        {{6.f, 4.f, 0}, false, false, false, 0.f},  // 6 across but 7.2 in 3D: patrol
        {{0.f, 2.5f, 0}, true, false, true, 0.f},   // above, within 2.5: patrol's values kept
        {{-20.f, 0, 0}, false, false, false, 0.f},  // far: patrol clears the running flags
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "hero at offset " << row.offset.x << "," << row.offset.y
                                        << "," << row.offset.z);
        hero->SetPosition(at + row.offset);
        ASSERT_EQ(glm::distance(hero->Position(), at), glm::length(row.offset));
        Frames(1);
        EXPECT_EQ(e.agent->isStopped, row.stopped);
        EXPECT_EQ(Run(), row.run);
        EXPECT_EQ(Attack(), row.attack);
        EXPECT_EQ(Speed(), row.speed);
        EXPECT_EQ(e.object->Position(), at) << "the enemy itself stays put";
        if (row.stopped) {
            // Full 3D look-at towards the hero.
            const glm::vec3 towards = glm::normalize(hero->Position() - at);
            EXPECT_GT(glm::dot(e.object->Forward(), towards), 0.9999f);
        }
    }
}

TEST_F(EnemyAITest, PatrolStartsOnTheFirstPointThenVisitsTheRestInOrder) {
    const std::vector<glm::vec3> patrol = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
    LoadEnemy(patrol, {-25.f, 0.f, -25.f}, {-10.f, 0.f, 10.f});
    Frames(1);
    // Warped onto point 0 before the first frame, then a frame's walk towards point 1.
    EXPECT_NEAR(e.object->Position().x, e.agent->speed * kFrame, 1e-4f);
    EXPECT_NEAR(e.object->Position().z, 0.f, 1e-4f);

    std::vector<int> visited = {e.ai->wayPointIndex};
    bool walked = false;
    for (int frame = 0; frame < 600 && visited.size() < 6; ++frame) {
        const glm::vec3 standing = e.object->Position();
        Frames(1);
        if (e.ai->wayPointIndex != visited.back()) {
            // The next point is chosen in the frame that starts on the point just reached.
            const glm::vec3 reached = patrol[visited.back()];
            EXPECT_NEAR(standing.x, reached.x, 1e-3f);
            EXPECT_NEAR(standing.z, reached.z, 1e-3f);
            EXPECT_EQ(Speed(), 0.f);
            visited.push_back(e.ai->wayPointIndex);
        } else if (Speed() == 1.f) {
            walked = true;
        }
        EXPECT_FALSE(e.agent->isStopped);
        EXPECT_FALSE(Run());
        EXPECT_FALSE(Attack());
    }
    EXPECT_TRUE(walked) << "\"Speed\" is 1 while walking to a point";
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 0, 1, 2}));
}

TEST_F(EnemyAITest, DeadEnemyStopsAndLosesItsCapsule) {
    LoadEnemy({{0, 0, 0}, {6, 0, 0}}, {0.f, 0.f, 5.f});
    Frames(2);
    ASSERT_TRUE(e.agent->isStopped);  // chasing
    e.health->EnemyTakeBlood(500.f);
    hero->SetPosition({-25.f, 0.f, -25.f});  // far away: a living enemy would patrol
    Frames(1);
    EXPECT_TRUE(e.agent->isStopped);
    EXPECT_FALSE(e.capsule->Enabled());
    EXPECT_FALSE(e.capsule->Participates());
}

TEST_F(EnemyAITest, HeroDeathMakesEveryEnemyCheerUntilItStandsAgain) {
    // A living enemy far away, and one lying dead beside the hero: both cheer.
    EnemyParts dead;
    Load([this, &dead](engine::Scene& s) {
        BuildWorld(s, {0.f, 0.f, 0.f});
        e = BuildEnemy(s.CreateObject("Far"),
                       {&Point(s, "P0", {20, 0, 0}), &Point(s, "P1", {24, 0, 0})});
        dead = BuildEnemy(s.CreateObject("Near"), {&Point(s, "P2", {2, 0, 0})});
    });
    Frames(1);
    dead.health->EnemyTakeBlood(500.f);
    Frames(1);
    heroHealth->realHealth = 0.f;
    Frames(1);
    for (EnemyParts* enemy : {&e, &dead}) {
        EXPECT_TRUE(enemy->ai->victory);
        EXPECT_TRUE(enemy->animator->GetBool("Victory"));
        EXPECT_TRUE(enemy->agent->isStopped) << "victory stops the agent after the patrol step";
    }
    EXPECT_EQ(e.animator->CurrentStateName(), "Base Layer.Victory");
    // The cheer ends in "Stand"; there the flag is cleared in the same frame it is set.
    Seconds(1.f);
    EXPECT_EQ(e.animator->CurrentStateName(), "Base Layer.Stand");
    EXPECT_FALSE(e.animator->GetBool("Victory"));
    EXPECT_TRUE(e.ai->victory) << "never cleared";
    // The distance bands still run for the living enemy after the hero's death.
    hero->SetPosition(e.object->Position() + glm::vec3(0.f, 0.f, 5.f));
    Frames(1);
    EXPECT_TRUE(e.animator->GetBool("Run"));
}

}  // namespace
