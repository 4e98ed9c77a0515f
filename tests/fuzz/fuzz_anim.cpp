// Animation controller data (parameters, clips with events and root motion, states,
// transitions) from arbitrary JSON.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimationController.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto json = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    if (json.is_discarded()) return 0;
    std::string error;
    engine::AnimationController::Parse(json, "fuzz.json", error);
    return 0;
}
