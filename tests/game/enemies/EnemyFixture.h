#pragma once
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/scenes/GamePlayParts.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/Volume.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyAnimationEvent.h"
#include "game/enemies/EnemyAttackCol.h"
#include "game/enemies/EnemyBloodPanel.h"
#include "game/enemies/EnemyHealth.h"
#include "game/state/GlobalClass.h"
#include "game/state/HeroHealth.h"
#include "tests/support/SceneFixture.h"

// Stands in for the hero's health: the enemies know it only as HeroHealth.
class HeroHealthDouble : public HeroHealth {
  public:
    float realHealth = 100.f;

    static const engine::ClassInfo& Class() {
        static const engine::ClassInfo info = engine::ClassInfo("HeroHealthDouble");
        return info;
    }
    const engine::ClassInfo& Info() const override { return Class(); }

    void TakeBlood(float amount) override { realHealth += amount; }
    float Health() const override { return realHealth; }
};

inline constexpr int kHeroLayer = 8;
inline constexpr int kEnemyLayer = 9;
inline constexpr uint32_t kHeroMask = 1u << kHeroLayer;

// The enemy's animation data, cut down to what the code reads and writes. The strike clip
// opens window one from 0.2 s to 0.5 s and throws its effect at 0.3 s. "Stand" is where the
// cheer ends, not where the enemy idles: from "Stand" the victory step is undone at once.
inline std::shared_ptr<const engine::AnimationController> EnemyController() {
    static const char* text = R"({
      "parameters": { "Speed": "float", "Run": "bool", "Attack": "bool", "Victory": "bool",
                      "BeAttacked": "bool", "Dead": "bool" },
      "clips": {
        "Idle": { "length": 1, "loop": true },
        "Strike": { "length": 1, "loop": true, "events": [
          { "time": 0.2, "call": "EnemyAttackOneStart" },
          { "time": 0.3, "call": "EnemyAttackOne" },
          { "time": 0.5, "call": "EnemyAttackOneEnd" } ] },
        "Hit": { "length": 0.5 }, "Die": { "length": 1 }, "Cheer": { "length": 0.5 }
      },
      "states": { "Idle": { "clip": "Idle" }, "Attack": { "clip": "Strike" },
                  "Hit": { "clip": "Hit" }, "Dying": { "clip": "Die" },
                  "Victory": { "clip": "Cheer" }, "Stand": { "clip": "Idle" } },
      "default": "Idle",
      "transitions": [
        { "from": "Any State", "to": "Dying", "when": "Dead" },
        { "from": "Idle", "to": "Hit", "when": "BeAttacked" },
        { "from": "Attack", "to": "Hit", "when": "BeAttacked" },
        { "from": "Idle", "to": "Victory", "when": "Victory" },
        { "from": "Attack", "to": "Victory", "when": "Victory" },
        { "from": "Idle", "to": "Attack", "when": "Attack" },
        { "from": "Attack", "to": "Idle", "when": "!Attack" },
        { "from": "Hit", "to": "Idle", "exitTime": 1 },
        { "from": "Victory", "to": "Stand", "exitTime": 1 }
      ]
    })";
    static std::shared_ptr<const engine::AnimationController> controller = [] {
        std::string error;
        auto c =
            engine::AnimationController::Parse(nlohmann::json::parse(text), "enemy.json", error);
        EXPECT_NE(c, nullptr) << error;
        return c;
    }();
    return controller;
}

// A 60 m flat floor, built once per program.
inline std::shared_ptr<engine::NavMesh> FloorMesh() {
    static std::shared_ptr<engine::NavMesh> mesh = [] {
        engine::NavGeometry g;
        g.AddGround({0.f, 0.f, 0.f}, 60.f, 60.f);
        std::string error;
        auto built = engine::NavMesh::Build(g, {}, error);
        EXPECT_NE(built, nullptr) << error;
        return std::shared_ptr<engine::NavMesh>(std::move(built));
    }();
    return mesh;
}

inline engine::ClipPtr TestClip(const std::string& name) {
    return engine::MakeClip(name, std::vector<float>(4410, 0.1f));
}

