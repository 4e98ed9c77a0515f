/*
 * Plays built levels and checks that the scene, the data tables and the running game agree. Nearly
 * every test starts with Play(level), moves time on with Frames or Seconds, then finds objects by
 * path and reads their components; the last one loads a scene itself, to see which thread builds
 * it. Expected values come from the same tables the scene is built from, read again here.
 * GlobalClass and GamePlayUIController hold static state, so their values are read only after a
 * level has been loaded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <thread>

#include "content/scenes/GamePlay.h"
#include "content/scenes/Tables.h"
#include "engine/anim/Animator.h"
#include "engine/core/ContentDirectory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/enemies/EnemyHealth.h"
#include "game/level/GamePlayController.h"
#include "game/level/GamePlayUIController.h"
#include "game/level/TimeController.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerPower.h"
#include "game/state/GlobalClass.h"
#include "tests/content/scenes/GamePlayFixture.h"

namespace {

using ::testing::IsEmpty;

class GamePlaySceneTest : public GamePlayFixture {
  protected:
    // Looks among inactive objects too, so hidden labels can be read. A missing object or label
    // comes back as a marker text instead of a null, and a failed comparison then prints what was
    // not there.
    std::string Text(const char* path) const {
        engine::SceneObject* o = runtime.FindIncludingInactive(path);
        if (!o) return "<no object " + std::string(path) + ">";
        auto* label = o->Get<ui::Label>();
        return label ? label->text : "<no label>";
    }
    // Reads the tables from disk afresh on each call, apart from whatever the scene loaded. A load
    // error fails the test but does not stop it, because EXPECT_THAT lets the function go on to
    // return.
    static content::GamePlayTables Tables() {
        std::vector<std::string> errors;
        auto tables = content::LoadGamePlayTables(engine::ContentDirectory() / "data", errors);
        EXPECT_THAT(errors, IsEmpty());
        return tables;
    }
};

TEST_F(GamePlaySceneTest, StartsTheChosenLevelWithTheChosenHero) {
    // The level counts from 1 and the hero from 0: Play(5, 2) must switch on levelObjects child 4
    // and AllPlayers child 2, and show objectives[4].
    Play(5, 2);
    engine::SceneObject* players = runtime.Find("AllPlayers");
    ASSERT_NE(players, nullptr);
    EXPECT_EQ(players->ChildCount(), 7);
    ASSERT_NE(Hero(), nullptr);
    EXPECT_EQ(Hero(), players->Child(2));
    for (int i = 0; i < players->ChildCount(); ++i)
        EXPECT_EQ(players->Child(i)->ActiveSelf(), i == 2) << "character " << i;

    const auto tables = Tables();
    engine::SceneObject* levels = runtime.Find("levelObjects");
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->ChildCount(), static_cast<int>(tables.levels.size()));
    for (int i = 0; i < levels->ChildCount(); ++i)
        EXPECT_EQ(levels->Child(i)->ActiveSelf(), i == 4) << "level " << i + 1;
    // The total is the number of direct children of the level's root, so whatever hangs there
    // counts as an enemy. The tag search below must reach the same number, so it must not pick up
    // enemies of the levels that are switched off.
    EXPECT_EQ(GlobalClass::TotalEnemies, levels->Child(4)->ChildCount());
    EXPECT_EQ(GlobalClass::EnemyCounter, 0);
    EXPECT_EQ(runtime.FindAllByTag("Enemy").size(), static_cast<size_t>(GlobalClass::TotalEnemies));

    EXPECT_EQ(Text("UI Root/Camera/Anchor-Top/LevelText"), "Level_5");
    EXPECT_TRUE(runtime.Find("UI Root/Camera/Anchor-Center/Panels/ObjectivePanel"));
    EXPECT_EQ(Text("UI Root/Camera/Anchor-Center/Panels/ObjectivePanel/Message"),
              tables.objectives[4]);
    // The countdown waits for the start control: the authored text stays.
    EXPECT_EQ(Text("UI Root/Camera/Anchor-Top/TimeText"), "--:--");
    EXPECT_EQ(runtime.TimeScale(), 1.f);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(GamePlaySceneTest, ObjectsThePartsAddressAreWhereTheyLook) {
    Play(1);
    // Looked up by path while the level runs.
    for (const char* path : {
             "UI Root/Camera/Anchor-BottomRight/Panel/Sprite/AttackButton",
             "UI Root/Camera/Anchor-BottomRight/Panel/Skill1",
             "UI Root/Camera/Anchor-BottomRight/Panel/Skill2",
             "UI Root/Camera/Anchor-BottomRight/Panel/Skill3",
             "UI Root/Camera/Anchor-BottomLeft/Joystick",
             "UI Root/Camera/RedPanel",
             "UI Root/Camera/Anchor-TopLeft/Panel/Health",
             "UI Root/Camera/Anchor-TopLeft/Panel/Power",
             "UI Root/Camera/Anchor-TopRight/PauseBtn",
             "GameController",
             "Main Camera",
             "Environment",
         })
        EXPECT_NE(runtime.Find(path), nullptr) << path;

    // Panels by child index, all hidden until something opens them.
    engine::SceneObject* panels = runtime.Find("UI Root/Camera/Anchor-Center/Panels");
    ASSERT_NE(panels, nullptr);
    // The order is part of the check: code that opens a panel by its index would open another one
    // if two of these changed places. Index 3, the objective, is the one panel up at the start.
    const char* byIndex[] = {"WinPanel", "FailPanel", "PausePanel", "ObjectivePanel", "RatePanel"};
    ASSERT_EQ(panels->ChildCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(panels->Child(i)->name, byIndex[i]);
        EXPECT_EQ(panels->Child(i)->ActiveSelf(), i == 3) << byIndex[i];
    }
    // The win panel above it is hidden, so a plain Find would not reach the button. ActiveSelf
    // reads the button's own switch, which must be off as well, or the button would appear
    // together with the panel.
    engine::SceneObject* doubleCoin =
        runtime.FindIncludingInactive("UI Root/Camera/Anchor-Center/Panels/WinPanel/DoubleCoinBtn");
    ASSERT_NE(doubleCoin, nullptr);
    EXPECT_FALSE(doubleCoin->ActiveSelf());
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(GamePlaySceneTest, StartControlClosesTheObjectiveAndStartsTheCountdown) {
    Play(1);
    EXPECT_FALSE(GamePlayUIController::isTime);
    auto* start = runtime.Find("UI Root/Camera/Anchor-Center/Panels/ObjectivePanel/StartBtn")
                      ->Get<ui::Button>();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->Click());
    Frames(1);
    // Find passes over inactive objects, so null here means the panel was closed, not that it was
    // destroyed.
    EXPECT_EQ(runtime.Find("UI Root/Camera/Anchor-Center/Panels/ObjectivePanel"), nullptr);
    EXPECT_TRUE(GamePlayUIController::isTime);
    // One frame after the click the label must still read the level's full time. Level 1 is row 0
    // of the table.
    EXPECT_EQ(Text("UI Root/Camera/Anchor-Top/TimeText"),
              TimeController::FormatTime(static_cast<float>(Tables().levels[0].time)));
}

// The level table is the one list of levels: each controller holds one entry per level.
// The win panel can carry the rate panel or the reward offer over it: neither may cover one
// of the win panel's controls (the modal rule would leave such a control dead, and a player
// would see it without being able to press it).
TEST_F(GamePlaySceneTest, PanelsUpTogetherLeaveEachOthersControlsUncovered) {
    Play(2);
    const std::string panels = "UI Root/Camera/Anchor-Center/Panels/";
    engine::SceneObject* win = runtime.FindIncludingInactive(panels + "WinPanel");
    ASSERT_NE(win, nullptr);
    std::vector<ui::Button*> controls;
    // The true takes in inactive children; the win panel is hidden at this point and would
    // otherwise give no controls.
    win->GetAllInChildren(controls, true);
    // Keeps the loop below from passing with nothing to compare.
    ASSERT_GE(controls.size(), 4u);
    for (std::string over : {panels + "RatePanel", std::string("Rewarded UI Root/RewardedPanel")}) {
        engine::SceneObject* o = runtime.FindIncludingInactive(over);
        ASSERT_NE(o, nullptr) << over;
        const ui::Rect cover = o->Get<ui::Panel>()->ScreenRect();
        for (const ui::Button* b : controls) {
            const ui::Rect r = b->ScreenRect();
            // Two rectangles are apart if a gap separates them on at least one axis. The
            // comparisons are strict, so edges that just touch count as covered: a button ending
            // at x = 100 under a panel starting at x = 100 fails.
            const bool apart = r.max.x < cover.min.x || r.min.x > cover.max.x ||
                               r.max.y < cover.min.y || r.min.y > cover.max.y;
            EXPECT_TRUE(apart) << b->Object().name << " lies under " << over;
        }
    }
}

TEST_F(GamePlaySceneTest, EveryLevelOfTheTableReachesTheControllers) {
    Play(1);
    const auto tables = Tables();
    auto* level = runtime.Find("GameController")->Get<GamePlayController>();
    auto* screen = runtime.Find("GameController")->Get<GamePlayUIController>();
    auto* timer = runtime.Find("GameController")->Get<TimeController>();
    ASSERT_TRUE(level && screen && timer);
    std::vector<int> times, extraPanels;
    for (size_t i = 0; i < tables.levels.size(); ++i) {
        times.push_back(tables.levels[i].time);
        // The controller keeps level numbers, not row indices: a mark on row 4 is expected as 5.
        // Rows are walked in order, so the list has to match in order too.
        if (tables.levels[i].extraPanel) extraPanels.push_back(static_cast<int>(i) + 1);
    }
    EXPECT_EQ(timer->timeToCompleteLevels, times);
    EXPECT_EQ(level->extraPanelLevels, extraPanels);
    EXPECT_EQ(screen->lastLevel, static_cast<int>(tables.levels.size()));
    EXPECT_EQ(screen->Objectives, tables.objectives);
}

// A fight touches every wiring the tables cannot check: the animation events reach their
// receivers, and each side's strikes find the other's body on its layer.
TEST_F(GamePlaySceneTest, HeroAndEnemyStrikeEachOther) {
    Play(1);
    engine::SceneObject* hero = Hero();
    ASSERT_NE(hero, nullptr);
    engine::SceneObject* enemy = runtime.Find("levelObjects/Level 01")->Child(0);
    auto* enemyHealth = enemy->Get<EnemyHealth>();
    auto* heroHealth = hero->Get<PlayerHealth>();
    const float heroStart = heroHealth->realHealth;

    // Standing by an enemy, the hero is struck.
    const glm::vec3 at = enemy->Position();
    // Two units off on the -z side and turned towards the enemy, so that both are within reach of
    // each other.
    hero->SetPosition(at + glm::vec3(0.f, 0.f, -2.f));
    hero->LookAt(at);
    Seconds(3.f);
    EXPECT_LT(heroHealth->realHealth, heroStart);

    // Slashing back damages it.
    const float enemyStart = enemyHealth->realHealth;
    // Setting the animator's flag skips the input, but the blow still has to come through the
    // clip's events.
    hero->Get<engine::Animator>()->SetBool("Attack", true);
    Seconds(1.5f);
    // A kill counts as well as a wound, so the check does not hang on how hard the hero hits.
    EXPECT_TRUE(enemyHealth->enemyDead || enemyHealth->realHealth < enemyStart);

    // A skill spends power.
    auto* power = hero->Get<PlayerPower>();
    const float powerBefore = power->realPower;
    // The slash is switched off before the skill is asked for, so the two flags do not compete in
    // the animator.
    hero->Get<engine::Animator>()->SetBool("Attack", false);
    hero->Get<engine::Animator>()->SetBool("Skill1", true);
    Seconds(0.5f);
    EXPECT_LT(power->realPower, powerBefore);
    hero->Get<engine::Animator>()->SetBool("Skill1", false);
    // Lets the skill play on, so that errors logged late in it are still caught by the last check.
    Seconds(2.f);
    EXPECT_THAT(Errors(), IsEmpty());
}

// The run is root motion, which nothing else holds back: the arena's edges and obstacles must.
TEST_F(GamePlaySceneTest, RunningIntoAWallOrAPillarStopsThere) {
    struct Case {
        const char* what;
        glm::vec3 from;
        float stopBefore;  // z of the face he runs at
    };
    for (const Case& c : {Case{"north wall", {0.f, 0.f, 34.f}, 40.f},
                          Case{"west pillar", {-15.f, 0.f, -8.f}, -2.f}}) {
        SCOPED_TRACE(c.what);
        // Each case loads the level anew, so the second run does not inherit the first one's
        // position or animator flags.
        Play(1);
        engine::SceneObject* hero = Hero();
        hero->SetPosition(c.from);
        hero->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));  // facing +z
        hero->Get<engine::Animator>()->SetBool("Run", true);
        Seconds(3.f);  // far enough to have gone through
        EXPECT_LT(hero->Position().z, c.stopBefore);
        // Together the two bounds leave a band one unit deep: from z = 34 he must end between 39
        // and 40 at the wall, and from z = -8 between -3 and -2 at the pillar. The lower one fails
        // a hero who never ran.
        EXPECT_GT(hero->Position().z, c.stopBefore - 1.f);  // he did get there
        // Sliding off sideways along the face would also keep z in the band, so x must hold.
        EXPECT_NEAR(hero->Position().x, c.from.x, 0.01f);
    }
}

// Knocked back while the hero presses on, an enemy's agent stands still and cannot help.
TEST_F(GamePlaySceneTest, AnEnemyKnockedBackIntoAWallStaysInside) {
    Play(1);
    engine::SceneObject* enemy = runtime.Find("levelObjects/Level 01")->Child(0);
    enemy->SetPosition({0.f, 0.f, 37.f});
    for (int i = 0; i < 60; ++i) {
        // The hero is put back two units behind the enemy each frame, on the side away from the
        // wall, so every push goes towards z = 40.
        Hero()->SetPosition(enemy->Position() - glm::vec3(0.f, 0.f, 2.f));
        enemy->Get<EnemyHealth>()->EnemyTakeBlood(0.01f);  // a knock-back every frame
        Frames(1);
    }
    EXPECT_LT(enemy->Position().z, 40.f);
    // It starts at 37, so it must have been pushed more than one unit; an enemy that never moved
    // would pass the check above.
    EXPECT_GT(enemy->Position().z, 38.f);
}

TEST_F(GamePlaySceneTest, EffectsSpawnAndExpire) {
    Play(1);
    const glm::vec3 corner{30.f, 0.f, -30.f};  // clear of the level's enemies
    for (const char* name : {"HitSpark", "EnemyStrikeSpark", "SkillHit", "SlashThreeImpact",
                             "DeathEffect", "SkillOneCast", "SkillTwoCast", "SkillOneBlast 0",
                             "SkillTwoBlast 0", "SkillThreeBolt 0", "SkillThreeBurst 6"}) {
        SCOPED_TRACE(name);
        // A Ref turns false once its object is destroyed, which is how the expiry is seen below; a
        // raw pointer would be left dangling.
        engine::Ref<engine::SceneObject> effect =
            runtime.Spawn(name, corner, glm::quat(1.f, 0.f, 0.f, 0.f));
        ASSERT_TRUE(effect);
        Frames(1);
        EXPECT_TRUE(effect);
        Seconds(2.f);
        EXPECT_FALSE(effect) << "still there after 2 s";
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(GamePlaySceneTest, ACoinDropPaysTheHeroWhoWalksOverIt) {
    Play(1);
    auto& store = engine::Store::Of(runtime);
    // The purse is compared with what it held before, so coins already in the store do not matter.
    const int before = store.GetInt("TotalCoin");
    engine::Ref<engine::SceneObject> coin =
        runtime.Spawn("CoinPickup", Hero()->Position(), glm::quat(1.f, 0.f, 0.f, 0.f));
    Seconds(0.5f);
    EXPECT_EQ(store.GetInt("TotalCoin"), before + 10);
    EXPECT_FALSE(coin);
}

TEST_F(GamePlaySceneTest, ASpawnedEnemyGuardsWhereItStands) {
    Play(1);
    const glm::vec3 post{25.f, 0.f, -30.f};
    engine::Ref<engine::SceneObject> enemy =
        runtime.Spawn("Enemy (grunt)", post, glm::quat(1.f, 0.f, 0.f, 0.f));
    ASSERT_TRUE(enemy);
    Seconds(2.f);
    // Asked again because two seconds of play could have destroyed it, and the lines below reach
    // through the Ref.
    ASSERT_TRUE(enemy);
    EXPECT_EQ(enemy->tag, "Enemy");
    EXPECT_LT(glm::distance(enemy->Position(), post), 0.5f);
    EXPECT_FALSE(enemy->Get<EnemyHealth>()->enemyDead);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(GamePlaySceneTest, LoadsOffTheMainThread) {
    // This test does not go through Play, so it writes the level number to the store itself before
    // the scene is built.
    engine::Store::Of(runtime).SetInt("LevelNo", 20);
    // The level's own builder, noting the thread it runs on.
    std::thread::id builtOn;
    // The builder writes builtOn through a reference from the loading thread; the test reads it
    // only after the load is done.
    runtime.AddScene("GamePlay, watched", [&](engine::Scene& scene) {
        builtOn = std::this_thread::get_id();
        content::BuildGamePlay(scene);
    });
    auto load = runtime.LoadSceneAsync("GamePlay, watched");
    ASSERT_NE(load, nullptr);
    // The wait is capped at ten frames, so a load that never finishes fails the test instead of
    // hanging it.
    for (int i = 0; i < 10 && !load->IsDone(); ++i) Frames(1);
    Frames(1);
    ASSERT_TRUE(load->IsDone());
    // A default id belongs to no thread. Without this check a builder that never ran would pass
    // the next one, since an empty id also differs from this thread's.
    EXPECT_NE(builtOn, std::thread::id());
    EXPECT_NE(builtOn, std::this_thread::get_id());
    EXPECT_NE(Hero(), nullptr);
    EXPECT_EQ(GlobalClass::TotalEnemies, 12);
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
