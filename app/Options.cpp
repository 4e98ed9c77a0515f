#include "app/Options.h"

#include <charconv>

namespace app {

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--script") {
            if (!value(options.script)) return false;
            options.headless = true;
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir)) return false;
        } else if (arg == "--ads") {
            std::string text;
            if (!value(text)) return false;
            options.ads.push_back(std::move(text));
        } else if (arg == "--seconds") {
            std::string text;
            if (!value(text)) return false;
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), options.seconds);
            if (ec != std::errc() || p != text.data() + text.size() || options.seconds < 0) {
                error = "--seconds needs a number ≥ 0, not '" + text + "'";
                return false;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    return true;
}

}  // namespace app
