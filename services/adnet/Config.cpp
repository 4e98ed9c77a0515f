/*
 * Builds the network's settings from JSON text and from key=value overrides. Read starts from the
 * defaults, checks the fields it knows and throws ConfigError at the first fault; Parse turns that
 * into false and a message. ApplyOverride edits an existing Config in place, and since Load
 * replaces the whole Config, overrides have to come after it. Unknown JSON fields are ignored,
 * while an unknown override key is an error.
 */
#include "services/adnet/Config.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/ContentDirectory.h"

namespace adnet {
namespace {

using nlohmann::json;

// The first fault of a file, worded "<file>: field "<field>" <problem>"; caught in Parse.
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Never returns, so callers can go straight on to use the value they have just checked.
[[noreturn]] void Fail(std::string_view source, std::string_view field, std::string_view what) {
    throw ConfigError(std::string(source) + ": field \"" + std::string(field) + "\" " +
                      std::string(what));
}

// Matches the exact lower-case words; with any other text `out` keeps its value.
bool ParseViewer(std::string_view text, VideoViewer& out) {
    if (text == "watch-to-end")
        out = VideoViewer::WatchToEnd;
    else if (text == "close-early")
        out = VideoViewer::CloseEarly;
    else if (text == "manual")
        out = VideoViewer::Manual;
    else
        return false;
    return true;
}

bool ParseNumber(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be consumed: "0.5" passes, while "0.5s" stops at the s and is refused.
    // Empty text, a leading space and a leading plus fail in from_chars itself.
    return ec == std::errc() && p == end;
}

bool ParseBool(std::string_view text, bool& out) {
    if (text == "true" || text == "on" || text == "1")
        out = true;
    else if (text == "false" || text == "off" || text == "0")
        out = false;
    else
        return false;
    return true;
}

// Looks up `key` in `obj`, but names the field by its full `path` in errors, as with "banner" and
// "fill.banner". An absent field gives `def` without a range check; both bounds are themselves
// allowed.
double Number(const json& obj, const char* key, std::string_view path, std::string_view source,
              double def, double lo, double hi) {
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    if (!it->is_number()) Fail(source, path, "must be a number");
    const double v = it->get<double>();
    if (v < lo || v > hi) {
        std::ostringstream range;
        range << "must be within " << lo << ".." << hi;
        Fail(source, path, range.str());
    }
    return v;
}

constexpr double kMaxSeconds = 3600;

}  // namespace

const char* ToString(VideoViewer viewer) {
    switch (viewer) {
        case VideoViewer::WatchToEnd:
            return "watch-to-end";
        case VideoViewer::CloseEarly:
            return "close-early";
        case VideoViewer::Manual:
            return "manual";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

namespace {
Config Read(std::string_view text, std::string_view source) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {  // also a number too big for a double
        // Rewrapped because ConfigError is the only type Parse catches.
        throw ConfigError(std::string(source) + ": not valid JSON (" + e.what() + ")");
    }
    // Valid JSON may also be an array or a bare number, such as [1], which has no fields to look
    // up.
    if (!root.is_object()) Fail(source, "(top level)", "must be an object");

    // Holds the defaults. Each current value is passed to Number as `def`, so an absent field
    // leaves it as it was.
    Config c;
    if (auto it = root.find("fill"); it != root.end()) {
        if (!it->is_object()) Fail(source, "fill", "must be an object");
        c.bannerFill = Number(*it, "banner", "fill.banner", source, c.bannerFill, 0, 1);
        c.interstitialFill =
            Number(*it, "interstitial", "fill.interstitial", source, c.interstitialFill, 0, 1);
        c.rewardedFill = Number(*it, "rewarded", "fill.rewarded", source, c.rewardedFill, 0, 1);
    }
    c.loadDelaySeconds = Number(root, "loadDelaySeconds", "loadDelaySeconds", source,
                                c.loadDelaySeconds, 0, kMaxSeconds);
    if (auto it = root.find("viewer"); it != root.end()) {
        const json& v = *it;
        if (!v.is_object()) Fail(source, "viewer", "must be an object");
        if (auto vid = v.find("video"); vid != v.end()) {
            // The string test must come first: get<std::string>() on another type throws a json
            // exception, which Parse would not catch.
            if (!vid->is_string() || !ParseViewer(vid->get<std::string>(), c.video))
                Fail(source, "viewer.video",
                     "must be \"watch-to-end\", \"close-early\" or \"manual\"");
        }
        c.videoSeconds = Number(v, "videoSeconds", "viewer.videoSeconds", source, c.videoSeconds, 0,
                                kMaxSeconds);
        c.closeEarlySeconds = Number(v, "closeEarlySeconds", "viewer.closeEarlySeconds", source,
                                     c.closeEarlySeconds, 0, kMaxSeconds);
        c.interstitialAutoCloseSeconds =
            Number(v, "interstitialAutoCloseSeconds", "viewer.interstitialAutoCloseSeconds", source,
                   c.interstitialAutoCloseSeconds, 0, kMaxSeconds);
    }
    if (auto it = root.find("reward"); it != root.end()) {
        if (!it->is_object()) Fail(source, "reward", "must be an object");
        if (auto t = it->find("type"); t != it->end()) {
            if (!t->is_string()) Fail(source, "reward.type", "must be a string");
            c.rewardType = t->get<std::string>();
        }
        c.rewardAmount = Number(*it, "amount", "reward.amount", source, c.rewardAmount, 0, 1e9);
    }
    if (auto it = root.find("deterministic"); it != root.end()) {
        if (!it->is_boolean()) Fail(source, "deterministic", "must be true or false");
        c.deterministic = it->get<bool>();
    }
    // The upper bound is the largest uint32_t, so a value in range fits the cast. A fraction is
    // dropped: 7.9 becomes 7.
    c.seed = static_cast<uint32_t>(Number(root, "seed", "seed", source, c.seed, 0, 4294967295.0));
    return c;
}
}  // namespace

bool Config::Parse(std::string_view text, std::string_view source, Config& out,
                   std::string& error) {
    try {
        // The assignment happens only once Read has returned, so a fault halfway through cannot
        // leave `out` partly filled.
        out = Read(text, source);
        return true;
    } catch (const ConfigError& e) {
        error = e.what();
        return false;
    }
}

bool Config::Load(const std::filesystem::path& file, Config& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::stringstream text;
    // An empty file yields empty text, which Parse then reports as invalid JSON.
    text << in.rdbuf();
    return Parse(text.str(), file.string(), out, error);
}

std::filesystem::path Config::DefaultPath() {
    return engine::ContentDirectory() / "data" / "adnet.json";
}

bool Config::ApplyOverride(std::string_view overrides, std::string& error) {
    // Returns false so that a caller can set the message and leave in one statement.
    auto fail = [&](std::string_view item, std::string_view what) {
        error = "--ads \"" + std::string(item) + "\": " + std::string(what);
        return false;
    };
    while (!overrides.empty()) {
        // Cuts off one item per round: "fill=0,delay=0.5" gives the item "fill=0" and leaves
        // "delay=0.5". Without a comma, substr takes all that is left and the loop ends after this
        // round.
        const size_t comma = overrides.find(',');
        const std::string_view item = overrides.substr(0, comma);
        overrides =
            comma == std::string_view::npos ? std::string_view() : overrides.substr(comma + 1);
        // Tolerates doubled and trailing commas.
        if (item.empty()) continue;
        // Splits at the first equals sign only, so "rewardType=a=b" has the value "a=b".
        const size_t eq = item.find('=');
        if (eq == std::string_view::npos) return fail(item, "expected key=value");
        const std::string_view key = item.substr(0, eq), value = item.substr(eq + 1);

        double number = 0;
        // Tried for every value, but the result matters only to numeric keys; "rewardType=7" still
        // stores the text "7".
        const bool isNumber = ParseNumber(value, number);
        // This helper and `seconds` write the field only after the check, so a refused value
        // leaves the old one in place.
        auto fraction = [&](double& field) {
            if (!isNumber || number < 0 || number > 1) return fail(item, "must be a number 0..1");
            field = number;
            return true;
        };
        auto seconds = [&](double& field) {
            if (!isNumber || number < 0 || number > kMaxSeconds)
                return fail(item, "must be a number of seconds");
            field = number;
            return true;
        };
        bool ok = true;
        if (key == "fill") {
            // Goes through a local so that the three rates change together or not at all.
            double f = 0;
            ok = fraction(f);
            if (ok) bannerFill = interstitialFill = rewardedFill = f;
        } else if (key == "fill.banner")
            ok = fraction(bannerFill);
        else if (key == "fill.interstitial")
            ok = fraction(interstitialFill);
        else if (key == "fill.rewarded")
            ok = fraction(rewardedFill);
        else if (key == "delay" || key == "loadDelaySeconds")
            ok = seconds(loadDelaySeconds);
        else if (key == "video" || key == "videoSeconds")
            ok = seconds(videoSeconds);
        else if (key == "closeEarly" || key == "closeEarlySeconds")
            ok = seconds(closeEarlySeconds);
        else if (key == "interstitialClose" || key == "interstitialAutoCloseSeconds")
            ok = seconds(interstitialAutoCloseSeconds);
        else if (key == "viewer") {
            if (!ParseViewer(value, this->video))
                return fail(item, "must be watch-to-end, close-early or manual");
        } else if (key == "rewardType")
            rewardType = std::string(value);
        else if (key == "rewardAmount") {
            if (!isNumber || number < 0) return fail(item, "must be a number");
            rewardAmount = number;
        } else if (key == "deterministic") {
            if (!ParseBool(value, deterministic)) return fail(item, "must be true or false");
        } else if (key == "seed") {
            if (!isNumber || number < 0 || number > 4294967295.0)
                return fail(item, "must be a seed");
            // As in the file, a fraction is dropped.
            seed = static_cast<uint32_t>(number);
        } else
            return fail(item, "unknown key");
        if (!ok) return false;
    }
    return true;
}

}  // namespace adnet
