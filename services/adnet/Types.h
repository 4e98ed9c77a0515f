#pragma once
#include <string>

namespace adnet {

// Where a banner view sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Size of a banner view in density-independent pixels; a width of -1 spans the screen.
struct AdSize {
    int width = 320;
    int height = 50;
    bool operator==(const AdSize&) const = default;

    static AdSize Banner() { return {320, 50}; }
    static AdSize SmartBanner() { return {-1, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
};

// What a finished rewarded video pays, as the network reports it.
struct Reward {
    std::string type;
    double amount = 0;
};

enum class AdKind { None, Banner, Interstitial, Rewarded };

const char* ToString(AdPosition position);
const char* ToString(AdKind kind);

}  // namespace adnet
