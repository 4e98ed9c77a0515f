#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

// Objects carried in from another scene keep to the ground they came from; this hands them
// this scene's walkable ground when it starts (the hero, the boss).
class NavHandOver : public engine::Component {
  public:
    std::shared_ptr<const engine::NavMesh> mesh;
    std::vector<std::string> tags;

    ENGINE_CLASS_INFO();

    void OnCreate() override;
};
