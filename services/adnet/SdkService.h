#pragma once
#include "engine/core/Runtime.h"
#include "services/adnet/Sdk.h"

namespace adnet {

// The ad network as a service of the runtime. In deterministic mode the runtime lets the
// network's time pass at the end of each frame, by the frame's real time (ads do not stop
// with the game's time scale). Reached with runtime.GetService<adnet::SdkService>().
class SdkService : public engine::Service {
  public:
    // Configured from content/data/adnet.json; a bad file is logged and the defaults used.
    explicit SdkService(engine::Runtime& runtime);
    SdkService(engine::Runtime& runtime, Config config);

    Sdk& Network() { return sdk_; }

  private:
    static Config LoadDefault();
    Sdk sdk_;
};

}  // namespace adnet
