#pragma once
#include <random>
#include <vector>

#include "engine/core/Roster.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleEmitter.h"

namespace engine {

class Camera;
class Grading;
class ParticleEmitter;
class Rig;
class Visual;

// What a renderer draws, kept as the scene goes: every live camera and visual, signed in
// when they go live and out when they stop. A renderer reads these instead of the tree.
class RenderWorld : public Service {
  public:
    explicit RenderWorld(Runtime& runtime);

    Roster<Camera>& Cameras() { return cameras_; }
    Roster<Visual>& Visuals() { return visuals_; }
    Roster<Rig>& Rigs() { return rigs_; }
    Roster<ParticleEmitter>& Emitters() { return emitters_; }
    Roster<Grading>& Gradings() { return gradings_; }

    // The live particles, in no particular order; at most kMaxParticles (an emitter finding
    // the pool full emits nothing more).
    static constexpr size_t kMaxParticles = 4096;
    const std::vector<Particle>& Particles() const { return particles_; }

    // Rigs are posed and particles move after each animation phase only while posing is on:
    // a front end that draws turns it on; a headless run has no use for them.
    void SetPosing(bool on) { posing_ = on; }
    bool Posing() const { return posing_; }

    // The camera to draw with: the live camera of highest priority, the earliest to go
    // live among equals; null when none is live.
    Camera* MainCamera();

  private:
    void PoseRigs();
    void MoveParticles();
    void Emit(const ParticleEmitter& e, int count);

    Runtime& runtime_;
    Roster<Camera> cameras_;
    Roster<Visual> visuals_;
    Roster<Rig> rigs_;
    Roster<ParticleEmitter> emitters_;
    Roster<Grading> gradings_;
    std::vector<Particle> particles_;
    std::minstd_rand random_{12345};
    bool posing_ = false;
};

}  // namespace engine
