#include "content/scenes/BuildList.h"

#include "content/scenes/GamePlay.h"
#include "content/scenes/Loading.h"

namespace content {

void RegisterScenes(engine::Runtime& runtime) {
    // The consent scene joins at index 0, and the other front-end scenes after it, as they
    // are made.
    runtime.AddScene("GamePlay", [](engine::Scene& scene) { BuildGamePlay(scene); });
    runtime.AddScene("Loading", BuildLoading);
}

}  // namespace content
