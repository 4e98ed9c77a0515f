#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace driver {

// One command line of a script: its words, with "quoted text" kept whole and # comments gone.
struct ScriptLine {
    int number = 0;
    std::vector<std::string> words;
};

// Splits a script into command lines. A bad line (an unclosed quote) sets `error` and
// `errorLine` and stops.
std::vector<ScriptLine> ParseScript(std::string_view text, std::string& error, int& errorLine);

}  // namespace driver
