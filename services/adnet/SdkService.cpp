#include "services/adnet/SdkService.h"

#include "engine/core/Log.h"

namespace adnet {

Config SdkService::LoadDefault() {
    try {
        return Config::Load(Config::DefaultPath());
    } catch (const ConfigError& e) {
        engine::LogError(e.what());
        return Config{};
    }
}

SdkService::SdkService(engine::Runtime& runtime) : SdkService(runtime, LoadDefault()) {}

SdkService::SdkService(engine::Runtime& runtime, Config config) : sdk_(std::move(config)) {
    if (sdk_.Deterministic())
        runtime.AddSystem(engine::Phase::Late,
                          [this, &runtime] { sdk_.Pump(runtime.Time().realDeltaTime); });
}

}  // namespace adnet
