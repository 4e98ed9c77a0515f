/*
 * Checks a coin pickup: a trigger volume that pays its worth into the stored TotalCoin, plays a
 * sound and removes its object 0.3 s later. The coin lies at the origin while the hero and an
 * enemy wait 10 units away; the tests move them with SetPosition and run frames so that the
 * overlap is noticed. The balance starts at 7 and the coin is worth 5, so exactly one payment
 * gives 12.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"
#include "engine/store/Store.h"
#include "game/world/CoinsTrigger.h"
#include "tests/support/SceneFixture.h"

namespace {

class CoinsTriggerTest : public testing_support::SceneFixture {
  protected:
    engine::SceneObject* hero = nullptr;
    engine::SceneObject* enemy = nullptr;
    // A Ref turns false once its object is destroyed, which is how the tests see the coin go; a
    // raw pointer would be left dangling.
    engine::Ref<engine::SceneObject> coin;

    void SetUp() override {
        Load([this](engine::Scene& s) {
            engine::SceneObject& pickup = s.CreateObject("Coin");
            pickup.Add<engine::SphereVolume>().isTrigger = true;
            pickup.Add<engine::SoundSource>();
            auto& trigger = pickup.Add<CoinsTrigger>();
            trigger.num = 5;
            trigger.coinsSound = engine::MakeClip("coin", std::vector<float>(441, 0.1f));
            coin = &pickup;
            hero = &Body(s, "Hero", "PlayerNinja");
            enemy = &Body(s, "Enemy", "Enemy");
        });
        engine::Store::Of(runtime).SetInt("TotalCoin", 7);
    }
    // The two bodies differ in name and tag alone, so a coin that treats them differently must go
    // by one of these.
    static engine::SceneObject& Body(engine::Scene& s, const char* name, const char* tag) {
        engine::SceneObject& o = s.CreateObject(name);
        o.tag = tag;
        o.localPosition = {10.f, 0.f, 0.f};
        o.Add<engine::CapsuleVolume>();
        return o;
    }
    int Coins() { return engine::Store::Of(runtime).GetInt("TotalCoin"); }
    int Sounds() { return runtime.GetService<engine::Mixer>().CountPlays("coin"); }
};

TEST_F(CoinsTriggerTest, OnlyTheHeroCollectsAndThePickupGoesAfterAThirdOfASecond) {
    Frames(2);
    enemy->SetPosition({0.f, 0.f, 0.f});
    // Longer than a collected coin lies there, so a coin still present shows that the enemy did
    // not start its removal either.
    Seconds(0.5f);
    EXPECT_EQ(Coins(), 7) << "other bodies change nothing";
    EXPECT_TRUE(coin);

    hero->SetPosition({0.f, 0.f, 0.f});
    Frames(3);
    EXPECT_EQ(Coins(), 12) << "paid once on entry, not while inside";
    EXPECT_EQ(Sounds(), 1);
    // The two waits bracket the removal: 0.2 s after the entry frames the coin is still there, and
    // at 0.35 s it is gone.
    Seconds(0.2f);
    EXPECT_TRUE(coin);
    Seconds(0.15f);
    EXPECT_FALSE(coin);
    EXPECT_EQ(Coins(), 12);
}

// A coin is paid once: stepping out and back in during the third of a second it lies there
// yet pays nothing more.
TEST_F(CoinsTriggerTest, ASecondEntryBeforeThePickupGoesPaysNothing) {
    Frames(2);
    hero->SetPosition({0.f, 0.f, 0.f});
    Frames(3);
    hero->SetPosition({10.f, 0.f, 0.f});
    Frames(3);
    hero->SetPosition({0.f, 0.f, 0.f});
    Frames(3);
    EXPECT_EQ(Coins(), 12);
    EXPECT_EQ(Sounds(), 1);
    Seconds(0.25f);
    EXPECT_FALSE(coin) << "removed 0.3 s after the first entry";
    EXPECT_EQ(Coins(), 12);
}

TEST_F(CoinsTriggerTest, APickupNearTheTopLeavesTheBalanceAtTheTop) {
    // Only 2 below the top, so a plain sum with the coin's 5 would overflow.
    engine::Store::Of(runtime).SetInt("TotalCoin", INT_MAX - 2);
    Frames(2);
    hero->SetPosition({0.f, 0.f, 0.f});
    Frames(3);
    EXPECT_EQ(Coins(), INT_MAX);
}

}  // namespace
