/*
 * Checks the bot's steering arithmetic by its effect: a direction becomes a stick position, Hands
 * feeds it to the joystick, and PlayerControl turns the hero, whose forward vector is then
 * compared with the direction asked for. The clock parser the bot reads the countdown with is
 * tested apart, on plain strings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "app/bot/Hands.h"
#include "app/bot/PlayerView.h"
#include "app/bot/Steering.h"
#include "engine/ui/Joystick.h"
#include "game/player/PlayerControl.h"
#include "tests/support/SceneFixture.h"

namespace {

// The hero's own control reads the stick the bot feeds: where he ends up facing is the test.
class SteeringTest : public testing_support::SceneFixture {
  protected:
    // Points into the loaded scene, which owns the object; set by the callback in SetUp.
    engine::SceneObject* hero = nullptr;

    void SetUp() override {
        Load([this](engine::Scene& s) {
            s.CreateObject("UI Root").AddChild("Joystick").Add<ui::Joystick>();
            hero = &s.CreateObject("Hero");
            hero->Add<PlayerControl>();
        });
    }
};

TEST_F(SteeringTest, StickTurnsTheHeroTowardTheTarget) {
    struct Case {
        glm::vec2 direction;  // world (x, z) from hero to target
        float heading;        // degrees from +z toward +x
    };
    // The last two rows lie close to the wrap at 180 degrees, on either side: about 143.1 and
    // -177.7.
    const Case cases[] = {
        {{0.f, 1.f}, 0.f},
        {{1.f, 0.f}, 90.f},
        {{-1.f, 0.f}, -90.f},
        {{0.f, -1.f}, 180.f},
        {{1.f, 1.f}, 45.f},
        {{-1.f, 1.f}, -45.f},
        {{3.f, -4.f}, std::atan2(3.f, -4.f) * 57.29578f},
        {{-0.2f, -5.f}, std::atan2(-0.2f, -5.f) * 57.29578f},
    };
    app::Hands hands(runtime);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction.x << "," << c.direction.y);
        EXPECT_NEAR(app::HeadingOf(c.direction), c.heading, 1e-3f);
        const glm::vec2 stick = app::StickFor(glm::normalize(c.direction));
        EXPECT_NEAR(glm::length(stick), 1.f, 1e-5f);
        hands.Stick(stick);
        // One frame must complete the turn, even the half turn from the second case to the third.
        Frames(1);
        const glm::vec3 f = hero->Forward();
        const glm::vec2 facing = glm::normalize(glm::vec2(f.x, f.z));
        // Comparing by dot product avoids the jump between 180 and -180 degrees; 1e-4 allows about
        // 0.8 degrees of error.
        EXPECT_NEAR(glm::dot(facing, glm::normalize(c.direction)), 1.f, 1e-4f)
            << "faces " << facing.x << "," << facing.y;
        EXPECT_NEAR(f.y, 0.f, 1e-5f);
    }
    // No direction gives a centred stick; normalizing a zero vector would give NaN.
    EXPECT_EQ(app::StickFor({0.f, 0.f}), glm::vec2(0.f));
}

TEST(ParseClockTest, ReadsTheCountdownDisplay) {
    // Minutes times 60 plus seconds: "1:40" is 100. Seconds may be 60 or a fraction, but both
    // sides of the colon must hold a number.
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"1:40", 100.f},      {"1:5", 65.f},      {"0:60", 60.f},          {"10:20", 620.f},
        {"0:0.5", 0.5f},      {"-1:0", -60.f},    {"--:--", std::nullopt}, {"100", std::nullopt},
        {"1:", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, seconds] : cases) EXPECT_EQ(app::ParseClock(text), seconds) << text;
}

}  // namespace
