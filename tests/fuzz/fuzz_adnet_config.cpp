// The ad network's configuration and its command-line overrides ("fill=0,delay=2"): the
// input's first line is an override, the rest the file.
#include <string>

#include "services/adnet/Config.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const size_t nl = text.find('\n');
    const std::string_view override = text.substr(0, nl);
    const std::string_view json = nl == std::string_view::npos ? text : text.substr(nl + 1);
    adnet::Config config;
    std::string error;
    adnet::Config::Parse(json, "adnet.json", config, error);
    std::string why;
    config.ApplyOverride(override, why);
    return 0;
}
