/*
 * Checks the potion buttons and the counters for coins, stones and keys in the scene that
 * WorldFixture builds. A press spends one potion, raises health or power and shuts the button for
 * four seconds under a shrinking cover. Presses act at once, but text, cover and blocking follow
 * with the next frame, so the tests run one before looking. Adding to a count keeps it between 0
 * and INT_MAX, and the coin counter takes its value from the store again on each frame.
 */
#include <climits>

#include "tests/game/world/WorldFixture.h"

namespace {

class PotionTest : public WorldFixture {
  protected:
    void SetUp() override { Build(0, 0); }
    // A shut button is one whose volume is disabled. The tests call OnPress directly and so pass
    // by that block, which means OnPress has to refuse by itself.
    bool Pressable(engine::SceneObject& button) {
        return button.Get<engine::BoxVolume>()->Enabled();
    }
    float Cover(engine::SceneObject& button) {
        return button.FindChild("Cover")->Get<ui::Sprite>()->FillAmount();
    }
};

TEST_F(PotionTest, AHealthPotionHealsAndTheButtonRestsFourSecondsUnderItsCover) {
    engine::SceneObject& button = blood->Object();
    blood->bloodNumber = 3;
    blood->bloodAdd = 25.f;
    health->realHealth = 40.f;
    Frames(1);
    ASSERT_TRUE(Pressable(button));
    blood->OnPress();
    EXPECT_FLOAT_EQ(health->realHealth, 65.f);
    Frames(1);
    EXPECT_EQ(Text(button), "x2");
    EXPECT_FALSE(Pressable(button));
    EXPECT_NEAR(Cover(button), 1.f, 0.01f);

    blood->OnPress();  // what a press on a blocked button would do: nothing
    EXPECT_EQ(blood->bloodNumber, 2);
    Seconds(2.f);
    EXPECT_NEAR(Cover(button), 0.5f, 0.01f);
    runtime.SetTimeScale(0.f);
    // If this time counted, 2 + 3 s would have ended the four-second rest and the cover would be
    // gone.
    Seconds(3.f);
    EXPECT_NEAR(Cover(button), 0.5f, 0.01f) << "frozen while game time stands";
    runtime.SetTimeScale(1.f);
    // Brings the rest to just under 4 s, so the button is still shut; the next 0.1 s carries it
    // past the end.
    Seconds(1.95f);
    EXPECT_FALSE(Pressable(button));
    Seconds(0.1f);
    EXPECT_EQ(Cover(button), 0.f);
    EXPECT_TRUE(Pressable(button));
}

TEST_F(PotionTest, TheLastPotionLeavesTheButtonShutUntilMoreAreBought) {
    engine::SceneObject& button = powerPotions->Object();
    powerPotions->powerNumber = 1;
    powerPotions->powerAdd = 20.f;
    power->realPower = 10.f;
    Frames(1);
    powerPotions->OnPress();
    EXPECT_FLOAT_EQ(power->realPower, 30.f);
    // Past the four-second rest, so what keeps the button shut now is the count of 0.
    Seconds(4.2f);
    EXPECT_EQ(Text(button), "x0");
    EXPECT_FALSE(Pressable(button));
    powerPotions->OnPress();
    EXPECT_FLOAT_EQ(power->realPower, 30.f) << "no potion, nothing to drink";
    EXPECT_EQ(powerPotions->powerNumber, 0);

    // Written straight to the field, without a call to the button, so the button has to look at
    // its count on each frame to open again.
    powerPotions->powerNumber += 2;  // as the shop adds them
    Frames(1);
    EXPECT_TRUE(Pressable(button));
    EXPECT_EQ(Text(button), "x2");
}

TEST_F(PotionTest, CountersShowTheirCountsAndTheStoredCoinsWithinAFrame) {
    SetCoins(70);
    stones->stonesNum = 4;
    // The counter writes its text before it raises the count to 0, so this one frame shows X-2
    // although the field already holds 0 afterwards.
    keys->keyNum = -2;
    Frames(1);
    EXPECT_EQ(Text(coins->Object()), "X70");
    EXPECT_EQ(Text(stones->Object()), "X4");
    EXPECT_EQ(Text(keys->Object()), "X-2");
    EXPECT_EQ(keys->keyNum, 0) << "never left below 0";
    // Changes only the counter's own number, 70 - 50 = 20. The next frame brings back the stored
    // 70, so a lasting change has to be made in the store.
    coins->CoinsNumAdd(-50);
    EXPECT_EQ(coins->coinsNum, 20);
    Frames(1);
    EXPECT_EQ(coins->coinsNum, 70) << "the stored total wins";
    EXPECT_EQ(CoinsNum::Instance.Get(), coins);
}

// The counters stop at the top instead of wrapping round to a negative count, and a key
// spent or a potion drunk takes one, never below none.
// A fallen hero drinks nothing: a press spends no potion and brings no health or power back.
TEST_F(PotionTest, AFallenHeroTakesNoPotion) {
    blood->bloodNumber = 2;
    powerPotions->powerNumber = 2;
    powerPotions->powerAdd = 30.f;
    power->realPower = 20.f;
    health->realHealth = -5.f;
    Frames(2);
    ASSERT_TRUE(health->playerDead);
    // Power may still creep up during the frame that follows, so the last check allows a rise of
    // less than 1, far from the potion's 30.
    const float before = power->realPower;
    blood->OnPress();
    powerPotions->OnPress();
    Frames(1);
    EXPECT_EQ(blood->bloodNumber, 2);
    EXPECT_EQ(powerPotions->powerNumber, 2);
    EXPECT_EQ(health->realHealth, 0.f);
    EXPECT_LT(power->realPower, before + 1.f) << "no potion's worth of power";
}

TEST_F(PotionTest, CountsStopAtTheTopAndNeverGoBelowNone) {
    SetCoins(INT_MAX - 10);
    Frames(1);
    coins->CoinsNumAdd(20);
    EXPECT_EQ(coins->coinsNum, INT_MAX);
    stones->stonesNum = INT_MAX - 1;
    stones->StonesNumAdd(5);
    EXPECT_EQ(stones->stonesNum, INT_MAX);
    keys->keyNum = INT_MAX;
    keys->KeyNumAdd(1);
    EXPECT_EQ(keys->keyNum, INT_MAX);
    blood->bloodNumber = INT_MAX - 2;
    blood->BloodNumberAdd(3);
    EXPECT_EQ(blood->bloodNumber, INT_MAX);
    powerPotions->powerNumber = INT_MAX;
    powerPotions->PowerNumAdd(INT_MAX);
    EXPECT_EQ(powerPotions->powerNumber, INT_MAX);

    keys->keyNum = 1;
    keys->KeyNumAdd(-3);
    EXPECT_EQ(keys->keyNum, 0);
    // The count stands at INT_MAX here, and INT_MAX + INT_MIN is -1, so it has to stop at 0.
    stones->StonesNumAdd(INT_MIN);
    EXPECT_EQ(stones->stonesNum, 0);
}

}  // namespace
