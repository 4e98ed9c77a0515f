/*
 * Builds the small level that the hero tests run in, and gives them direct pointers to its parts.
 * LoadLevel hands a builder to the scene loader; it creates the UI first, then the hero wired to
 * that UI, then the level controller, and last whatever the test adds. Loading the scene again
 * runs the builder again and refills these pointers, so a copy taken earlier by a test goes stale.
 * Tests then act through Press, the joystick or the components themselves, and read the animator's
 * parameters through Param.
 */
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/WeaponTrail.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Volume.h"
#include "engine/store/Store.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "game/level/GamePlayController.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerPower.h"
#include "game/player/PlayerSkill.h"
#include "game/player/SkillCD.h"
#include "tests/support/SceneFixture.h"

// The hero's animation data, reduced to the parameters and states the code touches.
inline std::shared_ptr<const engine::AnimationController> HeroController() {
    // The two transitions start from "Any State", so a parameter that stays set could enter its
    // state again. The tests for death and victory check that the game clears it once the state
    // plays.
    static const char* text = R"({
      "parameters": { "Run": "bool", "Attack": "bool", "Skill1": "bool", "Skill2": "bool",
                      "Skill3": "bool", "Dead": "bool", "Victory": "bool" },
      "clips": { "Idle": { "length": 1, "loop": true }, "Die": { "length": 1 },
                 "Cheer": { "length": 1 } },
      "states": { "Idle": { "clip": "Idle" }, "Dying": { "clip": "Die" },
                  "Victory": { "clip": "Cheer" } },
      "default": "Idle",
      "transitions": [ { "from": "Any State", "to": "Dying", "when": "Dead" },
                       { "from": "Any State", "to": "Victory", "when": "Victory" } ]
    })";
    std::string error;
    auto c = engine::AnimationController::Parse(nlohmann::json::parse(text), "hero.json", error);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has one to
    // return. On a parse error the test fails with the message, and the caller still gets the null
    // pointer.
    EXPECT_NE(c, nullptr) << error;
    return c;
}

inline engine::ClipPtr Clip(const std::string& name) {
    // The samples are filler. The name is what matters, since the tests count plays in the mixer
    // by it.
    return engine::MakeClip(name, std::vector<float>(4410, 0.1f));
}

// A level in miniature: the level controller, one chosen hero, the HUD's fight buttons and
// the joystick. Tests reach everything through the pointers.
class HeroFixture : public testing_support::SceneFixture {
  protected:
    engine::SceneObject* hero = nullptr;
    engine::SceneObject* uiRoot = nullptr;
    engine::SceneObject* attackButton = nullptr;
    // Index i belongs to the skill numbered i + 1, here and in cd.
    engine::SceneObject* skillButton[3] = {};
    engine::SceneObject* stickObject = nullptr;
    engine::SceneObject* redPanel = nullptr;
    ui::Label* failText = nullptr;
    engine::Animator* animator = nullptr;
    PlayerControl* control = nullptr;
    PlayerHealth* health = nullptr;
    PlayerPower* power = nullptr;
    PlayerSkill* skills = nullptr;
    SkillCD* cd[3] = {};
    ui::Joystick* stick = nullptr;
    GamePlayController* level = nullptr;

    // Build the standard scene; `extra` adds to it (before anything is created).
    void LoadLevel(std::function<void(engine::Scene&)> extra = {}) {
        // Must be stored before the load, so that the level controller finds it when it starts.
        // The number matches the "Level1" object created below.
        engine::Store::Of(runtime).SetInt("LevelNo", 1);
        // extra is captured by value because the builder can run again on a reload, long after
        // this call has returned. A callback that captures a test's locals by reference must not
        // be run again once those are gone.
        Load([this, extra](engine::Scene& s) {
            // The UI comes first: BuildHero copies the button, panel and joystick pointers that
            // BuildUi sets.
            BuildUi(s);
            BuildHero(s);
            engine::SceneObject& levels = s.CreateObject("Levels");
            levels.AddChild("Level1").SetActive(false);
            engine::SceneObject& controller = s.CreateObject("GameController");
            level = &controller.Add<GamePlayController>();
            level->Player = hero;  // no character container: the hero is taken as chosen
            level->levelObjects = &levels;
            level->JoyStick = stickObject;
            level->FailText = failText;
            // Runs last, so the callback can already use hero, health, power and skills.
            if (extra) extra(s);
        });
    }

    engine::Mixer& Mixer() { return runtime.GetService<engine::Mixer>(); }

