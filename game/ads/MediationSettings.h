#pragma once
#include <filesystem>
#include <string>

#include "services/adnet/Types.h"

// The ad network configuration: ids come from content/data/ads.json, never from code.
class MediationSettings {
  public:
    static std::string applicationId;
    static std::string bannerAdUnitId;
    static std::string rectangleAdUnitId;
    static std::string interOnAppExitAdUnitId;
    static std::string interOnSelectionAdUnitId;
    static std::string interOnGpEndAdUnitId;
    static std::string interOnPauseAdUnitId;
    static std::string rewardedAdUnitId;
    // The physical device that always gets test ads.
    static std::string testDeviceId;
    static adnet::AdPosition bannerPosition;
    static adnet::AdSize bannerSize;
    static bool userConsent;

    // Reads the ids from `file`. On a missing or bad file or field: false, `error` names the
    // file and the field, and the settings are left as they were.
    static bool Load(const std::filesystem::path& file, std::string& error);
    // Loads content/data/ads.json once per run (later calls do nothing); a failure is logged.
    static bool EnsureLoaded();
    // content/data/ads.json in the content directory (engine/core/ContentDirectory.h).
    static std::filesystem::path DefaultPath();
};
