#include "game/level/GamePlayController.h"

#include <algorithm>

#include "engine/audio/SoundSource.h"
#include "engine/core/Live.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Store.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/MediationSettings.h"
#include "game/ads/RewardTargets.h"
#include "game/ads/RewardedHandler.h"
#include "game/state/GlobalClass.h"
#include "game/state/Ledger.h"
#include "services/analytics/Analytics.h"

namespace {

constexpr int kWinPanel = 0;
constexpr int kFailPanel = 1;
constexpr int kExtraPanel = 4;

std::string LevelName(int level) {
    return "Level_" + std::to_string(level);
}

}  // namespace

const engine::ClassInfo& GamePlayController::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("GamePlayController")
            .Op("LevWin", &GamePlayController::LevWin)
            .Op("Win", &GamePlayController::Win)
            .Op("Failed", &GamePlayController::Failed)
            .Op("RewardBtnPRessed", &GamePlayController::RewardBtnPRessed)
            .Op("DoubleReward", &GamePlayController::DoubleReward)
            .Op("OnLevel", &GamePlayController::OnLevel)
            .Op("Starter", &GamePlayController::Starter)
            .Field("lvlNo", &GamePlayController::lvlNo)
            .Field("unLockedLvl", &GamePlayController::unLockedLvl);
    return info;
}
void GamePlayController::OnCreate() {
    engine::Publish(Instance, this);
    engine::Publish(RewardTargets::gamePlayController, this);

    if (AdsPlugin* ads = AdsPlugin::Instance(Engine())) {
        ads->hideBannerAd();
        ads->hideRectangleAd();
        ads->requestRectangleAd(adnet::AdPosition::TopRight);
        ads->requestInterstitialAd(MediationSettings::interOnGpEndAdUnitId);
    }

    // A fresh level runs from its first frame, whatever the level before it left the clock at.
    Engine().SetTimeScale(1);

    // Only the chosen character is touched; the others keep their authored state.
    const int chosen = engine::Store::Of(Engine()).GetInt(GlobalClass::SelectedTank, 0);
    if (engine::SceneObject* players = AllPlayers.Get()) {
        engine::SceneObject* hero = players->Child(chosen);
        if (!hero) {
            // A stored value no character answers to: play the first one, leave the store be.
            engine::LogError("GamePlayController: no character for \"" +
                             std::string(GlobalClass::SelectedTank) + "\" " +
                             std::to_string(chosen) + "; playing character 0");
            hero = players->Child(0);
        }
        if (hero) hero->SetActive(true);
        Player = hero;
    }
}

void GamePlayController::OnStart() {
    Starter();
}

void GamePlayController::OnRemove() {
    engine::Withdraw(Instance, this);
    engine::Withdraw(RewardTargets::gamePlayController, this);
}

void GamePlayController::Starter() {
    engine::Store& store = engine::Store::Of(Engine());
    lvlNo = store.GetInt(GlobalClass::LevelNo, 0);
    unLockedLvl = store.GetInt(GlobalClass::LevelOpen, 0);
    if (lvlNo == 0) {
        // No level was ever chosen: start over with the first one.
        store.SetInt(GlobalClass::LevelNo, 1);
        Engine().ReloadScene();
        return;
    }
    OnLevel();
    Engine().SetTimeScale(1);
}

void GamePlayController::OnLevel() {
    engine::SceneObject* levels = levelObjects.Get();
    engine::SceneObject* level = nullptr;
    if (levels) {
        for (int i = 0; i < levels->ChildCount(); ++i) levels->Child(i)->SetActive(false);
        // Checked before the subtraction: a stored INT_MIN must not wrap round.
        if (lvlNo >= 1 && lvlNo <= levels->ChildCount()) level = levels->Child(lvlNo - 1);
    }
    if (level) {
        level->SetActive(true);
    } else if (levels) {
        engine::LogError("GamePlayController: no level object for level " + std::to_string(lvlNo));
    }
    // Without a level object there is nothing to kill, and so no win by kills.
    GlobalClass::TotalEnemies = level ? level->ChildCount() : 0;
    GlobalClass::EnemyCounter = 0;
}

