#pragma once
#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

// A strike sweeping through a crowd spawns an effect for every body struck, every frame.
// Instead of building each from its template and tearing it down when its Lifetime ends, an
// effect that has played waits inactive and is placed again. Only for effects whose components
// do their work while active (a visual and a Lifetime): one that acts once, when created,
// would not act again.
class EffectPool : public Service {
  public:
    explicit EffectPool(Runtime& runtime) : runtime_(runtime) {}

    // As Runtime::Spawn, reusing an instance of `prefab` that has played. An empty name spawns
    // nothing: an effect left unset in the scene is simply not shown.
    SceneObject* Spawn(const std::string& prefab, const glm::vec3& at, const glm::quat& rotation);
    // Keeps an effect that came from Spawn, inactive, for its next use; false for any other
    // object.
    bool Release(SceneObject& effect);

  private:
    struct Kind {
        std::string prefab;
        std::vector<Ref<SceneObject>> idle;
    };

    Runtime& runtime_;
    std::vector<Kind> kinds_;  // a handful: one per effect template
};

// Marks an effect as the pool's, and of which template.
class PooledEffect : public Component {
  public:
    size_t kind = 0;

    ENGINE_CLASS_INFO();
};

}  // namespace engine
