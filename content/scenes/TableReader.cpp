/*
 * Opens the JSON files under anim/ and turns a thrown TableError into a line in `errors` with an
 * empty result, so callers test for null instead of catching.
 */
#include "content/scenes/TableReader.h"

namespace content::tables {

std::optional<json> ReadAnimJson(const std::filesystem::path& dir, const std::string& file,
                                 std::vector<std::string>& errors) {
    try {
        return Reader("anim/" + file).Open(dir);
    } catch (const TableError& e) {
        errors.push_back(e.what());
        return std::nullopt;
    }
}

std::shared_ptr<const engine::AnimationController> ReadController(
    const std::filesystem::path& dir, const std::string& file, const Needs& needs,
    std::vector<std::string>& errors) {
    const std::string name = "anim/" + file;
    const std::optional<json> data = ReadAnimJson(dir, file, errors);
    if (!data) return nullptr;
    std::string error;
    auto controller = engine::AnimationController::Parse(*data, name, error);
    if (!controller) {
        errors.push_back(error);
        return nullptr;
    }
    // `errors` may already hold lines from other files, so success is judged by whether this call
    // added to it. Missing states and parameters are all listed before the controller is refused.
    const size_t before = errors.size();
    for (const char* s : needs.states)
        if (controller->FindState(s) < 0)
            errors.push_back(name + ": states." + s + ": missing, the game plays it");
    for (const char* p : needs.parameters)
        if (controller->FindParameter(p) < 0)
            errors.push_back(name + ": parameters." + p + ": missing, the game sets it");
    return errors.size() == before ? controller : nullptr;
}

}  // namespace content::tables