    // A finger down (or up) on an object's own press area, as a player presses it.
    void Press(engine::SceneObject& object, bool down) {
        if (down) {
            // Where its press area is, whether or not that area is switched on now.
            const ui::Widget* widget = object.Get<ui::Widget>();
            // On failure this leaves Press only; the calling test goes on and fails at its own
            // checks.
            ASSERT_NE(widget, nullptr) << object.name;
            runtime.GetService<engine::Input>().SetPointer(widget->ScreenPosition(), true);
        } else {
            auto& input = runtime.GetService<engine::Input>();
            // The finger lifts where it last was, so the object is not used for a release.
            input.SetPointer(input.PointerPosition(), false);
        }
        // Input is seen when a frame runs, so the effect of the press can be checked as soon as
        // Press returns.
        Frames(1);
    }

    bool Param(const char* name) const { return animator->GetBool(name); }

  private:
    void BuildUi(engine::Scene& s) {
        uiRoot = &s.CreateObject("UI Root");
        engine::SceneObject& panel =
            uiRoot->AddChild("Camera").AddChild("Anchor-BottomRight").AddChild("Panel");
        // The attack button sits one level deeper than the skill buttons, under "Sprite". The
        // hero's code reaches the buttons by their path, so the names and the nesting here are
        // part of the test data.
        attackButton = &Button(panel.AddChild("Sprite"), "AttackButton", {1150, 100});
        for (int i = 0; i < 3; ++i) {
            // The centres are at x = 700, 810 and 920. With press areas of radius 40 the buttons
            // stay 30 px apart, so a press hits one button.
            engine::SceneObject& b =
                Button(panel, "Skill" + std::to_string(i + 1), {700.f + 110.f * i, 100});
            // Each button gets one sprite and one label below it, which lets a test find them by
            // type alone.
            b.AddChild("Cover").Add<ui::Sprite>();
            b.AddChild("Seconds").Add<ui::Label>();
            cd[i] = &b.Add<SkillCD>();
            cd[i]->cdTime = 5.f;
            // Costs are negative because they are added to the power: 100 + (-30) leaves 70.
            cd[i]->usePower = -30.f;
            skillButton[i] = &b;
        }
        stickObject = &uiRoot->AddChild("Joystick");
        stick = &stickObject->Add<ui::Joystick>();
        // The offset counts from the screen centre, so taking the anchor point away puts the stick
        // at (200, 200) on the screen.
        stick->offset = glm::vec2(200, 200) - ui::AnchorPoint(ui::Anchor::Center);
        redPanel = &uiRoot->AddChild("RedPanel");
        redPanel->Add<ui::Panel>();
        failText = &uiRoot->AddChild("FailText").Add<ui::Label>();
    }

    static engine::SceneObject& Button(engine::SceneObject& parent, const std::string& name,
                                       glm::vec2 at) {
        engine::SceneObject& b = parent.AddChild(name);
        auto& w = b.Add<ui::Widget>();
        // Takes away the anchor point and the place of the button's parents, so that the button
        // lands at the screen position `at` however deep it is nested. The button must already be
        // in the tree for PlacementInRoot to give the right answer.
        w.offset = at - ui::AnchorPoint(ui::Anchor::Center) - ui::PlacementInRoot(b);
        b.Add<engine::SphereVolume>().radius = 40.f;
        return b;
    }

    void BuildHero(engine::Scene& s) {
        engine::SceneObject& players = s.CreateObject("AllPlayers");
        hero = &players.AddChild("Hero");
        hero->tag = "PlayerNinja";
        animator = &hero->Add<engine::Animator>();
        animator->controller = HeroController();
        hero->Add<engine::SoundSource>();
        control = &hero->Add<PlayerControl>();
        control->footStep1 = Clip("step1");
        control->footStep2 = Clip("step2");
        health = &hero->Add<PlayerHealth>();
        // playerHealth is the maximum and realHealth the present value. PlayerPower below has the
        // same pair.
        health->playerHealth = 100.f;
        health->realHealth = 100.f;
        health->redPanel = redPanel;
        // A hit sets the overlay to 0.6 / 1.2, an alpha of 0.5.
        health->redPanelCurrentTime = 0.6f;
        health->redPanelTime = 1.2f;
        health->joystick = stickObject;
        power = &hero->Add<PlayerPower>();
        power->playerPower = 100.f;
        power->realPower = 100.f;
        skills = &hero->Add<PlayerSkill>();
        skills->skill1Button = skillButton[0];
        skills->skill2Button = skillButton[1];
        skills->skill3Button = skillButton[2];
    }
};
