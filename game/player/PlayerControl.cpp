/*
 * Feeds input to the hero's facing and Animator. OnCreate binds the HUD buttons to press handlers,
 * while the joystick subscriptions last only from OnActivate to OnDeactivate. The handlers end in
 * SetBool, which writes the Animator's parameters; joystick movement also turns the hero. Footstep
 * operations play sounds and touch neither.
 */
#include "game/player/PlayerControl.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "engine/core/Runtime.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/UiSystem.h"
#include "game/player/HeroSound.h"
#include "game/state/HudPaths.h"

const engine::ClassInfo& PlayerControl::Class() {
    // The button operations use the one-argument forms, which pass the hero's own object as the
    // button; the handlers ignore that argument.
    static const engine::ClassInfo info =
        engine::ClassInfo("PlayerControl")
            .Op("OnAttackButtonPress", &PlayerControl::AttackPressed)
            .Op("OnSkillOneButtonPress", &PlayerControl::SkillOnePressed)
            .Op("OnSkillTwoButtonPress", &PlayerControl::SkillTwoPressed)
            .Op("OnSkillThreeButtonPress", &PlayerControl::SkillThreePressed)
            .Op("On_JoystickMoveEnd", &PlayerControl::On_JoystickMoveEnd)
            .Op("FootStepOne", &PlayerControl::FootStepOne)
            .Op("FootStepTwo", &PlayerControl::FootStepTwo);
    return info;
}
void PlayerControl::OnCreate() {
    a = Object().Get<engine::Animator>();

    using Handler = void (PlayerControl::*)(engine::SceneObject&, bool);
    const std::pair<std::string_view, Handler> hooks[] = {
        {hud::kAttackButton, &PlayerControl::OnAttackButtonPress},
        {hud::kSkillButtons[0], &PlayerControl::OnSkillOneButtonPress},
        {hud::kSkillButtons[1], &PlayerControl::OnSkillTwoButtonPress},
        {hud::kSkillButtons[2], &PlayerControl::OnSkillThreeButtonPress},
    };
    // The callbacks hold a Ref rather than a bare this, because OnDeactivate does not undo these
    // press bindings; each press checks that the component can still be reached.
    const engine::Ref<PlayerControl> self(this);
    for (const auto& [path, hook] : hooks) {
        const auto handler = hook;  // a lambda cannot capture a structured binding in C++20
        engine::SceneObject* button = Engine().Find(path);
        if (!button) continue;  // authoring fault: that button simply does nothing
        ui::BindPress(*button, [self, handler](engine::SceneObject& pressed, bool isPressed) {
            if (PlayerControl* control = self.Get()) (control->*handler)(pressed, isPressed);
        });
    }

    playerTransform = &Object();
}

void PlayerControl::OnActivate() {
    const engine::Ref<PlayerControl> self(this);
    auto& ui = Engine().GetService<ui::UiSystem>();
    moveSubscription_ = ui.JoystickMove().Add([self](glm::vec2 axis) {
        if (PlayerControl* control = self.Get()) control->On_JoystickMove(axis);
    });
    moveEndSubscription_ = ui.JoystickMoveEnd().Add([self] {
        if (PlayerControl* control = self.Get()) control->On_JoystickMoveEnd();
    });
}

void PlayerControl::OnDeactivate() {
    auto& ui = Engine().GetService<ui::UiSystem>();
    // The ids must be those stored by the matching OnActivate. Clearing them afterwards keeps a
    // removed subscription's id from being used again.
    ui.JoystickMove().Remove(moveSubscription_);
    ui.JoystickMoveEnd().Remove(moveEndSubscription_);
    moveSubscription_ = moveEndSubscription_ = 0;
}

// Without an Animator the write is dropped, yet joystick movement still turns the hero.
void PlayerControl::SetBool(const engine::ParameterId& parameter, bool value) {
    if (engine::Animator* animator = a.Get()) animator->SetBool(parameter, value);
}

// Mirrors the button: "Attack" is true from press to release, unless a skill press clears it
// sooner.
void PlayerControl::OnAttackButtonPress(engine::SceneObject&, bool isPressed) {
    SetBool(attack_, isPressed);
}

// A skill press cancels a held attack; its release leaves "Attack" alone.
void PlayerControl::SkillPress(const engine::ParameterId& parameter, bool isPressed) {
    SetBool(parameter, isPressed);
    if (isPressed) SetBool(attack_, false);
}

void PlayerControl::OnSkillOneButtonPress(engine::SceneObject&, bool isPressed) {
    SkillPress(skill1_, isPressed);
}
void PlayerControl::OnSkillTwoButtonPress(engine::SceneObject&, bool isPressed) {
    SkillPress(skill2_, isPressed);
}
void PlayerControl::OnSkillThreeButtonPress(engine::SceneObject&, bool isPressed) {
    SkillPress(skill3_, isPressed);
}

void PlayerControl::On_JoystickMove(glm::vec2 axis) {
    // 0 = stick straight up, +90 right; the facing is offset a fixed 45° from the stick.
    const float angle = std::atan2(axis.x, axis.y) * 180.f / std::numbers::pi_v<float>;
    // With x as atan2's first argument, zero lies straight up. A stick pushed fully right, (1, 0),
    // gives 90°, so the yaw is 45°; straight up gives -45°.
    const float yaw = angle - 45.f;
    if (engine::SceneObject* hero = playerTransform.Get())
        hero->SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.f, 1.f, 0.f)));
    SetBool(run_, true);
}

// Clears only "Run", so the hero keeps the last facing the stick gave him.
void PlayerControl::On_JoystickMoveEnd() {
    SetBool(run_, false);
}

// An event carrying false plays nothing.
void PlayerControl::FootStepOne(bool isTrue) {
    if (isTrue) PlayOnce(Object(), footStep1);
}
void PlayerControl::FootStepTwo(bool isTrue) {
    if (isTrue) PlayOnce(Object(), footStep2);
}
