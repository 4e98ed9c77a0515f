#pragma once
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/level/GamePlayController.h"
#include "game/state/Tags.h"

// The hero as the level controller chose him; in a scene without one (the second path's
// world) the hero is the object tagged as the player.
inline engine::SceneObject* TheHero(engine::Runtime& runtime) {
    if (GamePlayController* level = GamePlayController::Instance.Get()) return level->Player.Get();
    return runtime.FindByTag(Tags::player);
}
