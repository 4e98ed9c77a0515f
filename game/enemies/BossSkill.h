#pragma once
#include <array>
#include <string>

#include "engine/anim/WeaponTrail.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"

// The boss's skill clips call these at their frames: the ring of ground effects (twice, a
// second apart), the slash's trail and hit point, the earth blow. A false argument does
// nothing.
class BossSkill : public engine::Component {
  public:
    std::string skill3;  // the earth blow's template
    engine::Ref<engine::SceneObject> skill3Point1;
    engine::ClipPtr earthHit;
    std::string skill1;  // one ground effect of the ring
    engine::Ref<engine::SceneObject> skill1Point1, skill1Point2, skill1Point3, skill1Point4,
        skill1Point5, skill1Point6, skill1Point7, skill1Point8, skill1Point9, skill1Point10;
    engine::Ref<engine::SceneObject> bossSword;
    engine::Ref<engine::SceneObject> hitPoint;
    engine::Ref<engine::WeaponTrail> bossSwordTrail;

    static constexpr float kSecondRingDelay = 1.f;
    // How far each of his blows shakes the drawn view, in metres.
    static constexpr float kEarthShake = 0.12f, kRingShake = 0.07f, kSlashShake = 0.04f;

    ENGINE_CLASS_INFO();

    void Skill1(bool isTrue);
    void Skill3(bool isSkill);
    void Skill2TrailStart(bool isTrue);
    void Skill2TrailEnd(bool isTrue);

    void OnCreate() override;

    engine::Sequence Skill1Wait();

  private:
    // Ring point n (1..10).
    engine::SceneObject* RingPoint(int n) const;
    void SpawnAt(const std::string& effect, const engine::SceneObject* point);
    void Slash(bool on);
};
