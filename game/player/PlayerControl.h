#pragma once
#include <glm/vec2.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Subscribers.h"

// Turns the joystick and the four fight buttons into the hero's facing and animation
// parameters. Never moves the hero: the run clip's root motion does.
class PlayerControl : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> playerTransform;  // overwritten with the hero when created
    // Looked up on this object in OnCreate, which replaces any earlier value. It can be empty,
    // which is why writes go through SetBool.
    engine::Ref<engine::Animator> a;
    engine::ClipPtr footStep1;
    engine::ClipPtr footStep2;

    ENGINE_CLASS_INFO();

    // The button argument is there to fit the press callback; the four handlers ignore it and use
    // only isPressed.
    void OnAttackButtonPress(engine::SceneObject& button, bool isPressed);
    void OnSkillOneButtonPress(engine::SceneObject& button, bool isPressed);
    void OnSkillTwoButtonPress(engine::SceneObject& button, bool isPressed);
    void OnSkillThreeButtonPress(engine::SceneObject& button, bool isPressed);
    // The axis has x to the right and y up; each call both turns the hero and raises Run.
    void On_JoystickMove(glm::vec2 axis);
    void On_JoystickMoveEnd();
    void FootStepOne(bool isTrue);
    void FootStepTwo(bool isTrue);

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    void SkillPress(const engine::ParameterId& parameter, bool isPressed);
    void SetBool(const engine::ParameterId& parameter, bool value);
    // Published forms of the press handlers, for bindings and the driver (no button object).
    void AttackPressed(bool isPressed) { OnAttackButtonPress(Object(), isPressed); }
    void SkillOnePressed(bool isPressed) { OnSkillOneButtonPress(Object(), isPressed); }
    void SkillTwoPressed(bool isPressed) { OnSkillTwoButtonPress(Object(), isPressed); }
    void SkillThreePressed(bool isPressed) { OnSkillThreeButtonPress(Object(), isPressed); }

    // The names have to match the parameters of the animator graph. PlayerHealth clears the same
    // Attack parameter through an id of its own when the hero dies.
    engine::ParameterId attack_{"Attack"};
    engine::ParameterId run_{"Run"};
    engine::ParameterId skill1_{"Skill1"};
    engine::ParameterId skill2_{"Skill2"};
    engine::ParameterId skill3_{"Skill3"};

    engine::SubscriptionId moveSubscription_ = 0;
    engine::SubscriptionId moveEndSubscription_ = 0;
};
