#include "services/adnet/Creative.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace adnet {

namespace {

struct Product {
    const char* advertiser;
    Creative::Picture picture;
    std::array<const char*, 2> headlines;
    std::array<const char*, 2> actions;
};

using P = Creative::Picture;
constexpr Product kCatalogue[] = {
    {"Fujiyama Tours",
     P::Mountain,
     {"See the peak at dawn", "Trails for all legs"},
     {"Book now", "Learn more"}},
    {"Star Hopper",
     P::Rocket,
     {"Build your own fleet", "Launch in one tap"},
     {"Play now", "Install"}},
    {"Gem Cascade",
     P::Gem,
     {"Match three, win big", "A thousand levels"},
     {"Play free", "Install"}},
    {"Matcha Moments",
     P::Teacup,
     {"Tea brewed slow", "Your first box on us"},
     {"Order now", "Learn more"}},
    {"Koi Garden",
     P::Koi,
     {"Grow a pond of legends", "Calm in five minutes"},
     {"Install", "Play now"}},
    {"Orbit Tycoon",
     P::Planet,
     {"Rule the outer rings", "Trade among stars"},
     {"Play now", "Install"}},
};
constexpr uint64_t kProducts = sizeof(kCatalogue) / sizeof(kCatalogue[0]);

// FNV-1a, then a finaliser so that every bit of the result depends on every byte.
uint64_t Hash(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}

// A colour of hue `h` (0..1) at the given saturation and value.
std::array<float, 3> Hsv(float h, float s, float v) {
    const float k[3] = {5.f, 3.f, 1.f};
    std::array<float, 3> rgb{};
    for (int i = 0; i < 3; ++i) {
        const float x = std::fmod(k[i] + h * 6.f, 6.f);
        rgb[size_t(i)] = v - v * s * std::max(0.f, std::min({x, 4.f - x, 1.f}));
    }
    return rgb;
}

}  // namespace

Creative MakeCreative(std::string_view unitId) {
    const uint64_t h = Hash(unitId);
    // Each choice from bits of its own.
    const Product& product = kCatalogue[(h >> 32) % kProducts];
    const float hue = float(h & 0xffff) / 65536.f;
    Creative c;
    c.advertiser = product.advertiser;
    c.picture = product.picture;
    c.headline = product.headlines[(h >> 20) & 1];
    c.callToAction = product.actions[(h >> 21) & 1];
    // A deep ground and a bright button across the wheel from it, lifted towards white where
    // its hue is a dark one (blue), so the button always reads.
    c.background = Hsv(hue, 0.55f, 0.3f);
    c.accent = Hsv(std::fmod(hue + 0.45f, 1.f), 0.7f, 1.f);
    const float lit = 0.2126f * c.accent[0] + 0.7152f * c.accent[1] + 0.0722f * c.accent[2];
    constexpr float kLeast = 0.55f;
    if (lit < kLeast)
        for (float& channel : c.accent) channel += (1.f - channel) * (kLeast - lit) / (1.f - lit);
    return c;
}

const char* PictureName(Creative::Picture picture) {
    switch (picture) {
        case P::Mountain:
            return "mountain";
        case P::Rocket:
            return "rocket";
        case P::Gem:
            return "gem";
        case P::Teacup:
            return "teacup";
        case P::Koi:
            return "koi";
        case P::Planet:
            return "planet";
    }
    return "mountain";
}

}  // namespace adnet
