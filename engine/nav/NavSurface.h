#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// Puts a scene's navigation mesh in play: while active, its mesh is the one agents walk
// on. The scene builder builds the mesh (possibly off the main thread) and sets `mesh`.
class NavSurface : public Component {
  public:
    std::shared_ptr<NavMesh> mesh;

    ENGINE_CLASS_INFO();

    // Replaces the mesh; agents move over to it on their next step.
    void SetMesh(std::shared_ptr<NavMesh> next);

    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace engine
