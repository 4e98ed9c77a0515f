/*
 * Drives the level screen from one stored number, the highest open level. Creation brings that
 * number into range, and each frame rereads it and updates the buttons, so a change in the store
 * shows without any further call. A pressed level goes into the store, from which Select later
 * reads it for the start event. Skipping a level is split in two: SkipLevel makes the rewarded
 * offer, and SkipLevelReward raises the stored number.
 */
#include "game/frontend/LevelSelection.h"

#include <algorithm>
#include <string>

#include "engine/audio/SoundSource.h"
#include "engine/core/Live.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/MediationSettings.h"
#include "game/ads/RewardTargets.h"
#include "game/ads/RewardedHandler.h"
#include "game/state/GlobalClass.h"
#include "game/state/SceneNames.h"
#include "game/state/StoreKeys.h"
#include "services/analytics/Analytics.h"

namespace {
constexpr int kClosedMarker = 1;  // child index on a level button

void Open(engine::SceneObject& button) {
    button.SetActive(true);
    if (engine::SceneObject* marker = button.Child(kClosedMarker)) marker->SetActive(false);
    // A button without this component is still shown with its marker hidden.
    if (auto* b = button.Get<ui::Button>()) b->interactable = true;
}
}  // namespace

const engine::ClassInfo& LevelSelection::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("LevelSelection")
            .Op("OnBtnLevel", &LevelSelection::OnBtnLevel)
            .Op("Select", &LevelSelection::Select)
            .Op("OnBtnBack", &LevelSelection::OnBtnBack)
            .Op("OnBtnBackLevels", &LevelSelection::OnBtnBackLevels)
            .Op("OnLoading", &LevelSelection::OnLoading)
            .Op("SkipLevel", &LevelSelection::SkipLevel)
            .Op("SkipLevelReward", &LevelSelection::SkipLevelReward)
            .Field("levelOpen", &LevelSelection::levelOpen);
    return info;
}

void LevelSelection::OnCreate() {
    MediationSettings::EnsureLoaded();
    AdsPlugin* ads = AdsPlugin::Instance(Engine());
    if (ads) ads->requestInterstitialAd(MediationSettings::interOnSelectionAdUnitId);
    engine::Publish(Instance, this);
    engine::Publish(RewardTargets::levelSelection, this);

    engine::Store& store = engine::Store::Of(Engine());
    // With 10 buttons, a stored 0 becomes 1 and a stored 14 becomes 10. The lower bound comes
    // first, so a fresh store starts with level 1 open.
    if (store.GetInt(StoreKeys::LevelOpen, 0) <= 0) store.SetInt(StoreKeys::LevelOpen, 1);
    // A screen authored without buttons must not take the player's progress down with it.
    if (LevelCount() > 0 && store.GetInt(StoreKeys::LevelOpen, 0) > LevelCount())
        store.SetInt(StoreKeys::LevelOpen, LevelCount());
    levelOpen = store.GetInt(StoreKeys::LevelOpen, 0);

    if (AdsController* placements = AdsController::_Instance.Get())
        placements->ShowAds(Ads_Type::Banner);
    if (ads) ads->hideRectangleAd();
}

void LevelSelection::OnRemove() {
    engine::Withdraw(Instance, this);
    engine::Withdraw(RewardTargets::levelSelection, this);
}

void LevelSelection::OnFrame() {
    levelOpen = engine::Store::Of(Engine()).GetInt(StoreKeys::LevelOpen, 0);
    // Creation keeps the stored value within 1..the level count; bounds are still taken from the
    // list, so a value changed behind the screen's back never reaches past it.
    const int buttons = static_cast<int>(levelBtn.size());
    if (levelOpen >= 1) {
        // With levelOpen 3 and 10 buttons, entries 0 to 2 (levels 1 to 3) are opened, and entry 3
        // (level 4) gets the marker further down.
        for (int i = 0; i < std::min(levelOpen, buttons); ++i)
            if (engine::SceneObject* button = levelBtn[i].Get()) Open(*button);
        // Once all levels are open there is no closed one left to mark.
        if (levelOpen >= LevelCount()) return;
    }
    // A levelOpen of 0 passes this test and marks entry 0, as nothing was opened above.
    if (levelOpen < 0 || levelOpen >= buttons) return;
    if (engine::SceneObject* button = levelBtn[levelOpen].Get())
        if (engine::SceneObject* marker = button->Child(kClosedMarker)) marker->SetActive(true);
}

void LevelSelection::PlaySound() {
    if (auto* source = Object().Get<engine::SoundSource>(); source && bsound)
        source->PlayOneShot(bsound);
}

void LevelSelection::OnBtnLevel(int lvlNo) {
    PlaySound();
    engine::Store& store = engine::Store::Of(Engine());
    // The choice lives only in the store, so pressing another level before confirming simply
    // replaces it.
    store.SetInt(GlobalClass::LevelNo, lvlNo);
    if (showNextBtn) showNextBtn->SetActive(true);
    engine::Log("Level_" + std::to_string(store.GetInt(GlobalClass::LevelNo, 0)));
}

void LevelSelection::Select() {
    // The lines after this call still use the overlay, the store and the engine, so this object
    // must outlive the LoadScene call itself.
    Engine().LoadScene(SceneNames::tankSelection);
    OnLoading();
    const int level = engine::Store::Of(Engine()).GetInt(GlobalClass::LevelNo, 0);
    analytics::Analytics::Of(Engine()).ProgressionEvent(analytics::Status::Start,
                                                        "Level_" + std::to_string(level));
}

void LevelSelection::OnLoading() {
    if (loading) loading->SetActive(true);
}

void LevelSelection::OnBtnBack() {
    PlaySound();
    Engine().LoadScene(SceneNames::mainMenuFromLevels);
}

void LevelSelection::OnBtnBackLevels() {
    PlaySound();
}

void LevelSelection::SkipLevel() {
    if (RewardedHandler* flow = RewardedHandler::_Instance.Get())
        flow->CheckRewarded(kSkipLevelOffer);
    // Set after the offer call returns, and also when no handler exists to make the offer.
    RewardedHandler::Rwd_Value = RewardedHandler::kSkipLevel;
}

void LevelSelection::SkipLevelReward() {
    // levelOpen is the number last read by OnCreate or OnFrame. With 3 of 10 open the store goes
    // to 4, and the next OnFrame opens the button; with 10 of 10 nothing is written.
    if (levelOpen >= LevelCount()) return;
    engine::Store& store = engine::Store::Of(Engine());
    store.SetInt(StoreKeys::LevelOpen, store.GetInt(StoreKeys::LevelOpen, 0) + 1);
}
