#pragma once
#include "engine/core/Runtime.h"
#include "services/adnet/Sdk.h"

namespace adnet {

// The ad network as a service of the runtime. In deterministic mode the runtime lets the
// network's time pass at the end of each frame, by the frame's real time (ads do not stop
// with the game's time scale). Set-up installs it, configured from adnet.json.
class SdkService : public engine::Service {
  public:
    SdkService(engine::Runtime& runtime, Config config);
    // The installed one; none installed throws engine::MissingService.
    static SdkService& Of(engine::Runtime& runtime);

    Sdk& Network() { return sdk_; }

  private:
    Sdk sdk_;
};

}  // namespace adnet
