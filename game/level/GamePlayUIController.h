#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

// The level scene's screen: the objective and level line at the start, the countdown
// switch, and the buttons that pause, resume, restart, advance or leave the level.
class GamePlayUIController : public engine::Component {
  public:
    static constexpr int kPausePanel = 2;

    int lvlNo = 0;
    int unLockedLvls = 0;                        // read, never used
    int l = 0;                                   // never used
    engine::Ref<engine::SceneObject> allPanels;  // child 2 is the pause panel
    engine::Ref<ui::Label> LvlNbrTxt;
    static inline bool isTime = false;  // the countdown runs only while this is on
    static inline bool isStart = false;
    engine::ClipPtr btnPress;  // played once through this object's sound source
    bool isTesting = false;    // show the objective of `level` instead of the stored level
    int level = 0;
    engine::Ref<engine::SceneObject> ObjectivePanel;
    std::vector<std::string> Objectives;  // index i is the objective of level i + 1
    engine::Ref<ui::Label> ObjectiveTxt;
    int lastLevel = 0;  // the level table's count: its next-level button leads to the main menu
    static inline engine::Ref<GamePlayUIController> Instance;

    ENGINE_CLASS_INFO();

    void OnButtonPause();
    void OnButtonResumeLevel();
    void OnButtonRestartLevel();
    void OnButtonNextLevel();
    void OnButtonMainMenu();
    void RateUs(const std::string& link);
    void IsTime(bool value);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnRemove() override;

  private:
    void PlayButtonSound();
    void HideAllPanels();
    void ReloadLevel();
};
