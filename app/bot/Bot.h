#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <random>

#include "app/bot/Hands.h"
#include "app/bot/PlayerView.h"

namespace app {

// How the bot fights one frame at a time, from what it sees, with its hands only.
//
// Played well: run at the nearest live enemy, hold the attack button in reach while the stick
// keeps the hero turned to it, loose the bolts on the way in, and cast the ring or the line
// ahead as the enemy runs in, never with one already at striking distance.
// Played clumsily: slow to react, off in its aim, wandering now and then, tapping the attack
// late and never using a skill — it should lose sometimes.
class Bot {
  public:
    Bot(Hands& hands, const HudPaths& paths, bool clumsy, uint32_t seed);

    // Decides for the coming frame; `dt` is the frame's game time.
    void Act(const Sight& sight, float dt);

  private:
    void ActWell(const Sight& sight, float dt);
    void ActClumsy(const Sight& sight, float dt);
    const glm::vec3* PickTarget(const Sight& sight);
    void Face(glm::vec2 direction);
    // A skill that suits the fight at `distance`, ready now; −1 for none.
    int PickSkill(const Sight& sight, float distance) const;
    bool ShouldRetreat(const Sight& sight, float nearest);
    glm::vec2 FleeDirection(const Sight& sight) const;

    Hands& hands_;
    const HudPaths& paths_;
    bool clumsy_;
    std::mt19937 random_;
    glm::vec3 target_{0.f};
    bool hasTarget_ = false;
    int skillFrames_ = 0;  // frames left with the finger on a skill button
    int skillPressed_ = -1;
    int skillMisses_ = 0;
    float sinceSkill_ = 10.f;  // seconds since the last skill press
    bool retreating_ = false;
    // Clumsy play.
    float nextThought_ = 0.f;  // seconds until the next decision
    glm::vec2 heading_{0.f, 1.f};
    bool wandering_ = false;
    bool swinging_ = false;
    float inReach_ = 0.f;  // seconds spent in reach of the target
};

}  // namespace app
