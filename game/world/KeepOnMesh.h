#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/nav/NavAgent.h"

// The arena's invisible walls for what moves by itself rather than by a navigation agent
// (the hero's run, an enemy's chase and knock-back): each frame, an object that has strayed
// off the walkable ground is put back at the nearest point of it. Height is left alone. An
// object whose navigation agent is walking it needs no help: the agent keeps to the mesh.
class KeepOnMesh : public engine::Component {
  public:
    std::shared_ptr<const engine::NavMesh> mesh;
    float reach = 5.f;  // how far off the mesh an object is still brought back

    ENGINE_CLASS_INFO();

    void OnCreate() override;
    void OnFrame() override;

  private:
    engine::Ref<engine::NavAgent> agent_;
    // Where the last check left the object, with what it was checked against.
    bool checked_ = false;
    glm::vec3 left_{0.f};
    float checkedReach_ = 0.f;
    std::shared_ptr<const engine::NavMesh> checkedOn_;
};
