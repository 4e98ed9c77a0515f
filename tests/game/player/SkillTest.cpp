/*
 * Tests the skill buttons' cooldowns and the skills themselves, from the animation event to the
 * effects that appear. SkillCD charges the cost, runs the cooldown and switches the button's
 * cover, counter and press area; PlayerSkill spawns an opening effect and, for the first two
 * skills, strikes after a delay. The two meet when a skill event starts the cooldown on its own
 * button, so power is charged without a press. The tests step through time in frames of 1/60 s,
 * with the refill of power turned off so that the sums come out exactly.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "HeroFixture.h"

namespace {

class SkillCDTest : public HeroFixture {
  protected:
    // These pointers are taken once in SetUp and belong to the scene loaded there. A test that
    // reloads must go through the fixture's arrays instead.
    SkillCD* one = nullptr;
    engine::SceneObject* button = nullptr;
    ui::Sprite* cover = nullptr;
    ui::Label* seconds = nullptr;
    engine::SphereVolume* volume = nullptr;

    void SetUp() override {
        LoadLevel();
        one = cd[0];
        button = skillButton[0];
        // The button itself carries a plain widget, so the sprite and label found here are those
        // of its two children.
        cover = button->GetInChildren<ui::Sprite>();
        seconds = button->GetInChildren<ui::Label>();
        volume = button->Get<engine::SphereVolume>();
        power->replySpeed = 0;
        // The cooldown sets up the cover, the counter and the press area before the tests look at
        // them.
        Frames(1);
    }
};

TEST_F(SkillCDTest, ShortOfPowerTheButtonIsCoveredAndTakesNoPress) {
    EXPECT_TRUE(volume->Enabled());
    EXPECT_EQ(cover->FillAmount(), 0.f);
    EXPECT_FALSE(seconds->Enabled()) << "counter hidden before the first frame";

    power->realPower = 25;  // costs 30
    Frames(1);
    EXPECT_FALSE(volume->Enabled());
    EXPECT_EQ(cover->FillAmount(), 1.f);
    // Press finds the area even while it is switched off, so the pointer really goes down on the
    // button and the button has to ignore it.
    Press(*button, true);
    EXPECT_FALSE(Param("Skill1")) << "a covered button hears nothing";
    Press(*button, false);

    // Exactly the cost is enough; the button does not ask for more than that.
    power->realPower = 30;
    Frames(1);
    EXPECT_TRUE(volume->Enabled()) << "uncovers in the frame the power reaches the cost";
    EXPECT_EQ(cover->FillAmount(), 0.f);
    Press(*button, true);
    EXPECT_TRUE(Param("Skill1"));
}

TEST_F(SkillCDTest, ClickChargesTheCostOnceAndIgnoresClicksWhileCooling) {
    struct Case {
        float start, left;
    };
    // Click does not check the power itself, so 10 - 30 goes to -20. Holding back a press the hero
    // cannot pay for is left to the covered button.
    for (const Case c : {Case{35, 5}, Case{30, 0}, Case{10, -20}}) {
        runtime.LoadSceneNow("Test");
        power->replySpeed = 0;
        Frames(1);
        // Goes through cd[0], which the reload has refilled; `one` still points into the scene
        // before it.
        cd[0]->Click(false);
        EXPECT_FALSE(cd[0]->Cooling()) << "Click(false) does nothing";
        power->realPower = c.start;
        cd[0]->Click(true);
        EXPECT_FLOAT_EQ(power->realPower, c.left) << "from " << c.start;
        Frames(30);
        cd[0]->Click(true);
        // A debt of -20 has been raised to 0 by the frames in between, hence the max.
        EXPECT_FLOAT_EQ(power->realPower, std::max(c.left, 0.f)) << "no second charge";
        // 30 frames are half a second, so 5 - 0.5 = 4.5 s remain.
        EXPECT_NEAR(cd[0]->CurrentTime(), 4.5f, 1e-3f) << "the running cooldown is not restarted";
    }
}

TEST_F(SkillCDTest, CounterCountsDownAndTheCoverShrinksOverTheCooldown) {
    one->Click(true);
    EXPECT_TRUE(seconds->Enabled());
    EXPECT_FALSE(volume->Enabled());
    EXPECT_EQ(cover->FillAmount(), 1.f);

    std::vector<std::string> shown;
    int frames = 0;
    // The limit of 400 frames ends the loop if the cooldown never does; it should take 5 * 60 =
    // 300.
    while (one->Cooling() && frames < 400) {
        Frames(1);
        ++frames;
        // Notes a text when it differs from the last one, and only while cooling, since the
        // counter is hidden in the frame that ends the cooldown.
        if (one->Cooling() && (shown.empty() || shown.back() != seconds->text))
            shown.push_back(seconds->text);
        if (frames == 150) {
            EXPECT_NEAR(cover->FillAmount(), 0.5f, 1e-3f) << "linear: half way at 2.5 s";
            EXPECT_FALSE(volume->Enabled());
        }
    }
    // Starts at "4" and not "5" because the seconds are cut down to whole numbers: after the first
    // frame 4.98 s are left.
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
    // One frame of slack allows for rounding in the sum of 300 steps of 1/60 s.
    EXPECT_NEAR(frames, 300, 1);
    EXPECT_FALSE(seconds->Enabled());
    EXPECT_TRUE(volume->Enabled());
    EXPECT_EQ(cover->FillAmount(), 0.f);
}

TEST_F(SkillCDTest, CooldownEndingShortOfPowerReopensForOneFrameOnly) {
    one->Click(true);  // 100 → 70
    // Below the cost of 30, so the button should be covered for want of power once the cooldown is
    // over.
    power->realPower = 10;
    for (int i = 0; i < 400 && one->Cooling(); ++i) Frames(1);
    // That last frame covered the button first, then the ending cooldown reopened it.
    ASSERT_FALSE(one->Cooling());
    EXPECT_TRUE(volume->Enabled());
    EXPECT_EQ(cover->FillAmount(), 0.f);
    Frames(1);
    EXPECT_FALSE(volume->Enabled());
    EXPECT_EQ(cover->FillAmount(), 1.f);
}

TEST_F(SkillCDTest, ZeroCooldownEndsInItsFirstFrame) {
    one->cdTime = 0;
    one->Click(true);
    Frames(1);
    EXPECT_FALSE(one->Cooling());
    // An exact comparison with 0 also fails for a NaN, which a division by the zero cooldown could
    // give.
    EXPECT_EQ(cover->FillAmount(), 0.f);
    EXPECT_TRUE(volume->Enabled());
}

// Records where each spawned effect appeared, in order.
class PlayerSkillTest : public HeroFixture {
  protected:
    std::vector<std::pair<std::string, glm::vec3>> spawned;

    engine::Ref<engine::SceneObject> Point(engine::Scene& s, glm::vec3 at) {
        // The points share one name; the tests tell them apart by position.
        engine::SceneObject& p = s.CreateObject("Point");
        p.localPosition = at;
        return &p;
    }

    void SetUp() override {
        LoadLevel([this](engine::Scene& s) {
            for (const char* name : {"S1Open", "S1Damage", "S2Open", "S2Damage", "S3"})
                s.DefineTemplate(name, [this, name](engine::SceneObject& root) {
                    // The callback is set while the template builds its object, before OnCreate
                    // runs on it. Capturing name by value is enough, since it points to a string
                    // literal that lasts as long as the program.
                    root.Add<Probe>().onCreate = [this, name](engine::SceneObject& o) {
                        spawned.emplace_back(name, o.Position());
                    };
                });
            PlayerSkill& k = *skills;
            k.skillOneEffectPrefab = "S1Open";
            k.skillOneDamagePrefab = "S1Damage";
            k.skillTwoEffectPrefab = "S2Open";
            k.skillTwoDamagePrefab = "S2Damage";
            k.skillThreeEffectPrefab = "S3";
            k.skillOnePoint = Point(s, {0, 0, 1});
            k.skillTwoPoint = Point(s, {0, 0, 2});
            // The component has separate fields instead of an array, so their addresses are
            // collected here to fill them in a loop. The x of a strike point is the number of its
            // skill and z its index, so a recorded position shows which point was used.
            engine::Ref<engine::SceneObject>* one[] = {&k.point1, &k.point2, &k.point3, &k.point4,
                                                       &k.point5, &k.point6, &k.point7, &k.point8};
            for (int i = 0; i < 8; ++i) *one[i] = Point(s, {1, 0, float(i)});
            engine::Ref<engine::SceneObject>* two[] = {&k.skillTwoPoint1, &k.skillTwoPoint2,
                                                       &k.skillTwoPoint3, &k.skillTwoPoint4,
                                                       &k.skillTwoPoint5, &k.skillTwoPoint6};
            for (int i = 0; i < 6; ++i) *two[i] = Point(s, {2, 0, float(i)});
            engine::Ref<engine::SceneObject>* three[] = {&k.skillThreePoint1, &k.skillThreePoint2,
                                                         &k.skillThreePoint3, &k.skillThreePoint4,
                                                         &k.skillThreePoint5};
            for (int i = 0; i < 5; ++i) *three[i] = Point(s, {3, 0, float(i)});
            k.skillOneMusic1 = Clip("s1a");
            k.skillOneMusic2 = Clip("s1b");
            k.playerSkillOneSound = Clip("s1voice");
            k.skillTwoMusic = Clip("s2");
            k.skillThreeMusic = Clip("s3");
        });
        power->replySpeed = 0;
        // Changed after the load, so a reload would bring back the cost of 30.
        for (SkillCD* c : cd) c->usePower = -20;
        Frames(1);  // the skills find their buttons' cooldowns before the first frame
    }

    struct Probe : engine::Component {
        std::function<void(engine::SceneObject&)> onCreate;
        void OnCreate() override {
            if (onCreate) onCreate(Object());
        }
    };

    int Count(const std::string& name) const {
        int n = 0;
        // The comparison adds 1 for each match.
        for (const auto& [what, at] : spawned) n += what == name;
        return n;
    }
};

TEST_F(PlayerSkillTest, SkillOneOpensThenStrikesAtItsEightPoints1point5SecondsLater) {
    skills->Invoke("SkillOne", true);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::pair<std::string, glm::vec3>{"S1Open", {0, 0, 1}}));
    EXPECT_EQ(Mixer().CountPlays("s1a"), 1);
    // 100 - 20, although nothing pressed the button.
    EXPECT_FLOAT_EQ(power->realPower, 80) << "the button's cooldown charged the cost";
    EXPECT_TRUE(cd[0]->Cooling());

    // Checks on both sides of the delay: 1.45 s is too early, and 1.55 s is just past the 1.5 s.
    Seconds(1.45f);
    EXPECT_EQ(Count("S1Damage"), 0);
    Seconds(0.1f);
    ASSERT_EQ(Count("S1Damage"), 8);
    // Entry 0 is the opening effect, so the strikes start at entry 1 and come in the order of the
    // points.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(spawned[1 + i].second, glm::vec3(1, 0, float(i)));
    EXPECT_EQ(Mixer().CountPlays("s1b"), 1);

    skills->Invoke("SkillOneSound", false);
    EXPECT_EQ(Mixer().CountPlays("s1voice"), 0);
    skills->Invoke("SkillOneSound", true);
    EXPECT_EQ(Mixer().CountPlays("s1voice"), 1);
}

TEST_F(PlayerSkillTest, OverlappingSkillsEachRunTheirOwnDelayAndReplaysChargeNothing) {
    skills->Invoke("SkillOne", true);
    Seconds(0.5f);
    skills->Invoke("SkillTwo", true);
    // The replay shows its effect and plays its sound again, and its strikes are counted too; the
    // running cooldown just keeps it from being charged.
    skills->Invoke("SkillOne", true);  // replayed while cooling
    EXPECT_EQ(Count("S1Open"), 2);
    EXPECT_EQ(Mixer().CountPlays("s1a"), 2);
    EXPECT_FLOAT_EQ(power->realPower, 60) << "skill 1 charged once, skill 2 once";

    // Now at 1.55 s: the first skill 1 was due at 1.5 s, while the two skills started at 0.5 s are
    // due at 2 s.
    Seconds(1.05f);
    EXPECT_EQ(Count("S1Damage"), 8) << "the first skill 1 only";
    EXPECT_EQ(Count("S2Damage"), 0);
    Seconds(0.5f);
    // Two runs of eight strikes each, now that 2.05 s have passed.
    EXPECT_EQ(Count("S1Damage"), 16);
    EXPECT_EQ(Count("S2Damage"), 6);
    EXPECT_EQ(Mixer().CountPlays("s2"), 1);
}

TEST_F(PlayerSkillTest, SkillThreeStrikesAtOnceSilentlyAndFalseEventsDoNothing) {
    for (const char* e : {"SkillOne", "SkillTwo", "SkillThree"}) skills->Invoke(e, false);
    // Longer than the delay of 1.5 s, so a strike started by a false event would have appeared by
    // now.
    Seconds(2);
    EXPECT_TRUE(spawned.empty());
    EXPECT_FLOAT_EQ(power->realPower, 100);

    skills->Invoke("SkillThree", true);
    ASSERT_EQ(Count("S3"), 5);
    // There is no opening effect here, so the strikes start at entry 0.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(spawned[i].second, glm::vec3(3, 0, float(i)));
    EXPECT_TRUE(cd[2]->Cooling());
    // Silent even though SetUp gave this skill a clip.
    EXPECT_TRUE(Mixer().Plays().empty());
}

TEST_F(PlayerSkillTest, DelayStopsWithTheHeroAndStandsStillWithGameTime) {
    skills->Invoke("SkillTwo", true);
    runtime.SetTimeScale(0);
    // Twice the delay passes in frames, but with the time scale at 0 the wait does not move on.
    Seconds(3);
    EXPECT_EQ(Count("S2Damage"), 0) << "game time stopped";
    // Time runs again before the hero is switched off, so from here on the inactive hero is what
    // holds the strikes back.
    runtime.SetTimeScale(1);
    hero->SetActive(false);
    Seconds(3);
    EXPECT_EQ(Count("S2Damage"), 0) << "the sequence stopped with the hero";
}

}  // namespace
