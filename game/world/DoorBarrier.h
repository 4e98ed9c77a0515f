#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// A closed door's body for the hero, who runs on the walkable ground rather than on physics:
// each frame a hero overlapping the door's slab is put back on the side he came from. The
// slab is where the door stands now, so a door sliding open lets him through as it clears.
class DoorBarrier : public engine::Component {
  public:
    glm::vec3 halfSize{2.f, 1.5f, 0.3f};  // the slab, in the door's own axes; thin across x or z
    float bodyRadius = 0.4f;

    ENGINE_CLASS_INFO();

    void OnStart() override;
    void OnFrame() override;

  private:
    engine::Ref<engine::SceneObject> hero_;
    float side_ = -1.f;  // which face of the slab the hero was last on
};
