#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Volume.h"

// A spawn zone: the hero walking in raises a whirlwind with a wind sound at the spawn point
// and, one second of game time later, an enemy there. The point goes `destoryTime` seconds
// after an entry; from then on the zone is inert.
class EnemyInstance : public engine::Component {
  public:
    std::string longjuanfeng;  // the whirlwind's template
    std::string enemy;         // the enemy's template
    engine::Ref<engine::SceneObject> enemyInstantPoint;
    float destoryTime = 5.f;
    engine::ClipPtr windSound;

    static constexpr float kSpawnDelay = 1.f;

    ENGINE_CLASS_INFO();

    void OnBodyEnter(engine::Volume& other) override;

    engine::Sequence EnemyInstant();
    void DestroyInstantPoint();
};
