/*
 * Checks the health bar that floats over an enemy: that it starts full, shows the exact share of
 * health left, keeps its place above him, turns with the camera and disappears with him.
 * EnemyBloodPanel spawns the bar from a named template as a separate root object, and EnemyBloodUI
 * on its "Fill" child sets the sprite's fill amount. The first fixture loads two idle enemies with
 * different health, so a bar reading the wrong enemy shows. The last test uses a walking one,
 * because there the order of updates within a frame matters.
 */
#include "engine/ui/Sprite.h"
#include "game/enemies/EnemyBloodPanel.h"
#include "game/enemies/EnemyBloodUI.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

class EnemyBloodPanelTest : public EnemyFixture {
  protected:
    EnemyParts a, b;
    EnemyBloodPanel* panelA = nullptr;
    EnemyBloodPanel* panelB = nullptr;
    engine::SceneObject* camera = nullptr;

    void SetUp() override {
        EnemyFixture::SetUp();
        Load([this](engine::Scene& s) {
            BuildWorld(s, {-20.f, 0.f, 0.f});
            camera = &s.CreateObject("Camera");
            camera->tag = "MainCamera";
            camera->localRotation = engine::SceneObject::FromEuler(30.f, 45.f, 0.f);
            s.DefineTemplate("EnemyBar", [](engine::SceneObject& bar) {
                engine::SceneObject& fill = bar.AddChild("Fill");
                fill.Add<ui::Sprite>();
                fill.Add<EnemyBloodUI>();
            });
            engine::SceneObject& first = s.CreateObject("EnemyA");
            first.localPosition = {2.f, 0.f, 3.f};
            a = BuildEnemy(first, {}, false);
            panelA = &AddPanel(first);
            engine::SceneObject& second = s.CreateObject("EnemyB");
            second.localPosition = {-4.f, 0.f, 1.f};
            b = BuildEnemy(second, {}, false);
            // Set before the first frame: the bar is still created full and falls to 40 / 100 =
            // 0.4 only when a frame has run.
            b.health->realHealth = 40.f;
            panelB = &AddPanel(second);
        });
    }
    // The bar the enemy is built with, given its template and offsets.
    static EnemyBloodPanel& AddPanel(engine::SceneObject& enemy) {
        auto& panel = *enemy.Get<EnemyBloodPanel>();
        // BuildEnemy clears this name, so it has to be set again inside the Load callback. The bar
        // already exists when Load returns, which would be too late to name its template.
        panel.enemyBloodPanelPrefab = "EnemyBar";
        panel.offectX = 0.1f;
        panel.offectY = 0.3f;
        panel.offectZ = -0.2f;
        return panel;
    }
    // Needs a spawned bar with a "Fill" child; nothing here checks for null.
    static ui::Sprite& Fill(EnemyBloodPanel& panel) {
        return *panel.enemyBloodPanel->FindChild("Fill")->Get<ui::Sprite>();
    }
    // The 2 is the height of the capsule BuildEnemy gives, and the rest are the offsets from
    // AddPanel. They run along the world's axes however the camera is turned: an enemy at (2, 0,
    // 3) has his bar at (2.1, 2.3, 2.8).
    static void ExpectAbove(EnemyBloodPanel& panel, const EnemyParts& enemy) {
        const glm::vec3 at = enemy.object->Position();
        const glm::vec3 bar = panel.enemyBloodPanel->Position();
        EXPECT_FLOAT_EQ(bar.x, at.x + 0.1f);
        EXPECT_FLOAT_EQ(bar.y, at.y + 2.f + 0.3f);
        EXPECT_FLOAT_EQ(bar.z, at.z - 0.2f);
    }
};

