#pragma once
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

// What a landed blow looks like: the struck body lights up and, for a heavy one, both
// characters hold their pose a few frames and the view is thrown. The drawing only: it reads
// nothing the fight decides by and draws no random numbers, so the fight runs the same with
// it or without.
enum class Blow { Light, Heavy, Skill };

class HitWeight : public engine::Service {
  public:
    explicit HitWeight(engine::Runtime& runtime) : runtime_(runtime) {}

    // Drawn frames the two characters hold their pose, by blow.
    static constexpr int kHeavyHold = 5, kSkillHold = 4;
    // A body is struck every frame it stays in a blow's reach; it is shown once in this long.
    static constexpr double kFeltFor = 0.35;

    // `body` was struck by `striker` (none: the hero, as for his skills).
    void Landed(engine::SceneObject& body, engine::SceneObject* striker, Blow blow);

    // The view trembles (the boss's blows, his ring): in the drawn view only.
    static void ShakeView(engine::Runtime& runtime, float metres, float seconds);

  private:
    engine::Runtime& runtime_;
    std::vector<std::pair<engine::Ref<engine::SceneObject>, double>> felt_;  // body, when
};
