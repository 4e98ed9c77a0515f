#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/BuildList.h"
#include "content/scenes/PersistentObjects.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"
#include "game/ads/MediationSettings.h"
#include "services/adnet/SdkService.h"
#include "tests/support/SceneFixture.h"

// A headless run of the real build list, with a deterministic ad network and the run-long
// ad objects in place, as the game has them by the time it reaches a level.
class GamePlayFixture : public testing_support::SceneFixture {
  protected:
    GamePlayFixture() {
        if (!MediationSettings::EnsureLoaded()) ADD_FAILURE() << "ads.json did not load";
        adnet::Config config;
        config.deterministic = true;
        runtime.InstallService(std::make_unique<adnet::SdkService>(runtime, config));
        content::RegisterScenes(runtime);
        Load([](engine::Scene&) {}, "Boot");
        content::EnsurePersistentAdObjects(runtime);
    }

    void Play(int level, int character = 0) {
        auto& store = engine::Store::Of(runtime);
        store.SetInt("LevelNo", level);
        store.SetInt("SelectedTank", character);
        ASSERT_TRUE(runtime.LoadSceneNow("GamePlay"));
        Frames(1);
    }

    engine::SceneObject* Hero() const { return runtime.FindByTag("PlayerNinja"); }

    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const std::string& line : log.Lines())
            if (line.rfind("error:", 0) == 0) out.push_back(line);
        return out;
    }
};
