// The ad settings loader (ads.json) over arbitrary bytes: every id loaded, none empty, or a
// one-line error naming the file and the settings as they were.
#include <array>
#include <string>

#include "game/ads/MediationSettings.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::array<std::string, 9> Ids() {
    using M = MediationSettings;
    return {M::applicationId,        M::testDeviceId,           M::bannerAdUnitId,
            M::rectangleAdUnitId,    M::interOnAppExitAdUnitId, M::interOnSelectionAdUnitId,
            M::interOnGpEndAdUnitId, M::interOnPauseAdUnitId,   M::rewardedAdUnitId};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::ScratchDir() / "ads.json";
    fuzz::WriteFile(file, fuzz::Text(data, size));
    const auto before = Ids();
    std::string error;
    if (MediationSettings::Load(file, error)) {
        for (const std::string& id : Ids())
            if (id.empty()) __builtin_trap();
    } else {
        if (error.rfind(file.string() + ": ", 0) != 0) __builtin_trap();
        if (error.find('\n') != std::string::npos) __builtin_trap();
        if (Ids() != before) __builtin_trap();
    }
    return 0;
}
