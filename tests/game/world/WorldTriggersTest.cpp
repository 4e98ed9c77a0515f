/*
 * Checks what happens when the hero walks into pickups, the salesman's area and the passage to the
 * next scene, and what the play-again button undoes. Trigger spheres are placed along the x axis,
 * clear of the hero's parking spot, and the hero is moved by setting his position and running
 * frames so that contacts are noticed. Scene changes are followed through the persistent scene,
 * where carried objects must survive one load and be gone after the return to the menu.
 */
#include "game/world/KeyTrigger.h"
#include "game/world/MenuButtons.h"
#include "game/world/NextSceneTrigger.h"
#include "game/world/SalesManTrigger.h"
#include "game/world/StonesTrigger.h"
#include "tests/game/world/WorldFixture.h"

namespace {

class WorldTriggersTest : public WorldFixture {
  protected:
    // The volume is marked as a trigger, so it reports contact instead of acting as an obstacle.
    engine::SceneObject* At(engine::Scene& s, const char* name, glm::vec3 at) {
        engine::SceneObject& o = s.CreateObject(name);
        o.localPosition = at;
        o.Add<engine::SphereVolume>().isTrigger = true;
        return &o;
    }
    // Moves the hero in, then back to his starting place, running two frames each time so that
    // both the entry and the exit are seen.
    void Visit(glm::vec3 at) {
        hero->SetPosition(at);
        Frames(2);
        hero->SetPosition({0.f, 0.f, -30.f});
        Frames(2);
    }
};

TEST_F(WorldTriggersTest, StonesAndKeysGoOnTheCountersOnceAndOnlyForTheHero) {
    // A Ref tests false once its object is destroyed, which is how the test sees that a pickup was
    // consumed; a raw pointer would dangle.
    engine::Ref<engine::SceneObject> stone, key;
    int effects = 0;
    engine::SceneObject* enemy = nullptr;
    Build(1, 2, [&](engine::Scene& s) {
        // The template's build function just counts, so effects is the number of times the sparkle
        // was spawned.
        s.DefineTemplate("Sparkle", [&](engine::SceneObject&) { ++effects; });
        stone = At(s, "Stone", {10.f, 0.f, 0.f});
        auto& st = stone->Add<StonesTrigger>();
        st.num = 3;
        st.stonesEffect = "Sparkle";
        key = At(s, "Key", {20.f, 0.f, 0.f});
        key->Add<KeyTrigger>();
        enemy = &s.CreateObject("Enemy");
        enemy->tag = "Enemy";
        enemy->Add<engine::CapsuleVolume>();
    });
    // The enemy goes through both spheres first. If a pickup ignored the tag, it would be gone
    // before the hero arrives.
    enemy->SetPosition({10.f, 0.f, 0.f});
    Frames(2);
    enemy->SetPosition({20.f, 0.f, 0.f});
    Frames(2);
    EXPECT_TRUE(stone && key);
    Visit({10.f, 0.f, 0.f});
    Visit({20.f, 0.f, 0.f});
    EXPECT_FALSE(stone);
    EXPECT_FALSE(key);
    EXPECT_EQ(effects, 1);
    // 2 stones at the start plus the pickup's num of 3 make 5; the key adds one to the starting 1.
    EXPECT_EQ(stones->stonesNum, 5);
    EXPECT_EQ(keys->keyNum, 2);
    EXPECT_EQ(Text(keys->Object()), "X2");
}

TEST_F(WorldTriggersTest, LeavingTheSalesmanClosesEveryShopPanel) {
    engine::SceneObject *shop = nullptr, *news = nullptr, *man = nullptr;
    Build(0, 0, [&](engine::Scene& s) {
        shop = &s.CreateObject("Shop");
        news = &s.CreateObject("News");
        man = At(s, "SalesMan", {10.f, 0.f, 0.f});
        man->Add<engine::SoundSource>();
        auto& t = man->Add<SalesManTrigger>();
        t.salsePanel = shop;
        t.bloodSalePanel = salePanel[0];
        t.powerSalePanel = salePanel[1];
        t.keySalePanel = salePanel[2];
        t.newsPanel = news;
        t.salesManSound = Clip("hello");
    });
    // Hidden after the build so that seeing it active below proves the trigger opened it. The
    // other panels stay active, so their closing is a real change too.
    shop->SetActive(false);
    hero->SetPosition({10.f, 0.f, 0.f});
    Frames(2);
    EXPECT_TRUE(shop->ActiveSelf());
    EXPECT_EQ(Plays("hello"), 1);
    // The clip must still be playing here, or the later check that it stops would prove nothing.
    ASSERT_TRUE(man->Get<engine::SoundSource>()->IsPlaying());
    hero->SetPosition({0.f, 0.f, -30.f});
    Frames(2);
    for (engine::SceneObject* o : {shop, salePanel[0], salePanel[1], salePanel[2], news})
        EXPECT_FALSE(o->ActiveSelf()) << o->name;
    EXPECT_FALSE(man->Get<engine::SoundSource>()->IsPlaying()) << "his greeting stops";
}

TEST_F(WorldTriggersTest, ThePassageCarriesItsObjectsToTheirPointsAndPlayAgainLeavesThemBehind) {
    runtime.AddScene("Scene2", [](engine::Scene& s) { s.CreateObject("Arena"); });
    runtime.AddScene("Menu", [](engine::Scene& s) { s.CreateObject("Menu"); });
    NextSceneTrigger* passage = nullptr;
    engine::SceneObject *boss = nullptr, *man = nullptr, *left = nullptr;
    Build(0, 0, [&](engine::Scene& s) {
        boss = &s.CreateObject("Boss");
        man = &s.CreateObject("SalesMan");
        left = &s.CreateObject("LeftBehind");
        passage = &At(s, "Passage", {10.f, 0.f, 0.f})->Add<NextSceneTrigger>();
        passage->playerNinja = hero;
        // Index 1 is the UI root because the fixture creates it right after the hero.
        passage->uiRoot = s.Roots()[1].get();
        passage->boss = boss;
        passage->salesMan = man;
        passage->playerCamera = &s.CreateObject("Camera");
        passage->playerJoystick = &s.CreateObject("Joystick");
        passage->transPoint1 = &s.CreateObject("T1");
        passage->transPoint2 = &s.CreateObject("T2");
    });
    EXPECT_EQ(passage->bossNewPoint, glm::vec3(0.f, 0.f, 25.f));
    // Taken before the load, since left itself dangles once the old scene is destroyed.
    engine::Ref<engine::SceneObject> gone = left;
    hero->SetPosition({10.f, 0.f, 0.f});
    Frames(2);
    ASSERT_EQ(runtime.ActiveScene()->Name(), "Scene2");
    EXPECT_FALSE(gone);
    EXPECT_EQ(hero->Position(), glm::vec3(0.f, 0.f, -11.f));
    EXPECT_EQ(boss->Position(), glm::vec3(0.f, 0.f, 25.f));
    EXPECT_EQ(man->Position(), glm::vec3(-1.f, 0.f, -6.f));
    // The UI tree is still found under its old path and holds the same key counter, so it was
    // moved and not rebuilt.
    EXPECT_EQ(runtime.Find("UI Root/Camera/Anchor-TopRight/Panel/Key"), &keys->Object());
    // The eight are the hero, UI root, boss, salesman, camera, joystick, T1 and T2. The passage
    // and LeftBehind are not among them.
    EXPECT_EQ(runtime.PersistentScene().Roots().size(), 8u);

    auto& again = runtime.ActiveScene()->CreateObject("Again").Add<GameAgain>();
    again.uiRoot = runtime.Find("UI Root");
    again.playerNinja = hero;
    again.boss = boss;
    again.salseMan = man;
    // Pairs each reference field with an object name and fills it by lookup, as the carried
    // objects now live outside the active scene.
    for (auto [field, name] : std::initializer_list<std::pair<PanelRef*, const char*>>{
             {&again.playerCamera, "Camera"},
             {&again.playerJoystick, "Joystick"},
             {&again.transPoint1, "T1"},
             {&again.transPoint2, "T2"}})
        *field = runtime.Find(name);
    again.OnClick();
    // The change of scene takes effect during a frame, so one must run before the menu and the
    // emptied persistent scene can be checked.
    Frames(1);
    EXPECT_EQ(runtime.ActiveScene()->Name(), "Menu");
    EXPECT_TRUE(runtime.PersistentScene().Roots().empty());
    EXPECT_EQ(runtime.FindByTag("PlayerNinja"), nullptr);
}

}  // namespace
