#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/render/PoseSet.h"

namespace content {

// The bones of every character's rig, in the order the pose files list them.
inline constexpr std::array<const char*, 16> kBones = {
    "hips",  "spine",  "head",  "armL",  "forearmL", "handL", "armR",  "forearmR",
    "handR", "thighL", "shinL", "footL", "thighR",   "shinR", "footR", "weapon"};

// Reads anim/<file> (engine pose format) and checks it against the character's rig and
// controller: the bones are kBones in that order, every clip of `controller` has a track and
// every track is a clip of it (a misspelt track would never play). Null, with one line per
// problem in `errors`, when anything is wrong.
std::shared_ptr<const engine::PoseSet> ReadPoses(const std::filesystem::path& dataDir,
                                                 const std::string& file,
                                                 const engine::AnimationController* controller,
                                                 std::vector<std::string>& errors);

}  // namespace content
