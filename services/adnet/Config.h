#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace adnet {

// What the simulated viewer does with a rewarded video once it shows.
enum class VideoViewer {
    WatchToEnd,  // earns the reward after videoSeconds, then closes
    CloseEarly,  // closes after closeEarlySeconds, no reward
    Manual,      // waits for the driver or a test (Viewer::WatchToEnd / CloseNow)
};

// How the simulated network behaves. Defaults are what an absent field means.
struct Config {
    double bannerFill = 1;  // chance that a load is filled, 0..1
    double interstitialFill = 1;
    double rewardedFill = 1;
    double loadDelaySeconds = 1;  // from load to loaded / failed
    VideoViewer video = VideoViewer::WatchToEnd;
    double videoSeconds = 5;
    double closeEarlySeconds = 2;
    double interstitialAutoCloseSeconds = 3;  // 0: stays until the viewer closes it
    std::string rewardType = "coins";
    double rewardAmount = 1;
    // Events only while the owner calls Sdk::Pump (tests, the driver); otherwise in real time.
    bool deterministic = false;
    uint32_t seed = 1;  // partial fill rates draw from a generator seeded with this

    // Reads a config file into `out`. A bad one: false, `out` untouched, and `error` names the
    // file and the field.
    static bool Load(const std::filesystem::path& file, Config& out, std::string& error);
    // The same from text; `source` names it in errors.
    static bool Parse(std::string_view json, std::string_view source, Config& out,
                      std::string& error);
    // content/data/adnet.json in the content directory (engine/core/ContentDirectory.h).
    static std::filesystem::path DefaultPath();

    // Applies "key=value[,key=value…]", e.g. "fill=0", "viewer=close-early,delay=0.5".
    // Keys: fill (every kind), fill.banner, fill.interstitial, fill.rewarded, delay, viewer,
    // video, closeEarly, interstitialClose, rewardType, rewardAmount, deterministic, seed.
    // A bad item: false, `error` says which; the items before it stay applied.
    bool ApplyOverride(std::string_view overrides, std::string& error);
};

const char* ToString(VideoViewer viewer);

}  // namespace adnet
