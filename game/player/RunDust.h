#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleEmitter.h"

// A running character's feet kick up dust: a puff every `stride` metres it covers at `runSpeed`
// or faster, under one foot and then the other. A walk or a stand leaves the ground clean, and
// so does a paused game (nothing moves). Drawing only: it reads the character's placement and
// never changes it.
class RunDust : public engine::Component {
  public:
    engine::Ref<engine::ParticleEmitter> dust;  // on a child at the character's feet
    float stride = 1.65f;                       // metres between two footfalls
    float runSpeed = 3.5f;                      // metres a second
    float footApart = 0.12f;                    // each foot's distance from the middle
    int puff = 5;                               // particles a footfall

    ENGINE_CLASS_INFO();

    void OnStart() override;
    void OnFrame() override;

  private:
    static constexpr float kWarpOver = 4.f;  // times the run speed
    glm::vec3 last_{0.f};
    float covered_ = 0.f;  // since the last footfall
    bool leftFoot_ = false;
};
