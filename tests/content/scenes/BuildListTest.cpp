/*
 * Registers the build's scenes in a bare runtime and checks that each name in the game's own list
 * resolves to a scene index.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/BuildList.h"
#include "engine/core/Runtime.h"
#include "game/state/SceneNames.h"

namespace {

TEST(BuildList, EverySceneGameCodeLoadsByNameIsInTheBuild) {
    engine::Runtime runtime;
    content::RegisterScenes(runtime);
    for (std::string_view name : SceneNames::all)
        EXPECT_GE(runtime.SceneIndex(name), 0) << std::string(name) << " is not in the build";
}

}  // namespace
