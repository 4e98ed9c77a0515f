#include "game/level/GamePlayUIController.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Live.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsPlugin.h"
#include "game/state/GlobalClass.h"
#include "game/state/SceneNames.h"

namespace {

constexpr std::string_view kMainMenuScene = SceneNames::mainMenu;
// The window presses the pause control with this key when it loses the focus; a key
// shortcut clicks as the key goes up.
constexpr std::string_view kLeftTheWindow = "focus lost";

void ShowAds(Ads_Type placement) {
    if (AdsController* placements = AdsController::_Instance.Get()) placements->ShowAds(placement);
}

}  // namespace

const engine::ClassInfo& GamePlayUIController::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("GamePlayUIController")
            .Op("OnButtonPause", &GamePlayUIController::OnButtonPause)
            .Op("OnButtonResumeLevel", &GamePlayUIController::OnButtonResumeLevel)
            .Op("OnButtonRestartLevel", &GamePlayUIController::OnButtonRestartLevel)
            .Op("OnButtonNextLevel", &GamePlayUIController::OnButtonNextLevel)
            .Op("OnButtonMainMenu", &GamePlayUIController::OnButtonMainMenu)
            .Op("RateUs", &GamePlayUIController::RateUs)
            .Op("IsTime", &GamePlayUIController::IsTime)
            .Field("lvlNo", &GamePlayUIController::lvlNo)
            .Field("unLockedLvls", &GamePlayUIController::unLockedLvls)
            .Field("l", &GamePlayUIController::l)
            .Field("isTesting", &GamePlayUIController::isTesting)
            .Field("level", &GamePlayUIController::level);
    return info;
}
void GamePlayUIController::OnCreate() {
    // Static, so it outlives the scene: without this reset a reloaded level would begin with the
    // countdown already switched on.
    isTime = false;
    engine::Publish(Instance, this);
    lvlNo = engine::Store::Of(Engine()).GetInt(GlobalClass::LevelNo, 0);
    // Affects the objective alone, because OnStart reads the stored number again. With level 3 the
    // text is Objectives[2], while the level line still names the stored level.
    if (isTesting) lvlNo = level;
    // With no level stored yet (the level controller reloads the scene) there is no
    // objective to show; the authored text stays.
    if (lvlNo >= 1 && lvlNo <= static_cast<int>(Objectives.size()))
        if (ui::Label* text = ObjectiveTxt.Get()) text->text = Objectives[lvlNo - 1];
    if (engine::SceneObject* panel = ObjectivePanel.Get()) panel->SetActive(true);
    if (AdsPlugin* ads = AdsPlugin::Instance(Engine()))
        ads->requestRectangleAd(adnet::AdPosition::TopRight);
}

void GamePlayUIController::OnStart() {
    engine::Store& store = engine::Store::Of(Engine());
    lvlNo = store.GetInt(GlobalClass::LevelNo, 0);
    unLockedLvls = store.GetInt(StoreKeys::UnLockedLevel, 0);
    isStart = true;
    if (ui::Label* text = LvlNbrTxt.Get()) text->text = "Level_" + std::to_string(lvlNo);
    if (AdsPlugin* ads = AdsPlugin::Instance(Engine())) ads->hideRectangleAd();
}

void GamePlayUIController::OnFrame() {
    // OnButtonNextLevel compares this copy with lastLevel, so it is kept equal to the store, which
    // other components write too.
    lvlNo = engine::Store::Of(Engine()).GetInt(GlobalClass::LevelNo, 0);
}

void GamePlayUIController::OnRemove() {
    engine::Withdraw(Instance, this);
}

void GamePlayUIController::OnButtonPause() {
    PlayButtonSound();
    Engine().SetTimeScale(0);
    if (engine::SceneObject* panels = allPanels.Get())
        if (engine::SceneObject* pause = panels->Child(kPausePanel)) pause->SetActive(true);
    // A player who left the window comes back to the pause panel, not to an advertisement
    // shown to nobody.
    if (!Engine().GetService<engine::Input>().GetKeyUp(kLeftTheWindow)) ShowAds(Ads_Type::Pause);
    ShowAds(Ads_Type::Rectangle);
}

void GamePlayUIController::OnButtonResumeLevel() {
    PlayButtonSound();
    Engine().SetTimeScale(1);
    HideAllPanels();
    if (AdsPlugin* ads = AdsPlugin::Instance(Engine())) ads->hideRectangleAd();
}

// The stored level number is left alone, which is why the reload brings back the same level.
void GamePlayUIController::OnButtonRestartLevel() {
    // The reloaded level sets the time scale itself.
    ReloadLevel();
    PlayButtonSound();
    ShowAds(Ads_Type::Fail);
}

void GamePlayUIController::OnButtonNextLevel() {
    // With lastLevel 10, level 10 goes to the menu and leaves the store untouched, while level 9
    // stores 10 and reloads.
    if (lvlNo == lastLevel) {
        Engine().LoadScene(kMainMenuScene);
        return;
    }
    // Always the stored level plus one; the win has already opened it if it was the highest.
    engine::Store& store = engine::Store::Of(Engine());
    // Must be written before the reload: the new scene's controllers choose level, objective and
    // time from this value.
    store.SetInt(GlobalClass::LevelNo, store.GetInt(GlobalClass::LevelNo, 0) + 1);
    PlayButtonSound();
    ReloadLevel();
    HideAllPanels();
    Engine().SetTimeScale(1);
}

void GamePlayUIController::OnButtonMainMenu() {
    PlayButtonSound();
    // The pause panel and the end of a level leave the clock at 0, so it is started again before
    // the scene changes.
    Engine().SetTimeScale(1);
    Engine().LoadScene(kMainMenuScene);
}

void GamePlayUIController::RateUs(const std::string& link) {
    Engine().GetService<engine::Platform>().OpenUrl(link);
}

void GamePlayUIController::IsTime(bool value) {
    isTime = value;
}

void GamePlayUIController::PlayButtonSound() {
    // A missing clip or sound source just means silence; the button's action goes on.
    if (!btnPress) return;
    if (auto* source = Object().Get<engine::SoundSource>()) source->PlayOneShot(btnPress);
}

void GamePlayUIController::HideAllPanels() {
    // The children are switched off and not their parent. Pausing, winning and failing activate a
    // single child, which would stay hidden under an inactive parent.
    if (engine::SceneObject* panels = allPanels.Get())
        for (int i = 0; i < panels->ChildCount(); ++i) panels->Child(i)->SetActive(false);
}

void GamePlayUIController::ReloadLevel() {
    // By the active scene's name, like any other load.
    if (engine::Scene* scene = Engine().ActiveScene()) Engine().LoadScene(scene->Name());
}
