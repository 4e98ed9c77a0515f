/*
 * Wraps the SDK as a runtime service and, in deterministic mode, drives its clock from the frame
 * loop.
 */
#include "services/adnet/SdkService.h"

namespace adnet {

SdkService& SdkService::Of(engine::Runtime& runtime) {
    return runtime.InstalledService<SdkService>("the ad network");
}

SdkService::SdkService(engine::Runtime& runtime, Config config) : sdk_(std::move(config)) {
    // A real-time loop ignores Pump, so it gets no system.
    if (sdk_.Deterministic())
        runtime.AddSystem(engine::Phase::Late,
                          [this, &runtime] { sdk_.Pump(runtime.Time().realDeltaTime); });
}

}  // namespace adnet