// Everything an ordinary enemy is made of, as a scene author puts it together.
struct EnemyParts {
    engine::SceneObject* object = nullptr;
    engine::SceneObject* attackPointOne = nullptr;
    engine::SceneObject* attackPointTwo = nullptr;
    engine::Animator* animator = nullptr;
    engine::NavAgent* agent = nullptr;
    engine::CapsuleVolume* capsule = nullptr;
    EnemyAI* ai = nullptr;
    EnemyHealth* health = nullptr;
    EnemyAnimationEvent* events = nullptr;
    EnemyAttackCol* strikeOne = nullptr;
};

// Builds an enemy under `object` with the level scene's own builder (so its components run
// in the scene's order), then tunes it as a test wants it: `patrol` objects are its patrol
// points; strike volumes sit 1 m ahead at chest height, inactive, searching the hero's layer
// within 1 m; no root motion; no health bar unless the test gives one. Without AI the enemy's
// behaviour and agent are switched off, so it stands where it is put.
inline EnemyParts BuildEnemy(engine::SceneObject& object,
                             const std::vector<engine::SceneObject*>& patrol, bool withAi = true) {
    content::EnemyKind kind;
    kind.name = "test";
    kind.health = 100.f;
    kind.strike = -1.f;
    kind.chaseSpeed = 2.5f;
    kind.walkSpeed = 8.f;
    content::gameplay::Sounds sounds;
    sounds.cry = TestClip("enemy_dead");
    std::vector<engine::Ref<engine::SceneObject>> points(patrol.begin(), patrol.end());
    content::gameplay::BuildEnemy(object, kind, content::gameplay::EnemyBody(kind),
                                  EnemyController(), nullptr, sounds, std::move(points),
                                  FloorMesh());

    EnemyParts e;
    e.object = &object;
    e.capsule = object.Get<engine::CapsuleVolume>();
    e.capsule->center = {0.f, 1.f, 0.f};
    e.capsule->height = 2.f;
    e.animator = object.Get<engine::Animator>();
    e.animator->applyRootMotion = false;
    e.health = object.Get<EnemyHealth>();
    e.events = object.Get<EnemyAnimationEvent>();
    e.attackPointOne = e.health->attackPointOne.Get();
    e.attackPointTwo = e.health->attackPointTwo.Get();
    for (engine::SceneObject* point : {e.attackPointOne, e.attackPointTwo}) {
        point->localPosition = {0.f, 1.f, 1.f};
        auto* strike = point->Get<EnemyAttackCol>();
        strike->playerMask = kHeroMask;
        strike->radius = 1.f;
        if (point == e.attackPointOne) e.strikeOne = strike;
    }
    object.Get<EnemyBloodPanel>()->enemyBloodPanelPrefab.clear();
    e.agent = object.Get<engine::NavAgent>();
    e.ai = object.Get<EnemyAI>();
    if (!withAi) {
        e.ai->SetEnabled(false);
        e.agent->SetEnabled(false);
        e.ai = nullptr;
        e.agent = nullptr;
    }
    return e;
}

// The floor, a hero on its own layer with one solid sphere, and whatever the test adds.
class EnemyFixture : public testing_support::SceneFixture {
  protected:
    engine::SceneObject* hero = nullptr;
    HeroHealthDouble* heroHealth = nullptr;

    void SetUp() override {
        ASSERT_NE(FloorMesh(), nullptr);
        GlobalClass::EnemyCounter = 0;
        GlobalClass::TotalEnemies = 0;
    }

    void BuildWorld(engine::Scene& s, const glm::vec3& heroAt) {
        s.CreateObject("Floor").Add<engine::NavSurface>().mesh = FloorMesh();
        hero = &s.CreateObject("Hero");
        hero->tag = "PlayerNinja";
        hero->layer = kHeroLayer;
        hero->localPosition = heroAt;
        auto& body = hero->Add<engine::SphereVolume>();
        body.radius = 0.4f;
        body.center = {0.f, 1.f, 0.f};
        heroHealth = &hero->Add<HeroHealthDouble>();
    }

    engine::SceneObject& Point(engine::Scene& s, const std::string& name, const glm::vec3& at) {
        engine::SceneObject& p = s.CreateObject(name);
        p.localPosition = at;
        return p;
    }
};
