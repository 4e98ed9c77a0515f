/*
 * Builds a small world in code and hands tests direct pointers into it. Build loads the scene,
 * fills the pointers as the objects are made, lets the test add its own objects and then steps a
 * frame; a test calls it before touching any pointer. Stones and keys are seeded through their
 * components, while coins go through the store, which is why they have their own helpers.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"
#include "engine/store/Store.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/player/BloodNum.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerPower.h"
#include "game/player/PowerNum.h"
#include "game/world/CoinsNum.h"
#include "game/world/KeyNum.h"
#include "game/world/NumLabel.h"
#include "game/world/Stones.h"
#include "tests/support/SceneFixture.h"

// The HUD's counters and the shop's quantity labels at their paths, a hero with health and
// power, and whatever the test adds (`extra` runs inside the scene build).
class WorldFixture : public testing_support::SceneFixture {
  protected:
    // These pointers are null until Build has run, and its scene function assigns them anew
    // whenever it builds.
    engine::SceneObject* hero = nullptr;
    PlayerHealth* health = nullptr;
    PlayerPower* power = nullptr;
    CoinsNum* coins = nullptr;
    Stones* stones = nullptr;
    KeyNum* keys = nullptr;
    BloodNum* blood = nullptr;
    PowerNum* powerPotions = nullptr;
    // An index means the same shop here and in salePanel.
    NumLabel* sale[3] = {};  // blood, power, key
    engine::SceneObject* salePanel[3] = {};

    // A constant 0.1 over 4410 samples gives a clip with a length and a signal, so no sound file
    // is needed.
    static engine::ClipPtr Clip(const std::string& name) {
        return engine::MakeClip(name, std::vector<float>(4410, 0.1f));
    }

    void Build(int startKeys, int startStones, std::function<void(engine::Scene&)> extra = {},
               const std::string& sceneName = "Test") {
        // Captured by copy, so the scene function does not depend on Build's parameters if it runs
        // after Build has returned.
        Load(
            [=, this](engine::Scene& s) {
                hero = &s.CreateObject("Hero");
                hero->tag = "PlayerNinja";
                hero->localPosition = {0.f, 0.f, -30.f};
                // The volume and the sound source go on first, so they are present when health and
                // power are added.
                hero->Add<engine::CapsuleVolume>();
                hero->Add<engine::SoundSource>();
                health = &hero->Add<PlayerHealth>();
                power = &hero->Add<PlayerPower>();

                engine::SceneObject& camera = s.CreateObject("UI Root").AddChild("Camera");
                engine::SceneObject& panel = camera.AddChild("Anchor-TopRight").AddChild("Panel");
                // Makes the counter object with its Label child and leaves the component to the
                // caller, so the label exists before the component that shows its number on it.
                auto counter = [&](const char* name) -> engine::SceneObject& {
                    engine::SceneObject& o = panel.AddChild(name);
                    o.AddChild("Label").Add<ui::Label>();
                    return o;
                };
                coins = &counter("Coins").Add<CoinsNum>();
                stones = &counter("Stones").Add<Stones>();
                // Set before the first frame, so the counter never runs an update with another
                // starting value.
                stones->stonesNum = startStones;
                keys = &counter("Key").Add<KeyNum>();
                keys->keyNum = startKeys;
                // The two potion counters also get a cover sprite and a box volume, again ahead of
                // their component.
                engine::SceneObject& b = counter("Blood");
                b.AddChild("Cover").Add<ui::Sprite>();
                b.Add<engine::BoxVolume>();
                blood = &b.Add<BloodNum>();
                engine::SceneObject& p = counter("Power");
                p.AddChild("Cover").Add<ui::Sprite>();
                p.Add<engine::BoxVolume>();
                powerPotions = &p.Add<PowerNum>();

                engine::SceneObject& center = camera.AddChild("Anchor-Center");
                // The order must match the indices of sale and salePanel: 0 blood, 1 power, 2 key.
                // Tests wire their buttons by these numbers.
                const char* names[] = {"BloodSaleNumPanel", "PowerSaleNumPanel", "KeySaleNumPanel"};
                for (int i = 0; i < 3; ++i) {
                    salePanel[i] = &center.AddChild(names[i]);
                    engine::SceneObject& label =
                        salePanel[i]->AddChild("NumSprite").AddChild("Label");
                    label.Add<ui::Label>();
                    // Sits on the same object as the ui::Label, unlike the HUD counters, whose
                    // label is a child.
                    sale[i] = &label.Add<NumLabel>();
                }
                // Runs last so that it can use the pointers set above. The default is an empty
                // function, and calling that would throw.
                if (extra) extra(s);
            },
            sceneName);
        // Tests begin with a scene that has already been through a frame.
        Frames(1);
    }
    // Reads the saved balance, not the HUD's copy in coins->coinsNum; a test that cares about both
    // compares both.
    int StoredCoins() { return engine::Store::Of(runtime).GetInt("TotalCoin"); }
    void SetCoins(int n) { engine::Store::Of(runtime).SetInt("TotalCoin", n); }
    // The object passed in must have a Label child, as those made by counter do.
    std::string Text(engine::SceneObject& counter) {
        return counter.FindChild("Label")->Get<ui::Label>()->text;
    }
    int Plays(const std::string& clip) {
        return runtime.GetService<engine::Mixer>().CountPlays(clip);
    }
};
