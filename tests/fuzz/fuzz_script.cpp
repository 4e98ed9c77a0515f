// The automation script parser: words, quotes, escapes, comments, line numbers.
#include <string>

#include "app/driver/Script.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    int line = 0;
    const auto lines = driver::ParseScript(fuzz::Text(data, size), error, line);
    for (const auto& l : lines)
        if (l.words.empty() || l.number < 1) __builtin_trap();  // parsed lines are never empty
    return 0;
}
