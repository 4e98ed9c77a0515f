#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/BuildList.h"
#include "content/scenes/PersistentObjects.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/MediationSettings.h"
#include "game/ads/RewardedHandler.h"
#include "game/level/GamePlayController.h"
#include "game/level/GamePlayUIController.h"
#include "game/level/TimeController.h"
#include "game/state/GlobalClass.h"
#include "services/adnet/SdkService.h"
#include "services/analytics/Analytics.h"
#include "tests/support/SceneFixture.h"

// The level scene in miniature: twenty levels with a few enemies each, three characters, the
// five end-of-level panels, the HUD lines and the timer, with the run-long ad objects over a
// deterministic ad network (loads take a second of real time; the viewer waits to be told).
// Its level data is its own, unlike the game's tables, so a value that ignores the data shows.
class LevelFixture : public testing_support::SceneFixture {
  protected:
    static constexpr int kLevels = 20;
    static int LevelTime(int level) { return 60 + 10 * level; }  // level 1: 70 s, level 20: 260 s
    static constexpr int kExtraPanelLevels[] = {3, 20};
    static constexpr const char* kAuthoredTime = "0:00";

    explicit LevelFixture(bool videoFills = true) {
        if (!MediationSettings::EnsureLoaded()) ADD_FAILURE() << "ads.json did not load";
        adnet::Config config;
        config.deterministic = true;
        config.loadDelaySeconds = 1;
        config.video = adnet::VideoViewer::Manual;
        config.interstitialAutoCloseSeconds = 0;
        config.rewardedFill = videoFills ? 1 : 0;
        network =
            &runtime.InstallService(std::make_unique<adnet::SdkService>(runtime, config)).Network();
        // The real build list's scenes, by name and in order, the level scene in miniature and
        // the others empty: a load the game asks for succeeds here only if the game has it.
        engine::Runtime real;
        content::RegisterScenes(real);
        for (int i = 0; i < real.SceneCount(); ++i) {
            const std::string& name = real.SceneName(i);
            if (name == "GamePlay")
                runtime.AddScene(name, [this](engine::Scene& s) { Build(s); });
            else
                runtime.AddScene(name, [](engine::Scene&) {});
        }
        runtime.LoadSceneNow(runtime.SceneName(0));
        content::EnsurePersistentAdObjects(runtime);
        Ads().initiliazePlugin(false);
        Ads().requestRewardedVideo(MediationSettings::rewardedAdUnitId);
        Seconds(1.1f);
    }

    // Stores the level (and what else is given) and starts the level scene's first frame.
    void StartLevel(int level, int open = 1, int coins = 0) {
        Store().SetInt("LevelNo", level);
        Store().SetInt("LevelOpen", open);
        Store().SetInt("TotalCoin", coins);
        runtime.LoadSceneNow("GamePlay");
        Frames(1);
    }

    engine::Store& Store() { return engine::Store::Of(runtime); }
    int Stored(const char* key) { return Store().GetInt(key, -1); }
    AdsPlugin& Ads() { return *AdsPlugin::Instance(); }
    adnet::Viewer& Viewer() { return network->GetViewer(); }
    engine::Mixer& Mixer() { return runtime.GetService<engine::Mixer>(); }
    analytics::Analytics& Analytics() { return analytics::Analytics::Of(runtime); }
    RewardedHandler& Flow() { return *RewardedHandler::_Instance; }
    engine::SceneObject& RewardPanel() { return *Flow().RewardedPanel; }

    int Errors() const {
        int n = 0;
        for (const std::string& line : log.Lines()) n += line.rfind("error:", 0) == 0;
        return n;
    }
    engine::SceneObject& Panel(int i) { return *panels->Child(i); }
    std::string Last(const char* kind) {
        const analytics::Event* e = Analytics().Last(kind);
        return e ? e->status + " " + e->name : "none";
    }
    // Clicks a button as the player does; fails the test if it could not be clicked.
    void Click(engine::SceneObject& object) {
        auto* button = object.Get<ui::Button>();
        ASSERT_NE(button, nullptr) << object.name;
        ASSERT_TRUE(button->Click()) << object.name << " is not live";
    }
    // The viewer closes the level-end interstitial, then watches the offered video through.
    void WatchOfferedVideo() {
        if (Viewer().Current().kind == adnet::AdKind::Interstitial) Viewer().CloseNow();
        Frames(1);
        Click(*Flow().WatchVideoBtn);
        Frames(1);
        Viewer().WatchToEnd();
        Frames(2);
    }