TEST_F(EnemyBloodPanelTest, EachBarStartsFullThenShowsItsOwnEnemy) {
    for (EnemyBloodPanel* panel : {panelA, panelB}) {
        ASSERT_TRUE(panel->enemyBloodPanel);
        EXPECT_EQ(panel->enemyBloodPanel->Parent(), nullptr) << "a separate object";
        EXPECT_EQ(panel->enemyBloodPanel->localScale, glm::vec3(0.015f, 0.015f, 0.01f));
        EXPECT_FLOAT_EQ(panel->enemyHeight, 2.f);
        EXPECT_EQ(Fill(*panel).FillAmount(), 1.f);
    }
    Frames(1);
    EXPECT_FLOAT_EQ(Fill(*panelA).FillAmount(), 1.f);
    EXPECT_FLOAT_EQ(Fill(*panelB).FillAmount(), 0.4f);

    a.health->EnemyTakeBlood(25.5f);  // 74.5 left: the exact fraction, not the integer part
    Frames(1);
    EXPECT_FLOAT_EQ(Fill(*panelA).FillAmount(), 0.745f);
    EXPECT_FLOAT_EQ(Fill(*panelB).FillAmount(), 0.4f);

    a.health->EnemyTakeBlood(74.f);  // half a point left: alive, and the bar is not empty
    Frames(1);
    // The fill is 0.5 / 100 = 0.005, while bloodPercent drops the fraction first and reads 0. The
    // bar must therefore work from the health itself.
    EXPECT_GT(Fill(*panelA).FillAmount(), 0.f);
    EXPECT_EQ(a.health->bloodPercent, 0.f) << "the published percent still truncates";
}

TEST_F(EnemyBloodPanelTest, BarFollowsItsEnemyFacingTheCameraAndGoesWithIt) {
    Frames(1);
    ExpectAbove(*panelA, a);
    ExpectAbove(*panelB, b);
    a.object->SetPosition({5.f, 0.f, -6.f});
    camera->SetRotation(engine::SceneObject::FromEuler(10.f, -60.f, 0.f));
    Frames(1);
    ExpectAbove(*panelA, a);
    const glm::quat r = panelA->enemyBloodPanel->Rotation();
    // A quaternion and its negative are the same rotation, so only the size of the dot product
    // counts; near 1 means the bar is turned exactly as the camera is.
    EXPECT_GT(std::abs(glm::dot(r, camera->Rotation())), 0.99999f);

    // Taken before the kill, since b.object is a raw pointer and must not be used once the enemy
    // is removed. The waits of 1.9 s and 0.2 s lie on either side of the two seconds a body
    // remains.
    engine::Ref<engine::SceneObject> barB = panelB->enemyBloodPanel;
    engine::Ref<engine::SceneObject> enemyB = b.object;
    b.health->EnemyTakeBlood(1000.f);
    Seconds(1.9f);
    EXPECT_TRUE(enemyB);
    EXPECT_TRUE(barB);
    Seconds(0.2f);
    EXPECT_FALSE(enemyB) << "the enemy is gone";
    EXPECT_FALSE(barB) << "and its bar with it";
    EXPECT_TRUE(panelA->enemyBloodPanel);
}

// Drawn after the frame, the bar must be over its enemy where he ends it, also while his agent
// walks him (agents move late in the frame, after the components' frames).
using EnemyBarWalkTest = EnemyFixture;

TEST_F(EnemyBarWalkTest, TheBarIsOverTheWalkingEnemyAtTheEndOfEachFrame) {
    EnemyParts e;
    Load([&](engine::Scene& s) {
        BuildWorld(s, {-20.f, 0.f, -20.f});
        // Only the bar's position is tested, so an empty object will do.
        s.DefineTemplate("EnemyBar", [](engine::SceneObject&) {});
        // The hero at (-20, 0, -20) is over 20 away from the whole patrol line, so the enemy keeps
        // walking and never stops to chase.
        e = BuildEnemy(s.CreateObject("Enemy"),
                       {&Point(s, "P0", {10.f, 0.f, 0.f}), &Point(s, "P1", {-10.f, 0.f, 0.f})});
        e.object->Get<EnemyBloodPanel>()->enemyBloodPanelPrefab = "EnemyBar";
    });
    const auto* panel = e.object->Get<EnemyBloodPanel>();
    Frames(1);
    const glm::vec3 start = e.object->Position();
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        const glm::vec3 at = e.object->Position();
        const glm::vec3 bar = panel->enemyBloodPanel->Position();
        EXPECT_NEAR(bar.x, at.x, 1e-5f) << frame;
        EXPECT_NEAR(bar.y, at.y + panel->enemyHeight + panel->offectY, 1e-5f) << frame;
        EXPECT_NEAR(bar.z, at.z, 1e-5f) << frame;
    }
    // Without this the test would also pass for an enemy who stood still, whose bar cannot lag.
    EXPECT_GT(glm::distance(e.object->Position(), start), 1.f) << "he walked";
}

}  // namespace
