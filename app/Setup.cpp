#include "app/Setup.h"

#include <cstdlib>

#include "engine/store/Store.h"
#include "services/analytics/Analytics.h"

namespace app {

bool SetUpRuntime(engine::Runtime& runtime, const Options& options, std::string& error) {
    if (!options.dataDir.empty()) setenv("RONIN_DATA_DIR", options.dataDir.c_str(), 1);
    try {
        runtime.InstallService(std::make_unique<engine::Store>(engine::Store::DefaultFile()));
    } catch (const engine::StoreError& e) {
        error = e.what();
        return false;
    }
    runtime.GetService<analytics::Analytics>().WriteTo(engine::Store::DataDirectory() / "analytics.jsonl");
    return true;
}

}  // namespace app
