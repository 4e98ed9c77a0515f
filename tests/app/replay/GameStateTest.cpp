/*
 * Checks that the hash of a running game tells which part of it changed. A small level is built
 * and hashed once as the reference; then, for each row of a table, it is built afresh, hashed
 * again to confirm nothing differs, given one change, and the names of the differing parts are
 * compared with the expected string. The store is shared by all the rows, while the scene is
 * loaded anew for each.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/replay/GameState.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Rig.h"
#include "game/state/Tags.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::SceneObject;

class GameStateTest : public testing_support::SceneFixture {
  protected:
    // Build points these at the objects of the scene it has just loaded. The changes capture the
    // fixture and read the pointers only when called, so they act on the latest scene.
    SceneObject *hero = nullptr, *enemy = nullptr, *reserve = nullptr, *boss = nullptr,
                *music = nullptr;

    // A level: the hero, two enemies (one waiting, inactive), the boss and a root that is
    // none of them.
    void Build() {
        Load([this](engine::Scene& s) {
            SceneObject& players = s.CreateObject("Players");
            hero = &players.AddChild("Ninja");
            hero->tag = std::string(Tags::player);
            SceneObject& level = s.CreateObject("Level");
            for (SceneObject** e : {&enemy, &reserve}) {
                *e = &level.AddChild(e == &enemy ? "Enemy 01" : "Enemy 02");
                (*e)->tag = std::string(Tags::enemy);
                (*e)->Add<engine::Rig>();
            }
            // Inactive from the start, so that a case can add an enemy by activation alone.
            reserve->SetActive(false);
            boss = &s.CreateObject("Boss");
            boss->tag = std::string(Tags::boss);
            boss->Add<engine::Rig>();
            music = &s.CreateObject("Music");
        });
    }
};

TEST_F(GameStateTest, EachChangeIsNamedByThePartItBelongsTo) {
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* differs;
    };
    const Case cases[] = {
        {"nothing", [] {}, ""},
        {"an enemy steps",
         [this] {
             enemy->SetPosition({0.f, 0.f, 0.1f});
         },
         "enemies"},
        {"an enemy's published field", [this] { enemy->Get<engine::Rig>()->blendTime += 1.f; },
         "enemies"},
        {"the boss's published field", [this] { boss->Get<engine::Rig>()->blendTime += 1.f; },
         "enemies"},
        {"an enemy joins", [this] { reserve->SetActive(true); }, "enemies"},
        {"an enemy falls",
         [this] {
             enemy->Remove();
             runtime.Step(0.f);
         },
         "enemies"},
        {"the hero walks",
         [this] {
             hero->SetPosition({1.f, 0.f, 0.f});
         },
         "hero"},
        {"a root goes off", [this] { music->SetActive(false); }, "scene"},
        // Last: the store outlives the scene.
        {"the store", [this] { engine::Store::Of(runtime).SetInt("Coins", 3); }, "store"},
    };
    Build();
    const replay::StateHash first = replay::HashState(runtime);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built again, at other addresses: the same scene hashes the same.
        Build();
        // Differences below compares with the first build, so a level that already hashed
        // otherwise would blur the result; the assertion ends the test there.
        ASSERT_EQ(replay::HashState(runtime), first);
        c.change();
        // The whole string is compared, so a change that also showed in a second part fails.
        EXPECT_EQ(replay::Differences(first, replay::HashState(runtime)), c.differs);
    }
}

}  // namespace
