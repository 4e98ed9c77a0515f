#pragma once
#include <optional>
#include <string_view>

// Header only: option parsing reads it without linking the renderer.
namespace app {

// How much of the picture a GPU is asked to draw. High is the full picture; the others give
// up what costs most per pixel first.
enum class Quality { Low, Medium, High };

struct QualitySettings {
    int shadowMapSize;      // texels a side; 0: no shadows
    float particleShare;    // of the particles alive, the share drawn
    bool groundDetail;      // the ground's paving (else its plain mean colour)
    bool outlines;          // the ink round characters
    float resolutionScale;  // of the window the world is drawn at (upscaled); the UI is not
    // About what a fight's frame costs, in full-screen fills timed alone as the first start
    // times them (the frame harness's second figure: level 20 at 1280x720, one core of the
    // software renderer, median of three runs). A fill timed beside each frame costs more
    // after a heavy one, so that figure runs lower and would choose too high a quality.
    double fills;
};

constexpr QualitySettings SettingsOf(Quality quality) {
    switch (quality) {
        case Quality::Low:
            return {0, 0.35f, false, false, 0.5f, 14.0};
        case Quality::Medium:
            return {512, 0.6f, true, true, 0.75f, 30.0};
        case Quality::High:
            break;
    }
    return {1024, 1.f, true, true, 1.f, 41.0};
}

constexpr const char* NameOf(Quality quality) {
    switch (quality) {
        case Quality::Low:
            return "low";
        case Quality::Medium:
            return "medium";
        case Quality::High:
            break;
    }
    return "high";
}

// "low", "medium" or "high"; nothing for anything else.
constexpr std::optional<Quality> ParseQuality(std::string_view name) {
    for (Quality q : {Quality::Low, Quality::Medium, Quality::High})
        if (name == NameOf(q)) return q;
    return std::nullopt;
}

// The best quality whose fights fit a 60 Hz frame with a third of it to spare (for the game,
// the driver and a busier scene) on a GPU that takes `fillMs` for one full-screen fill.
constexpr Quality ChooseQuality(double fillMs) {
    constexpr double kBudgetMs = 1000.0 / 60.0 * (2.0 / 3.0);
    for (Quality q : {Quality::High, Quality::Medium})
        if (SettingsOf(q).fills * fillMs <= kBudgetMs) return q;
    return Quality::Low;
}

}  // namespace app
