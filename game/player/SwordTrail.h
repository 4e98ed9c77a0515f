#pragma once
#include "engine/anim/WeaponTrail.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/enemies/HitWeight.h"

// Receives the slash animations' events: opens and closes the sword's damage window (the
// hit point with AttackCol) together with its trail, and plays the swing sounds.
class SwordTrail : public engine::Component {
  public:
    engine::Ref<engine::WeaponTrail> weaponTrail;
    engine::Ref<engine::SceneObject> sword;  // tagged "Sword", found when created
    engine::Ref<engine::SceneObject> hitPoint;
    std::string slashThreeEffectPrefab;
    engine::Ref<engine::SceneObject> slashThreePoint;
    engine::ClipPtr swordHit1;
    engine::ClipPtr swordHit2;
    engine::ClipPtr earthHitMusic;
    engine::ClipPtr jiaoHanSheng;
    engine::ClipPtr playerDeadSound;

    ENGINE_CLASS_INFO();

    // Animation events; each does nothing when its argument is false.
    void SlashOneWeaponTrailStart(bool isShow);
    void SlashOneWeaponTrailEnd(bool isShow);
    void SlashTwoWeaponTrailStart(bool isShow);
    void SlashTwoWeaponTrailEnd(bool isShow);
    void SlashThreeWeaponTrailStart(bool isShow);
    void SlashThreeWeaponTrailEnd(bool isShow);
    void SlashThreeEffect(bool isShow);
    void PlayerDeadSound(bool isDead);

    void OnCreate() override;

  private:
    void OpenWindow(const engine::ClipPtr& swing, Blow blow);
    void CloseWindow();
};
