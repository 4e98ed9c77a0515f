#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

// Sparks, dust and glints, as data: a burst of `burst` particles each time the object goes
// live (a pooled effect placed again bursts again) and `rate` a second while it stays live.
// Each leaves the object's position at `speed` (m/s) in a random direction that `spread`
// widens from the object's up axis (0) to any direction (1), falls with `gravity`, and over
// `lifetime` seconds goes from `size` and `color` to `endSize` and `endColor`. They start on a
// circle of `radius` round the up axis (0: at the object) and, with `swirl` (radians a second),
// turn about that axis as they go: a whirl rather than a spray. A `glow` particle adds its light
// to what is behind it (sparks, embers, glints); otherwise it is laid over it (dust, smoke,
// stones), so dark ones show too. Particles live in the render
// world's pool; they outlive their emitter and are simulated only while something draws.
class ParticleEmitter : public Component {
  public:
    int burst = 12;
    float rate = 0.f;
    float lifetime = 0.5f;
    float speed = 4.f;
    float spread = 1.f;
    float gravity = 9.8f;
    float radius = 0.f;
    float swirl = 0.f;
    bool glow = true;
    float size = 0.12f;
    float endSize = 0.02f;
    glm::vec4 color{1.f, 0.9f, 0.5f, 1.f};
    glm::vec4 endColor{1.f, 0.3f, 0.1f, 0.f};

    ENGINE_CLASS_INFO();

    // Throws `count` more in the next frame drawn (a footfall's puff). Nothing while nothing
    // draws: they would only pile up.
    void Emit(int count);

    void OnActivate() override;
    void OnDeactivate() override;

  private:
    friend struct RosterSlot;
    friend class RenderWorld;
    bool burstDue_ = false;
    float owed_ = 0.f;  // particles of `rate` not yet emitted
    int asked_ = 0;     // by Emit, not yet emitted
    uint32_t rosterSlot_ = UINT32_MAX;
};

// One live particle of the pool.
struct Particle {
    glm::vec3 position{0.f};
    glm::vec3 velocity{0.f};
    float age = 0.f, lifetime = 1.f, gravity = 0.f;
    float size = 0.1f, endSize = 0.f;
    glm::vec4 color{1.f}, endColor{1.f};
    float swirl = 0.f;     // radians a second about `axis` through `pivot`
    glm::vec3 pivot{0.f};  // where its emitter stood
    glm::vec3 axis{0.f, 1.f, 0.f};
    bool glow = true;
};

}  // namespace engine
