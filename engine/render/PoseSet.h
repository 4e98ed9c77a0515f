#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Keyframed poses of a rig, one track per animation clip, keyed on the clip's normalised time.
// Immutable once loaded, shared by every rig that uses it.
//
// File format (JSON):
//   { "bones": ["hips", "spine", …],
//     "clips": { "Run": [ { "t": 0, "thighL": [-40, 0, 0], "lift": [0, 0.05, 0] },
//                         { "t": 0.5, … }, { "t": 1, … } ] } }
// A key names bones with rotations (degrees about x, y, z, applied z, x, then y, on top of the
// bone's rest placement); bones a key leaves out are at rest. "lift" moves the first bone (the
// hips) in metres. Times run from 0 and rise, up to 1; between keys the pose eases from one to
// the next, and past the last key it holds. A track may instead be
// { "ease": false, "keys": [ … ] }: the pose then moves at an even pace between its keys, as a
// planted foot must (a walk or run cycle keyed densely), where easing would stop it at each key.
class PoseSet {
  public:
    struct Key {
        float t = 0.f;
        std::vector<glm::quat> rotations;  // one per bone
        glm::vec3 lift{0.f};
    };
    struct Track {
        std::vector<Key> keys;
        bool ease = true;
    };

    // Null with one line in `error` naming `source` and the place of the fault.
    static std::shared_ptr<const PoseSet> Parse(const nlohmann::json& data,
                                                const std::string& source, std::string& error);

    const std::vector<std::string>& Bones() const { return bones_; }
    // Null when no track has that name.
    const Track* Find(std::string_view clip) const;

    // The pose at normalised time `t` (clamped to 0..1): a rotation per bone and the lift.
    static void Sample(const Track& track, float t, std::vector<glm::quat>& rotations,
                       glm::vec3& lift);

  private:
    std::vector<std::string> bones_;
    std::map<std::string, Track, std::less<>> tracks_;
};

}  // namespace engine
