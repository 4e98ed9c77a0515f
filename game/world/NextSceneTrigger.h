#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"
#include "game/state/SceneNames.h"

// The passage to the boss's scene: loads it and carries the hero, his camera, the HUD, the
// joystick, the boss, the salesman and two points over, placed where the next scene wants them.
class NextSceneTrigger : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> uiRoot;
    engine::Ref<engine::SceneObject> playerNinja;
    engine::Ref<engine::SceneObject> playerCamera;
    engine::Ref<engine::SceneObject> playerJoystick;
    engine::Ref<engine::SceneObject> boss;
    engine::Ref<engine::SceneObject> transPoint1;
    engine::Ref<engine::SceneObject> transPoint2;
    engine::Ref<engine::SceneObject> salesMan;
    glm::vec3 newPoint{0.f};
    glm::vec3 bossNewPoint{0.f};
    glm::vec3 saleNewPoint{0.f};

    static constexpr std::string_view kNextScene = SceneNames::scene2;
    // Where the next scene receives the hero, the boss and the salesman; it is laid out round
    // these.
    static constexpr glm::vec3 kHeroArrives{0.f, 0.f, -11.f};
    static constexpr glm::vec3 kBossArrives{0.f, 0.f, 25.f};
    static constexpr glm::vec3 kSalesManArrives{-1.f, 0.f, -6.f};
    static constexpr glm::vec3 kArrivals[] = {kHeroArrives, kBossArrives, kSalesManArrives};

    ENGINE_CLASS_INFO();

    void OnCreate() override;
    void OnBodyEnter(engine::Volume& other) override;
};
