/*
 * Turns script text into numbered lines of words, one character at a time, with the quote state
 * reset at each newline so a quote cannot span lines.
 */
#include "app/driver/Script.h"

namespace driver {

std::vector<ScriptLine> ParseScript(std::string_view text, std::string& error, int& errorLine) {
    std::vector<ScriptLine> lines;
    int number = 0;
    size_t pos = 0;
    // `<=` lets empty text and the end after a final newline pass through as an empty line, which
    // is counted but not kept.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;

        ScriptLine line{number, {}};
        std::string word;
        bool inWord = false, quoted = false;
        for (size_t i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            if (quoted) {
                // A backslash escapes only inside quotes: "a\"b" gives a"b.
                if (c == '\\' && i + 1 < raw.size())
                    word += raw[++i];
                else if (c == '"')
                    quoted = false;
                else
                    word += c;
                continue;
            }
            if (c == '#') break;
            if (c == '"') {
                // Setting inWord here makes "" an empty word, and lets a"b c"d join into the
                // single word ab cd.
                quoted = inWord = true;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                if (inWord) line.words.push_back(std::move(word));
                word.clear();
                inWord = false;
            } else {
                word += c;
                inWord = true;
            }
        }
        if (quoted) {
            error = "unclosed quote";
            errorLine = number;
            // Lines already parsed are dropped too.
            return {};
        }
        if (inWord) line.words.push_back(std::move(word));
        if (!line.words.empty()) lines.push_back(std::move(line));
        if (end == text.size()) break;
    }
    return lines;
}

}  // namespace driver
