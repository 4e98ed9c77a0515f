#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"

class SkillCD;

// The hero's three skills, fired by the skill animations: each spawns its effect templates at
// its points, plays its sounds and starts its button's cooldown. The damage is in the
// spawned templates.
class PlayerSkill : public engine::Component {
  public:
    static constexpr float kDamageDelay = 1.5f;  // skills 1 and 2: opening effect, then damage

    std::string skillOneEffectPrefab;
    engine::Ref<engine::SceneObject> skillOnePoint;
    std::string skillOneDamagePrefab;
    engine::Ref<engine::SceneObject> point1, point2, point3, point4, point5, point6, point7, point8;
    std::string skillTwoEffectPrefab;
    engine::Ref<engine::SceneObject> skillTwoPoint;
    std::string skillTwoDamagePrefab;
    engine::Ref<engine::SceneObject> skillTwoPoint1, skillTwoPoint2, skillTwoPoint3, skillTwoPoint4,
        skillTwoPoint5, skillTwoPoint6;
    std::string skillThreeEffectPrefab;
    engine::Ref<engine::SceneObject> skillThreePoint1, skillThreePoint2, skillThreePoint3,
        skillThreePoint4, skillThreePoint5;
    engine::ClipPtr skillOneMusic1;
    engine::ClipPtr skillOneMusic2;
    engine::ClipPtr playerSkillOneSound;
    engine::ClipPtr skillTwoMusic;
    engine::ClipPtr skillThreeMusic;  // authored, never played
    engine::Ref<engine::SceneObject> skill1Button, skill2Button, skill3Button;

    ENGINE_CLASS_INFO();

    // Animation events.
    void SkillOne(bool skillOne);
    void SkillTwo(bool skillTwo);
    void SkillThree(bool skillThree);
    void SkillOneSound(bool isSound);

    void OnStart() override;

  private:
    // The delayed halves of skills 1 and 2; they stop if the hero goes inactive meanwhile.
    engine::Sequence SkillOne();
    engine::Sequence SkillTwo();

    void SpawnAt(const std::string& prefab, const engine::Ref<engine::SceneObject>& point);

    engine::Ref<SkillCD> skill1CD, skill2CD, skill3CD;
};
