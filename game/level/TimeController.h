#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Label.h"
#include "game/state/HeroHealth.h"

// The level's countdown: runs while the HUD's switch is on, shows minutes and seconds, and at
// the time-out either offers extra time for a video (once a level) or fails the level.
class TimeController : public engine::Component {
  public:
    static constexpr float kExtraTime = 30.f;
    static constexpr const char* kTimeUpMessage = "Time's Up Better Luck Next Time...";
    static constexpr const char* kExtraTimeOffer = "Watch Video Ad To Gain Some Extra Time...";

    engine::Ref<ui::Label> timeTM;
    // Seconds allowed per level, entry i for level i + 1 (the level table's "time"); a level
    // without an entry has no countdown.
    std::vector<int> timeToCompleteLevels;
    static inline float timeToCompleteLevel = 0.f;  // seconds left
    static inline bool isTimeOver = false;
    static inline bool isGamePaused = false;  // nothing sets it; pausing stops frame time instead
    static inline engine::Ref<TimeController> Instance;

    ENGINE_CLASS_INFO();

    void TimeReward();

    // "minutes:seconds" of `t` seconds: floor(t / 60), and t mod 60 (sign of t) rounded half
    // to even, each in shortest float form.
    static std::string FormatTime(float t);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnRemove() override;

  private:
    int lvlNo = 0;
    bool chancegiven = false;
    bool armed_ = false;      // the level has a time; a level without one never counts down
    bool offerOpen_ = false;  // the extra-time offer is up, not yet taken
    engine::Ref<HeroHealth> heroHealth_;

    // Cleared (its win under way), ended, or its hero down: the clock has no say any more.
    bool LevelDecided() const;
    void TimeOut();
    void WithdrawOffer();
};
