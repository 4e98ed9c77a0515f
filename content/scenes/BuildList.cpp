#include "content/scenes/BuildList.h"

#include "content/scenes/FrontEnd.h"
#include "content/scenes/GamePlay.h"
#include "content/scenes/Loading.h"
#include "content/scenes/Menu.h"
#include "content/scenes/Scene1.h"
#include "content/scenes/Scene2.h"
#include "engine/render/Material.h"

namespace content {

void RegisterScenes(engine::Runtime& runtime) {
    // Made here, on the main thread, so that scene builders on any thread find it.
    runtime.GetService<engine::MaterialLibrary>();
    // The consent scene is addressed by its index only, so its name is for people.
    runtime.AddScene("Consent", BuildConsent);
    runtime.AddScene("MainMenu", BuildMainMenu);
    // The level selection's back button names the menu so.
    runtime.AddSceneName("Main_Menu", "MainMenu");
    runtime.AddScene("TankSelection", BuildTankSelection);
    runtime.AddScene("GamePlay", [](engine::Scene& scene) { BuildGamePlay(scene); });
    runtime.AddScene("Loading", BuildLoading);
    // The second path.
    runtime.AddScene("Menu", BuildMenu);
    runtime.AddScene("Scene1", [](engine::Scene& scene) { BuildScene1(scene); });
    runtime.AddScene("Scene2", [](engine::Scene& scene) { BuildScene2(scene); });
    // Every scene starts with its clock running, whatever stopped it in the scene before (a
    // pause, an end panel): a menu loaded at time scale 0 would never fade its curtain in.
    runtime.AddSceneChangeHook([&runtime] { runtime.SetTimeScale(1.f); });
}

}  // namespace content
