/*
 * Brings the game up in a fixed order, starts scenes, ties a script driver to those same paths and
 * closes a run down. The steps meet in the runtime, which holds the installed services. Boot has
 * to succeed before StartScene, because the scene names StartScene looks up are registered in
 * Boot's last step. StopReason is meant to be polled during a run, as the driver's watch does, and
 * Finish comes at the end to save what is still pending.
 */
#include "app/Boot.h"

#include <cstdlib>

#include "app/Interrupt.h"
#include "app/driver/Driver.h"
#include "app/replay/Recorder.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/GamePlay.h"
#include "content/scenes/PersistentObjects.h"
#include "engine/core/ContentDirectory.h"
#include "engine/store/Store.h"
#include "game/ads/MediationSettings.h"
#include "services/adnet/Config.h"
#include "services/adnet/SdkService.h"
#include "services/analytics/Analytics.h"

namespace app {
namespace {

// Settings are layered: the file first, then what the run mode asks for, then the --ads overrides
// in the order given, so an override has the say over both. The config is moved into the service,
// so it must be complete by then.
bool InstallAdNetwork(engine::Runtime& runtime, const Options& options, std::string& error) {
    adnet::Config ads;
    if (!adnet::Config::Load(adnet::Config::DefaultPath(), ads, error)) return false;
    // Headless runs see the same ad events on every machine: produced only as frames step. So
    // does a recorded or replayed game, so that its replay sees them at the same steps.
    ads.deterministic = options.headless || !options.record.empty() || !options.replay.empty();
    // In the window the player is the viewer: videos and interstitials wait for the
    // on-screen close (--ads may still say otherwise).
    if (!options.headless) {
        ads.video = adnet::VideoViewer::Manual;
        ads.interstitialAutoCloseSeconds = 0;
    }
    for (const std::string& override : options.ads) {
        std::string why;
        if (!ads.ApplyOverride(override, why)) {
            error = "--ads " + override + ": " + why;
            return false;
        }
    }
    runtime.InstallService(std::make_unique<adnet::SdkService>(runtime, std::move(ads)));
    return MediationSettings::Load(MediationSettings::DefaultPath(), error);
}

}  // namespace

bool Boot(engine::Runtime& runtime, const Options& options, std::string& error) {
    if (!engine::CheckContentDirectory(error)) return false;
    // Exported before the store and analytics below ask for their paths; the final 1 replaces a
    // value already in the environment.
    if (!options.dataDir.empty()) setenv("RONIN_DATA_DIR", options.dataDir.c_str(), 1);
    try {
        runtime.InstallService(std::make_unique<engine::Store>(engine::Store::DefaultFile()));
    } catch (const engine::StoreError& e) {
        error = e.what();
        return false;
    }
    runtime.InstallService(std::make_unique<analytics::Analytics>(
        runtime, engine::Store::DataDirectory() / "analytics.jsonl"));
    if (!InstallAdNetwork(runtime, options, error)) return false;
    // Headless, a scene built off the main thread arrives at the same frame on every machine.
    runtime.SetDeterministicLoads(options.headless);
    content::RegisterScenes(runtime);
    return true;
}

bool StartScene(engine::Runtime& runtime, std::string_view scene) {
    // A named local, so it lives until the load has returned; an unnamed temporary would be gone
    // before the load began.
    const replay::Recorder::SceneStart recorded(runtime, scene);
    if (scene.empty() || runtime.SceneIndex(scene) == 0)
        return runtime.LoadSceneNow(runtime.SceneName(0));
    content::EnsurePersistentAdObjects(runtime);
    return runtime.LoadSceneNow(scene);
}

std::string StopReason(const engine::Runtime& runtime) {
    // A signal outranks a content error when both hold: signal 2 gives "interrupted by signal 2".
    if (const int signal = Interruption()) return "interrupted by signal " + std::to_string(signal);
    if (const engine::Scene* scene = runtime.ActiveScene()) {
        const std::string error = content::ContentError(*scene);
        if (!error.empty()) return error;
    }
    return {};
}

void ConnectDriver(driver::Driver& driver) {
    driver.SetSceneStart(
        [](engine::Runtime& runtime, const std::string& scene) { StartScene(runtime, scene); });
    // The reference is bound to the runtime itself, not to the driver, so the runtime must outlive
    // these callbacks. The recorder's guard spans the whole of act().
    driver.SetActionWrap([&runtime = driver.Engine()](const driver::Driver::Args& words,
                                                      const std::function<driver::Outcome()>& act) {
        const replay::Recorder::Command recorded(runtime, words);
        return act();
    });
    driver.SetWatch([&runtime = driver.Engine()] {
        const std::string why = StopReason(runtime);
        return why.empty() ? driver::Outcome::Ok() : driver::Outcome::Bad(why);
    });
}

int Finish(engine::Runtime& runtime, int status, std::ostream& err) {
    // A failed replay does not cut the clean-up short: the store is flushed either way. With
    // status 0, a failed replay and a good flush, the result is 2.
    if (replay::Recorder* recorder = replay::Recorder::Of(runtime);
        recorder && !recorder->Finish()) {
        err << "ronin: the replay " << recorder->Path() << " could not be written whole\n";
        status = kExitError;
    }
    engine::Store* store = runtime.FindService<engine::Store>();
    if (!store || store->Flush()) return status;
    err << "ronin: settings store " << store->File().string()
        << " could not be saved: the progress since its last save is lost\n";
    return kExitError;
}

}  // namespace app
