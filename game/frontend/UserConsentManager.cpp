/*
 * Holds the first scene until there is a consent answer, then starts the ad service with it and
 * loads the scene next in build order. A stored answer and a fresh button press both end in
 * WaitForNextScene, which schedules LoadNextScene, which in turn schedules Loading. The answer
 * travels through the static MediationSettings::userConsent, so it has to be set before
 * LoadNextScene runs.
 */
#include "game/frontend/UserConsentManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/MediationSettings.h"
#include "game/state/StoreKeys.h"

namespace {
constexpr float kAfterAnswer = 1.f;
constexpr float kAfterStoredAnswer = 2.f;
constexpr float kAfterAdService = 5.f;

void LogConsent() {
    engine::Log(std::string("User Consent: ") +
                (MediationSettings::userConsent ? "True" : "False"));
}

// With no active scene this is false, so callers take the later-scene path.
bool InConsentScene(engine::Runtime& runtime) {
    return runtime.ActiveScene() && runtime.ActiveScene()->BuildIndex() == 0;
}
}  // namespace

const engine::ClassInfo& UserConsentManager::Class() {
    // CallLater below passes "LoadNextScene" and "Loading" as strings spelled as here; rename them
    // together.
    static const engine::ClassInfo info =
        engine::ClassInfo("UserConsentManager")
            .Op("OnClickYes", &UserConsentManager::OnClickYes)
            .Op("OnClickNo", &UserConsentManager::OnClickNo)
            .Op("OpenLink", &UserConsentManager::OpenLink)
            .Op("LoadNextScene", &UserConsentManager::LoadNextScene)
            .Op("Loading", &UserConsentManager::Loading);
    return info;
}

void UserConsentManager::OnStart() {
    if (!InConsentScene(Engine())) {
        if (Background) Background->SetActive(false);
        if (PrivacyButton) PrivacyButton->SetActive(true);
        return;
    }
    engine::Store& store = engine::Store::Of(Engine());
    // A stored refusal is 0, the same as the default for a missing answer, so this separate flag
    // tells the two apart.
    if (store.GetInt(StoreKeys::TermsShown, 0) != 0) {
        // Any stored answer other than 0 is agreement.
        MediationSettings::userConsent = store.GetInt(StoreKeys::UserConsent, 0) != 0;
        LogConsent();
        WaitForNextScene(kAfterStoredAnswer);
        return;
    }
    if (TermsPanel) TermsPanel->SetActive(true);
}

void UserConsentManager::OnClickYes() {
    Answer(true);
}

void UserConsentManager::OnClickNo() {
    Answer(false);
}

void UserConsentManager::Answer(bool agreed) {
    engine::Store& store = engine::Store::Of(Engine());
    store.SetInt(StoreKeys::UserConsent, agreed ? 1 : 0);
    store.SetInt(StoreKeys::TermsShown, 1);
    MediationSettings::userConsent = agreed;
    LogConsent();
    if (TermsPanel) TermsPanel->SetActive(false);
    // In a later scene the answer only shapes the ad requests built from now on.
    if (InConsentScene(Engine())) WaitForNextScene(kAfterAnswer);
}

void UserConsentManager::WaitForNextScene(float beforeAdService) {
    CallLater("LoadNextScene", beforeAdService);
    waitFrom_ = Engine().Time().gameTime;
    // Covers both delays, since LoadNextScene adds the second: 1 + 5 = 6 after a fresh answer, 2 +
    // 5 = 7 after a stored one.
    waitLength_ = beforeAdService + kAfterAdService;
}

float UserConsentManager::WaitProgress() const {
    // Also keeps the initial zero waitLength_ out of the division. Later, 3 into a wait of 6 gives
    // 0.5.
    if (waitFrom_ < 0.0) return -1.f;
    return float(std::clamp((Engine().Time().gameTime - waitFrom_) / waitLength_, 0.0, 1.0));
}

void UserConsentManager::OpenLink(const std::string& link) {
    Engine().GetService<engine::Platform>().OpenUrl(link);
}

void UserConsentManager::LoadNextScene() {
    if (AdsPlugin* ads = AdsPlugin::Instance(Engine()))
        ads->initiliazePlugin(MediationSettings::userConsent);
    // Scheduled even when there is no ads plugin, so the game still moves on.
    CallLater("Loading", kAfterAdService);
}

void UserConsentManager::Loading() {
    Engine().LoadScene(Engine().ActiveScene()->BuildIndex() + 1);
}
