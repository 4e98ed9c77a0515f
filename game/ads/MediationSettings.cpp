/*
 * Holds the ad settings as shared statics and fills the id strings from a JSON file in two passes:
 * the first checks and collects, the second assigns. EnsureLoaded is the once-per-run entry, which
 * hands DefaultPath to Load and keeps the result. Until a load succeeds, the ids stay as they
 * were, empty at startup.
 */
#include "game/ads/MediationSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/ContentDirectory.h"
#include "engine/core/Log.h"

std::string MediationSettings::applicationId;
std::string MediationSettings::bannerAdUnitId;
std::string MediationSettings::rectangleAdUnitId;
std::string MediationSettings::interOnAppExitAdUnitId;
std::string MediationSettings::interOnSelectionAdUnitId;
std::string MediationSettings::interOnGpEndAdUnitId;
std::string MediationSettings::interOnPauseAdUnitId;
std::string MediationSettings::rewardedAdUnitId;
std::string MediationSettings::testDeviceId;
// Position, size and consent are not read from the file; they keep these values until other code
// assigns them.
adnet::AdPosition MediationSettings::bannerPosition = adnet::AdPosition::Top;
adnet::AdSize MediationSettings::bannerSize = adnet::AdSize::SmartBanner();
bool MediationSettings::userConsent = false;

namespace {

struct IdField {
    const char* name;
    std::string* target;
};

// Pairs each JSON key with its destination. Both passes of Load walk this table in order, and a
// row here makes its key required in the file.
const IdField kIds[] = {
    {"applicationId", &MediationSettings::applicationId},
    {"testDeviceId", &MediationSettings::testDeviceId},
    {"bannerAdUnitId", &MediationSettings::bannerAdUnitId},
    {"rectangleAdUnitId", &MediationSettings::rectangleAdUnitId},
    {"interOnAppExitAdUnitId", &MediationSettings::interOnAppExitAdUnitId},
    {"interOnSelectionAdUnitId", &MediationSettings::interOnSelectionAdUnitId},
    {"interOnGpEndAdUnitId", &MediationSettings::interOnGpEndAdUnitId},
    {"interOnPauseAdUnitId", &MediationSettings::interOnPauseAdUnitId},
    {"rewardedAdUnitId", &MediationSettings::rewardedAdUnitId},
};

bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

}  // namespace

bool MediationSettings::Load(const std::filesystem::path& file, std::string& error) {
    const std::string name = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(error, name + ": cannot be read");
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {  // also a number too big for a double
        return Fail(error, name + ": not valid JSON (" + e.what() + ")");
    }
    if (!root.is_object()) return Fail(error, name + ": field \"(top level)\" must be an object");

    // Everything is checked before anything is set, so a bad file changes nothing.
    std::vector<std::string> values;
    // Stops at the first missing, non-string or empty field, so the error names one field even
    // when several are bad.
    for (const IdField& f : kIds) {
        auto it = root.find(f.name);
        if (it == root.end()) return Fail(error, name + ": field \"" + f.name + "\" is missing");
        if (!it->is_string() || it->get<std::string>().empty())
            return Fail(error, name + ": field \"" + f.name + "\" must be a non-empty string");
        values.push_back(it->get<std::string>());
    }
    // Each turn of the loop above appended one value or returned, so values[i] belongs to kIds[i]:
    // values[2] goes to bannerAdUnitId.
    for (size_t i = 0; i < values.size(); ++i) *kIds[i].target = std::move(values[i]);
    return true;
}

bool MediationSettings::EnsureLoaded() {
    static bool loaded = false;
    static bool ok = false;
    if (loaded) return ok;
    // Set before the attempt, so a failed load is not retried: later calls return the same false
    // without another log line.
    loaded = true;
    std::string error;
    ok = Load(DefaultPath(), error);
    if (!ok) engine::LogError(error);
    return ok;
}

std::filesystem::path MediationSettings::DefaultPath() {
    return engine::ContentDirectory() / "data" / "ads.json";
}
