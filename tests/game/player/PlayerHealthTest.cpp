#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "engine/ui/Image.h"
#include "game/player/BloodUI.h"
#include "game/player/NumLabels.h"
#include "game/player/PowerUI.h"

namespace {

class PlayerHealthTest : public HeroFixture {
  protected:
    ui::Image* bar = nullptr;
    ui::Panel* overlay = nullptr;

    void SetUp() override {
        LoadLevel([this](engine::Scene& s) {
            bar = &s.CreateObject("HealthBar").Add<ui::Image>();
            // Set inside the builder, so a reload creates a new bar and connects it again.
            health->HealthBar = bar;
        });
        // Fetched once after the load, unlike bar. A test that loads the scene again must fetch it
        // again before using it.
        overlay = redPanel->Get<ui::Panel>();
    }
};

TEST_F(PlayerHealthTest, HealthIsClampedAndCheckedInTheFrameAfterTheChange) {
    struct Case {
        float start, amount;
        // afterCall is the plain sum, afterFrame the same value held within 0 to 100, and fill the
        // part of the bar that is shown.
        float afterCall, afterFrame, fill;
        bool dead;
    };
    const Case cases[] = {
        {10, -15, -5, 0, 0, true},  // killing blow: reads −5 until the next frame
        {90, 40, 130, 100, 1,
         false},  // over-heal: the bar is set from 130 (shown full), then capped
        {50, 0, 50, 50, 0.5f, false},
        {100, -0.5f, 99.5f, 99.5f, 0.995f, false},
    };
    for (const Case& c : cases) {
        // Death lasts for the whole scene, so without a reload the first case would spoil those
        // after it.
        runtime.LoadSceneNow("Test");  // a fresh level for each case
        health->realHealth = c.start;
        health->TakeBlood(c.amount);
        EXPECT_FLOAT_EQ(health->realHealth, c.afterCall) << c.start << " + " << c.amount;
        Frames(1);
        EXPECT_FLOAT_EQ(health->realHealth, c.afterFrame) << c.start << " + " << c.amount;
        EXPECT_FLOAT_EQ(bar->FillAmount(), c.fill) << c.start << " + " << c.amount;
        EXPECT_EQ(health->playerDead, c.dead) << c.start << " + " << c.amount;
    }
}

TEST_F(PlayerHealthTest, DeathFailsTheLevelOnceAndStaysForTheScene) {
    stick->FeedAxis({0, 1});
    Frames(1);
    ASSERT_TRUE(Param("Run"));
    // Called directly, with no release after it, so the attack is still held when the hero dies.
    control->OnAttackButtonPress(*attackButton, true);
    health->realHealth = 10;
    // 10 - 15 = -5, which the next frame treats as death.
    health->TakeBlood(-15);
    Frames(1);

    EXPECT_TRUE(health->playerDead);
    EXPECT_EQ(log.Count("in Fail"), 1);
    EXPECT_EQ(failText->text, "Better Luck Next Time...");
    EXPECT_TRUE(Param("Dead"));
    EXPECT_FALSE(Param("Attack"));
    EXPECT_FALSE(stickObject->ActiveSelf()) << "joystick hidden";
    // The failed level stops game time, so the animator stands still and "Dead" stays set until
    // time runs again below.
    EXPECT_EQ(runtime.TimeScale(), 0.f);

    health->TakeBlood(50);  // a heal after death does not revive
    // Health is above 0 again in these frames, so the state of death must come from the stored
    // flag and not from the value.
    Frames(3);
    EXPECT_TRUE(health->playerDead);
    EXPECT_EQ(log.Count("in Fail"), 1) << "later frames never fail again";
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.f) << "an emptied bar is never updated again";

    // With time running, the dying state plays and "Dead" is cleared so it is not re-entered.
    runtime.SetTimeScale(1);
    Frames(2);
    EXPECT_EQ(animator->CurrentStateName(), "Base Layer.Dying");
    EXPECT_FALSE(Param("Dead"));
}

TEST_F(PlayerHealthTest, RedOverlayFlashesOnDamageOnlyAndFadesOneUnitPerSecond) {
    EXPECT_EQ(overlay->Alpha(), 0.f) << "hidden when created";
    health->TakeBlood(20);
    health->TakeBlood(0);
    // No frame has run, so health now stands at 120 and the cap has not been applied.
    EXPECT_EQ(overlay->Alpha(), 0.f) << "heals and zero never flash";

    health->TakeBlood(-5);
    health->TakeBlood(-5);
    EXPECT_FLOAT_EQ(overlay->Alpha(), 0.5f) << "0.6 / 1.2, set twice to the same value";
    // 100 + 20 + 0 - 5 - 5 = 110.
    EXPECT_FLOAT_EQ(health->realHealth, 110.f) << "both hits subtract (cap comes next frame)";
    Frames(6);  // 0.1 s
    // 0.5 less 0.1 s at one unit per second.
    EXPECT_NEAR(overlay->Alpha(), 0.4f, 1e-4f);
    // Half a second more would take away 0.5 where 0.4 is left, so the alpha has to stop at 0.
    Frames(30);
    EXPECT_EQ(overlay->Alpha(), 0.f);

    health->redPanelTime = 0;  // a bad fade time flashes fully instead of dividing by zero
    health->TakeBlood(-1);
    EXPECT_EQ(overlay->Alpha(), 1.f);
}

