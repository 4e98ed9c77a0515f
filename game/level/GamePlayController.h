#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/ads/Ads_Type.h"

// Turns the level scene, which holds every level and every character, into the level the
// player chose, and ends it: a win pays and opens the next level, a failure shows why.
class GamePlayController : public engine::Component {
  public:
    static constexpr int kCoinsPerLevel = 50;
    static constexpr float kWinDelay = 4.f;
    static constexpr const char* kDoubleRewardOffer =
        "Press Watch Video Ad Btn To Get Your Double Reward..";

    // Declared for the scene author; nothing makes or reads one.
    struct AllPlayer {
        engine::Ref<engine::SceneObject> Tank;
        float Dist = 0.f;
    };

    int lvlNo = 0;
    int unLockedLvl = 0;
    engine::Ref<engine::SceneObject> allPanels;  // 0 win, 1 fail, 4 extra level-end panel
    engine::Ref<engine::SceneObject>
        levelObjects;  // child i is level i + 1; its children are enemies
    engine::Ref<ui::Label> FailText;
    engine::Ref<ui::Label> successtext;
    engine::Ref<engine::SceneObject> JoyStick;
    engine::Ref<engine::SceneObject> DoubleCoinBtn;  // authored inactive
    static inline engine::Ref<GamePlayController> Instance;
    engine::ClipPtr failSound;
    engine::ClipPtr winSound;
    engine::Ref<engine::SceneObject> Player;      // the chosen character, set at creation
    engine::Ref<engine::SceneObject> AllPlayers;  // child i is character i
    // The levels whose win also shows the extra level-end panel (the level table's
    // "extraPanel").
    std::vector<int> extraPanelLevels;

    ENGINE_CLASS_INFO();

    void LevWin();
    void Win();
    void Failed(const std::string& Msg);
    void RewardBtnPRessed();
    void DoubleReward();
    void OnLevel();
    void Starter();

    // Coins the win pays for a level, and the bonus and total of the doubled reward.
    static int WinCoins(int level) { return kCoinsPerLevel * level; }
    static int DoubleRewardBonus(int level) { return WinCoins(level); }
    static int DoubleRewardTotal(int level) { return 2 * WinCoins(level); }

    // The level has been won or failed; nothing but leaving the scene follows.
    bool Ended() const { return ended_; }
    // The last enemy has fallen: the win is under way, or has come.
    bool Cleared() const { return cleared_; }

    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;

  private:
    bool ended_ = false;
    bool cleared_ = false;
    void PlayOnce(const engine::ClipPtr& clip);
    void SetPanel(int index, bool active);
    void SetSuccessText(int coins);
    void ShowEndOfLevelAds(Ads_Type placement);
};
