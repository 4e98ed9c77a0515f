#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

class Radar;

// The HUD's following of world objects, in one pass late in each frame (after the agents
// have moved) over packed records instead of a frame hook per object: every health bar is set
// above the object it follows, turned as the main camera is, and every radar gathers the blips
// within its rim. Bars and radars sign in while their components are live; blips sign in with
// RadarTracks.
class HudFollow : public engine::Service {
  public:
    // A bar's owner's fields, read every frame: the bar object, and its offset from the
    // followed object's position, (x, lift + y, z).
    struct Bar {
        const engine::Ref<engine::SceneObject>* bar;
        const float* x;
        const float* y;
        const float* z;
        const float* lift;
    };

    explicit HudFollow(engine::Runtime& runtime);

    void AddBar(const void* owner, engine::SceneObject& target, Bar bar);
    void RemoveBar(const void* owner);
    void AddRadar(Radar& radar);
    void RemoveRadar(Radar& radar);

  private:
    struct Follower {
        const void* owner;
        engine::SceneObject* target;  // live while its owner is
        Bar bar;
    };

    void Pass();

    engine::Runtime& runtime_;
    std::vector<Follower> followers_;
    std::vector<Radar*> radars_;
    std::vector<Radar*> showing_;  // scratch: the radars with a hero this frame
    engine::Ref<engine::SceneObject> camera_;
};