TEST_F(PlayerHealthTest, VictoryPoseIsClearedOnceItPlays) {
    health->Victory();
    EXPECT_TRUE(health->victory);
    EXPECT_TRUE(Param("Victory"));
    Frames(2);
    // The state name from the controller is given with its layer in front.
    EXPECT_EQ(animator->CurrentStateName(), "Base Layer.Victory");
    EXPECT_FALSE(Param("Victory"));
    // The component's own flag outlives the animator parameter of the same name, which is cleared
    // as soon as the pose plays.
    EXPECT_TRUE(health->victory);
}

class PlayerPowerTest : public HeroFixture {};

TEST_F(PlayerPowerTest, PowerRefillsUpToTheCapOf100) {
    LoadLevel();
    struct Case {
        float start, speed, after;
    };
    const float frame = kFrame;
    // A speed of 6 adds 6 / 60 = 0.1 in one frame. From 99.9, a speed of 60 would reach 100.9 and
    // is cut to 100.
    const Case cases[] = {
        {-12, 6, 6 * frame},  // spent below 0: reset to 0, then refills
        {0, 6, 6 * frame},   {50, 6, 50 + 6 * frame},
        {99.9f, 60, 100},  // refills and is capped in the same frame
        {100, 60, 100},    // full: nothing added
        {130, 0, 100},     // a potion overshoot is capped
    };
    // The cases share one level, since each sets both the power and the refill speed before its
    // frame.
    for (const Case& c : cases) {
        power->realPower = c.start;
        power->replySpeed = c.speed;
        Frames(1);
        EXPECT_NEAR(power->realPower, c.after, 1e-4f) << "from " << c.start;
    }
    // The last case left 100, so this gives 60.
    power->TakePower(-40);
    EXPECT_FLOAT_EQ(power->realPower, 60) << "unclamped until the next frame";
}

class HudTest : public HeroFixture {};

TEST_F(HudTest, DisplaysShowFractionsAndMaxima) {
    ui::Sprite* bloodSprite = nullptr;
    ui::Label *bloodText = nullptr, *healthMax = nullptr, *powerMax = nullptr;
    ui::Image* powerBar = nullptr;
    LoadLevel([&](engine::Scene& s) {
        engine::SceneObject& hud = s.CreateObject("HUD");
        engine::SceneObject& blood = hud.AddChild("Blood");
        bloodSprite = &blood.Add<ui::Sprite>();
        bloodText = &blood.AddChild("Text").Add<ui::Label>();
        blood.Add<BloodUI>();
        engine::SceneObject& pw = hud.AddChild("Power");
        powerBar = &pw.Add<ui::Image>();
        pw.Add<PowerUI>().powerBar = powerBar;
        engine::SceneObject& hm = hud.AddChild("HealthMax");
        healthMax = &hm.Add<ui::Label>();
        hm.Add<HealthNumLabel>();
        engine::SceneObject& pm = hud.AddChild("PowerMax");
        powerMax = &pm.Add<ui::Label>();
        pm.Add<PowerNumLabel>();
        health->playerHealth = 100;
        power->playerPower = 80;
    });
    health->realHealth = 73.6f;
    power->realPower = 40.9f;
    power->replySpeed = 0;
    Frames(1);
    EXPECT_FLOAT_EQ(health->bloodPercent, 0.73f);
    EXPECT_FLOAT_EQ(bloodSprite->FillAmount(), 0.73f);
    EXPECT_EQ(bloodText->text, "73/100");
    EXPECT_FLOAT_EQ(power->powerPercent, 0.5f) << "40 / 80";
    EXPECT_FLOAT_EQ(powerBar->FillAmount(), 0.5f);
    EXPECT_EQ(healthMax->text, "100");
    EXPECT_EQ(powerMax->text, "80");

    // The text names the whole health the bar shows, at every health: in float, 0.53 × 100
    // is just under 53. Downwards, so the hero dies only at the last one.
    for (int whole = 100; whole >= 0; --whole) {
        health->realHealth = float(whole) + 0.25f * float(whole % 4);
        Frames(1);
        EXPECT_FLOAT_EQ(bloodSprite->FillAmount(), float(whole) / 100.f) << whole;
        EXPECT_EQ(bloodText->text, std::to_string(whole) + "/100") << whole;
    }

    health->playerHealth = 0;  // a bad maximum reads as an empty fraction, not a division by 0
    Frames(1);
    EXPECT_EQ(health->bloodPercent, 0.f);
}

}  // namespace
