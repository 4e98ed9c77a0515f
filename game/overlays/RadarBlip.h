#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

// Marks an object for the radar. Blips sign in while live, so the radar reads a short list
// instead of searching the scene every frame.
class RadarBlip : public engine::Component {
  public:
    // Pickup is a coin; keys and stones are told apart, since they open the way on.
    enum Kind {
        Enemy = 0,
        Boss = 1,
        Pickup = 2,
        SalesMan = 3,
        Passage = 4,
        Door = 5,
        Key = 6,
        Stone = 7
    };

    int kind = Enemy;

    ENGINE_CLASS_INFO();

    void OnActivate() override;
    void OnDeactivate() override;
};

// The live blips of a runtime, in sign-in order, each with its object at hand.
class RadarTracks : public engine::Service {
  public:
    struct Track {
        RadarBlip* blip;
        engine::SceneObject* object;
    };

    explicit RadarTracks(engine::Runtime&) {}
    const std::vector<Track>& Tracks() const { return tracks_; }

  private:
    friend class RadarBlip;
    std::vector<Track> tracks_;
};