    adnet::Sdk* network = nullptr;
    // Set before StartLevel to show the objective of a fixed level.
    int testingLevel = 0;

    // The objects of the scene loaded last.
    GamePlayController* controller = nullptr;
    GamePlayUIController* hud = nullptr;
    TimeController* timer = nullptr;
    engine::SceneObject* players = nullptr;
    engine::SceneObject* levels = nullptr;
    engine::SceneObject* panels = nullptr;
    engine::SceneObject* joystick = nullptr;
    engine::SceneObject* doubleCoinBtn = nullptr;
    engine::SceneObject* objectivePanel = nullptr;
    ui::Label* failText = nullptr;
    ui::Label* successText = nullptr;
    ui::Label* levelLine = nullptr;
    ui::Label* objectiveText = nullptr;
    ui::Label* timeText = nullptr;

  private:
    static engine::ClipPtr Clip(const std::string& name) {
        return engine::MakeClip(name, std::vector<float>(441, 0.1f));
    }
    static ui::Label& AddLabel(engine::SceneObject& parent, const std::string& name,
                               const std::string& text = {}) {
        auto& label = parent.AddChild(name).Add<ui::Label>();
        label.text = text;
        return label;
    }

    void Build(engine::Scene& s) {
        engine::SceneObject& gameController = s.CreateObject("GameController");
        gameController.Add<engine::SoundSource>();
        controller = &gameController.Add<GamePlayController>();

        players = &s.CreateObject("AllPlayers");
        for (int i = 0; i < 3; ++i) players->AddChild("Ninja" + std::to_string(i)).SetActive(false);

        levels = &s.CreateObject("Levels");
        for (int i = 0; i < kLevels; ++i) {
            engine::SceneObject& level = levels->AddChild("Level" + std::to_string(i + 1));
            for (int e = 0; e < 1 + i % 3; ++e) level.AddChild("Enemy");
            level.SetActive(false);
        }

        engine::SceneObject& uiRoot = s.CreateObject("UI Root");
        joystick = &uiRoot.AddChild("Joystick");
        panels = &uiRoot.AddChild("Panels");
        for (const char* name : {"Win", "Fail", "Pause", "Shop", "Extra"})
            panels->AddChild(name).SetActive(false);
        successText = &AddLabel(Panel(0), "Text");
        doubleCoinBtn = &Panel(0).AddChild("DoubleCoinBtn");
        doubleCoinBtn->Add<ui::Button>().Bind(controller, "RewardBtnPRessed");
        doubleCoinBtn->SetActive(false);
        failText = &AddLabel(Panel(1), "Text");

        levelLine = &AddLabel(uiRoot, "LevelLine");
        objectivePanel = &uiRoot.AddChild("ObjectivePanel");
        objectiveText = &AddLabel(*objectivePanel, "Text");
        objectivePanel->SetActive(false);
        timeText = &AddLabel(uiRoot, "Time", kAuthoredTime);

        controller->allPanels = panels;
        controller->levelObjects = levels;
        controller->FailText = failText;
        controller->successtext = successText;
        controller->JoyStick = joystick;
        controller->DoubleCoinBtn = doubleCoinBtn;
        controller->failSound = Clip("fail");
        controller->winSound = Clip("win");
        controller->AllPlayers = players;
        controller->extraPanelLevels.assign(std::begin(kExtraPanelLevels),
                                            std::end(kExtraPanelLevels));

        engine::SceneObject& hudObject = s.CreateObject("GamePlayUI");
        hudObject.Add<engine::SoundSource>();
        hud = &hudObject.Add<GamePlayUIController>();
        hud->allPanels = panels;
        hud->LvlNbrTxt = levelLine;
        hud->btnPress = Clip("click");
        hud->isTesting = testingLevel != 0;
        hud->level = testingLevel;
        hud->ObjectivePanel = objectivePanel;
        for (int i = 1; i <= kLevels; ++i)
            hud->Objectives.push_back("Objective " + std::to_string(i));
        hud->ObjectiveTxt = objectiveText;
        hud->lastLevel = kLevels;

        timer = &s.CreateObject("Timer").Add<TimeController>();
        timer->timeTM = timeText;
        for (int i = 1; i <= kLevels; ++i) timer->timeToCompleteLevels.push_back(LevelTime(i));
    }
};

// The same with an ad network that never fills a rewarded video.
class LevelWithoutVideoFixture : public LevelFixture {
  protected:
    LevelWithoutVideoFixture() : LevelFixture(false) {}
};
