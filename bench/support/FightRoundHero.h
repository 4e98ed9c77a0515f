#pragma once
#include <glm/geometric.hpp>

#include "bench/support/HeadlessGame.h"
#include "engine/nav/NavAgent.h"
#include "engine/store/Store.h"

// Loads the level scene at `level` and pulls its enemies to 3 m round the hero, so that
// they all chase and strike from the first frames. Returns the hero.
inline engine::SceneObject* LoadFightRoundHero(HeadlessGame& game, int level) {
    engine::Store::Of(game.runtime).SetInt("LevelNo", level);
    game.runtime.LoadSceneNow("GamePlay");
    game.runtime.Step(1.f / 60.f);
    engine::SceneObject* hero = game.runtime.FindByTag("PlayerNinja");
    const glm::vec3 centre = hero->Position();
    for (engine::SceneObject* enemy : game.runtime.FindAllByTag("Enemy"))
        if (auto* agent = enemy->Get<engine::NavAgent>())
            agent->Warp(centre + glm::normalize(enemy->Position() - centre) * 3.f);
    return hero;
}
