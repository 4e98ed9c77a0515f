#pragma once
#include <array>
#include <string>
#include <string_view>

namespace adnet {

// What a test unit shows: a made-up advertisement, the same for a unit id every time, so that a
// player sees what a real test ad looks like (a picture, a headline, a call to action, the
// "Ad" badge) and tells one unit's from another's.
struct Creative {
    enum class Picture { Mountain, Rocket, Gem, Teacup, Koi, Planet };

    std::string advertiser;
    std::string headline;
    std::string callToAction;
    Picture picture = Picture::Mountain;
    std::array<float, 3> background{};  // rgb, 0..1: the ad's ground
    std::array<float, 3> accent{};      // rgb, 0..1: its call to action's button

    bool operator==(const Creative&) const = default;
};

// The creative of a unit: picked from a small catalogue by a hash of its id (stable across
// runs and machines), its colours from the same hash.
Creative MakeCreative(std::string_view unitId);

// The picture's name ("mountain", "rocket", ...), as the UI draws it.
const char* PictureName(Creative::Picture picture);

}  // namespace adnet
