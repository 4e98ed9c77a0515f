/*
 * Loads one pose file and accepts it only if it fits the rig and, when a controller is given, that
 * controller's clips. Trouble in reading or parsing ends the work at once, since nothing is left
 * to compare; after that each mismatch is collected, so one run lists them together. The poses are
 * handed over only if this call added no error.
 */
#include "content/scenes/PoseTable.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "content/scenes/TableReader.h"

namespace content {

std::shared_ptr<const engine::PoseSet> ReadPoses(const std::filesystem::path& dataDir,
                                                 const std::string& file,
                                                 const engine::AnimationController* controller,
                                                 std::vector<std::string>& errors) {
    const std::string name = "anim/" + file;
    const std::optional<nlohmann::json> data = tables::ReadAnimJson(dataDir, file, errors);
    if (!data) return nullptr;
    std::string error;
    auto poses = engine::PoseSet::Parse(*data, name, error);
    if (!poses) {
        errors.push_back(error);
        return nullptr;
    }
    // The caller's list may already hold problems from other files, so success is judged by growth
    // from this count, not by emptiness.
    const size_t before = errors.size();
    const auto& bones = poses->Bones();
    // Both ranges are given with their ends, so a missing or extra bone fails just as a swapped
    // pair does.
    if (!std::equal(bones.begin(), bones.end(), kBones.begin(), kBones.end()))
        errors.push_back(name + ": bones: must be the rig's " + std::to_string(kBones.size()) +
                         " bones, hips first and weapon last");
    if (controller) {
        for (const auto& clip : controller->Clips())
            if (!poses->Find(clip.name))
                errors.push_back(name + ": clips." + clip.name + ": missing, " +
                                 controller->SourceName() + " plays it");
        for (const auto& item : (*data)["clips"].items()) {
            const std::string& track = item.key();  // clang 14 lambdas cannot capture bindings
            const bool known =
                std::any_of(controller->Clips().begin(), controller->Clips().end(),
                            [&](const engine::AnimationClip& c) { return c.name == track; });
            if (!known)
                errors.push_back(name + ": clips." + track + ": no such clip in " +
                                 controller->SourceName());
        }
    }
    return errors.size() == before ? poses : nullptr;
}

}  // namespace content