void GamePlayController::LevWin() {
    cleared_ = true;
    CallLater("Win", kWinDelay);
}

void GamePlayController::Win() {
    // A level ends once: a failed level is not won later, a won one is not won twice.
    if (ended_) return;
    ended_ = true;
    PlayOnce(winSound);
    SetPanel(kWinPanel, true);
    Engine().SetTimeScale(0);
    {
        // The coins and the next level reach the save together.
        engine::Store& store = engine::Store::Of(Engine());
        engine::Store::Group win(store);
        Ledger::Add(store, GlobalClass::TotalCash, WinCoins(lvlNo));
        // Replaying an earlier level opens nothing.
        if (lvlNo == unLockedLvl)
            store.SetInt(GlobalClass::LevelOpen, store.GetInt(GlobalClass::LevelOpen, 0) + 1);
    }
    SetSuccessText(WinCoins(lvlNo));
    if (engine::SceneObject* stick = JoyStick.Get()) stick->SetActive(false);
    AdsPlugin* ads = AdsPlugin::Instance(Engine());
    if (ads && ads->rewardedAvailable()) {
        if (engine::SceneObject* button = DoubleCoinBtn.Get()) button->SetActive(true);
    }
    ShowEndOfLevelAds(Ads_Type::Success);
    analytics::Analytics::Of(Engine()).ProgressionEvent(analytics::Status::Complete,
                                                        LevelName(lvlNo));
    if (std::ranges::find(extraPanelLevels, lvlNo) != extraPanelLevels.end())
        SetPanel(kExtraPanel, true);
}

void GamePlayController::Failed(const std::string& Msg) {
    // A won level cannot be failed afterwards, nor a failed one failed again.
    if (ended_) return;
    ended_ = true;
    engine::Log("in Fail");
    if (ui::Label* text = FailText.Get()) text->text = Msg;
    PlayOnce(failSound);
    SetPanel(kFailPanel, true);
    if (engine::SceneObject* stick = JoyStick.Get()) stick->SetActive(false);
    ShowEndOfLevelAds(Ads_Type::Fail);
    analytics::Analytics::Of(Engine()).ProgressionEvent(analytics::Status::Fail, LevelName(lvlNo));
    Engine().SetTimeScale(0);
}

void GamePlayController::RewardBtnPRessed() {
    if (RewardedHandler* flow = RewardedHandler::_Instance.Get())
        flow->CheckRewarded(kDoubleRewardOffer);
    RewardedHandler::Rwd_Value = RewardedHandler::kDoubleReward;
}

void GamePlayController::DoubleReward() {
    // The win paid the reward once; the video pays it again, and the text names the total.
    Ledger::Add(engine::Store::Of(Engine()), GlobalClass::TotalCash, DoubleRewardBonus(lvlNo));
    if (engine::SceneObject* button = DoubleCoinBtn.Get()) button->SetActive(false);
    SetSuccessText(DoubleRewardTotal(lvlNo));
}

void GamePlayController::PlayOnce(const engine::ClipPtr& clip) {
    if (!clip) return;
    if (auto* source = Object().Get<engine::SoundSource>()) source->PlayOneShot(clip);
}

void GamePlayController::SetPanel(int index, bool active) {
    if (engine::SceneObject* panels = allPanels.Get())
        if (engine::SceneObject* panel = panels->Child(index)) panel->SetActive(active);
}

void GamePlayController::SetSuccessText(int coins) {
    if (ui::Label* text = successtext.Get())
        text->text = "Congratulations You Have Completed This Level. You Got " +
                     std::to_string(coins) + " _Coins Reward";
}

void GamePlayController::ShowEndOfLevelAds(Ads_Type placement) {
    if (AdsController* placements = AdsController::_Instance.Get()) placements->ShowAds(placement);
    if (AdsPlugin* ads = AdsPlugin::Instance(Engine())) {
        ads->hideBannerAd();
        ads->showRectangleAd();
    }
}
