#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/state/HeroHealth.h"

class BossHealth;

// The woken boss's choice, re-made every frame from the distance to the hero: walk (over
// 5), ring skill (over 2.5), slash (over 0.5), earth blow. Starts disabled; the wake-up
// volume enables it.
class BossAI : public engine::Component {
  public:
    static constexpr float kRingDistance = 5.f;
    static constexpr float kSlashDistance = 2.5f;
    static constexpr float kBlowDistance = 0.5f;

    ENGINE_CLASS_INFO();

    void OnCreate() override;
    void OnFrame() override;

  private:
    void Set(const engine::ParameterId& parameter, bool value);

    engine::Ref<engine::Animator> boss;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<HeroHealth> ph;
    engine::Ref<BossHealth> bh;

    engine::ParameterId walk_{"Walk"};
    engine::ParameterId skill1_{"Skill1"};
    engine::ParameterId skill2_{"Skill2"};
    engine::ParameterId skill3_{"Skill3"};
};
