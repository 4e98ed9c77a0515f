#include "game/level/TimeController.h"

#include <charconv>
#include <cmath>

#include "engine/core/Live.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/RewardTargets.h"
#include "game/ads/RewardedHandler.h"
#include "game/level/GamePlayController.h"
#include "game/level/GamePlayUIController.h"
#include "game/level/TheHero.h"
#include "game/state/GlobalClass.h"

namespace {

// Without a precision, to_chars writes the shortest text that reads back as the same float: 5
// becomes "5", where std::to_string would give "5.000000". Such text fits easily in 32 characters,
// so ec is not checked.
std::string Shortest(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, end);
}

void SetJoystickActive(bool active) {
    if (GamePlayController* controller = GamePlayController::Instance.Get())
        if (engine::SceneObject* stick = controller->JoyStick.Get()) stick->SetActive(active);
}

}  // namespace

const engine::ClassInfo& TimeController::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("TimeController")
                                              .Op("TimeReward", &TimeController::TimeReward)
                                              .Field("lvlNo", &TimeController::lvlNo)
                                              .Field("chancegiven", &TimeController::chancegiven);
    return info;
}
// Seconds are not padded: 65 gives floor(65 / 60) = 1 and a remainder of 5, so "1:5". For 90.5 the
// remainder 30.5 rounds to the even 30, so "1:30".
std::string TimeController::FormatTime(float t) {
    const float minutes = std::floor(t / 60.f);
    // nearbyint rounds half to even in the default rounding mode; adding +0 turns the -0 of
    // a time just below zero into 0, so the display reads -1:0.
    const float seconds = std::nearbyint(std::fmod(t, 60.f)) + 0.f;
    return Shortest(minutes) + ":" + Shortest(seconds);
}

void TimeController::OnCreate() {
    chancegiven = false;
    engine::Publish(Instance, this);
    engine::Publish(RewardTargets::timeController, this);
}

void TimeController::OnRemove() {
    engine::Withdraw(Instance, this);
    engine::Withdraw(RewardTargets::timeController, this);
}

void TimeController::OnStart() {
    lvlNo = engine::Store::Of(Engine()).GetInt(GlobalClass::LevelNo, 0);
    engine::Log("lvl is " + std::to_string(lvlNo));
    armed_ = lvlNo >= 1 && lvlNo <= static_cast<int>(timeToCompleteLevels.size());
    if (armed_) {
        timeToCompleteLevel = static_cast<float>(timeToCompleteLevels[lvlNo - 1]);
    } else if (lvlNo != 0) {
        // 0 is the first start, which the level controller turns into a reload of level 1.
        engine::LogError("TimeController: no time for level " + std::to_string(lvlNo) +
                         "; the countdown stays off");
    }
    isTimeOver = false;
    isGamePaused = false;
    if (engine::SceneObject* hero = TheHero(Engine())) heroHealth_ = hero->Get<HeroHealth>();
}

bool TimeController::LevelDecided() const {
    if (GamePlayController* level = GamePlayController::Instance.Get())
        if (level->Cleared() || level->Ended()) return true;
    const HeroHealth* hero = heroHealth_.Get();
    return hero && hero->Down();
}

void TimeController::OnFrame() {
    if (!GamePlayUIController::isTime || !armed_) return;
    // The clock stops with the level: a cleared level is not failed by it, and no offer
    // opens over a win or a death.
    if (LevelDecided()) {
        if (offerOpen_) WithdrawOffer();
        return;
    }
    if (timeToCompleteLevel >= 0.f && !isGamePaused)
        timeToCompleteLevel -= Engine().Time().deltaTime;
    if (timeToCompleteLevel < 0.f && !isTimeOver) TimeOut();
    if (ui::Label* text = timeTM.Get()) text->text = FormatTime(timeToCompleteLevel);
}

void TimeController::TimeOut() {
    AdsPlugin* ads = AdsPlugin::Instance(Engine());
    if (chancegiven || !(ads && ads->rewardedAvailable())) {
        if (GamePlayController* controller = GamePlayController::Instance.Get())
            controller->Failed(kTimeUpMessage);
        isTimeOver = true;
    } else {
        if (RewardedHandler* flow = RewardedHandler::_Instance.Get())
            flow->CheckRewarded(kExtraTimeOffer);
        RewardedHandler::Rwd_Value = RewardedHandler::kExtraTime;
        isTimeOver = true;
        SetJoystickActive(false);
        chancegiven = true;
        offerOpen_ = true;
    }
    Engine().SetTimeScale(0);
}

// The offer went up in the frame the level was decided, by a blow struck after the clock
// had run: it is taken back, and a cleared level plays on to its win.
void TimeController::WithdrawOffer() {
    offerOpen_ = false;
    if (RewardedHandler* flow = RewardedHandler::_Instance.Get()) flow->CloseOffer();
    GamePlayController* level = GamePlayController::Instance.Get();
    if (level && level->Ended()) return;
    Engine().SetTimeScale(1);
    SetJoystickActive(true);
}

void TimeController::TimeReward() {
    offerOpen_ = false;
    Engine().SetTimeScale(1);
    isTimeOver = false;
    SetJoystickActive(true);
    timeToCompleteLevel = kExtraTime;
}
