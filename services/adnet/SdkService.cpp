/*
 * Builds the Sdk from a given or loaded configuration and ties its clock to the runtime's frames
 * when it is deterministic. In real-time mode the worker keeps its own time, so no system is
 * added.
 */
#include "services/adnet/SdkService.h"

#include "engine/core/Log.h"

namespace adnet {

Config SdkService::LoadDefault() {
    Config config;
    std::string error;
    if (!Config::Load(Config::DefaultPath(), config, error)) engine::LogError(error);
    return config;
}

SdkService::SdkService(engine::Runtime& runtime) : SdkService(runtime, LoadDefault()) {}

SdkService::SdkService(engine::Runtime& runtime, Config config) : sdk_(std::move(config)) {
    // The system captures this, so the service must live as long as the runtime calls it.
    if (sdk_.Deterministic())
        runtime.AddSystem(engine::Phase::Late,
                          [this, &runtime] { sdk_.Pump(runtime.Time().realDeltaTime); });
}

}  // namespace adnet
