/*
 * Checks how text is fitted into a box by wrapping and, where that is not enough, by shrinking.
 * Fitted text is split back into lines and measured with the same font that fitted it, so the
 * checks depend on the font's own metrics and not on fixed pixel widths. Comparing the words
 * before and after allows line breaks to move but no word to be lost, cut or reordered.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/render/FontAtlas.h"

namespace {

// The font is loaded once, on the first call, and shared by the tests. The result is kept, so a
// failed load is reported again on each later call.
const app::FontAtlas& Font() {
    static app::FontAtlas atlas;
    static const bool loaded = [] {
        std::string error;
        return atlas.Load(app::FontAtlas::kDefaultFont, error);
    }();
    EXPECT_TRUE(loaded);
    return atlas;
}

// Empty pieces are kept only when splitting at line breaks, where a blank line still takes up
// height. Doubled spaces give no empty words.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, by);)
        if (!part.empty() || by == '\n') parts.push_back(part);
    return parts;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    for (const std::string& line : Split(text, '\n'))
        for (const std::string& w : Split(line, ' ')) words.push_back(w);
    return words;
}

TEST(TextFit, LinesNeverExceedTheBoxAndNoWordIsLost) {
    const std::string terms =
        "Do you agree that our advertising partners use data about this device to show you "
        "ads that suit you? You can change your answer at any time with the Privacy button of "
        "the main menu.";
    const struct {
        const char* what;
        std::string text;
        glm::vec2 box;
        float size;
        int lines;       // expected line count, 0 = any
        bool keepsSize;  // fits by wrapping alone
    } cases[] = {
        {"fits as it is", "Start", {200, 70}, 26, 1, true},
        {"wraps at its size", terms, {760, 200}, 26, 0, true},
        {"wraps, then shrinks", terms, {400, 120}, 26, 0, false},
        {"a word wider than the box", "Unbelievable", {60, 30}, 24, 1, false},
        {"its own breaks kept", "Level\nComplete", {400, 200}, 30, 2, true},
        {"a tight box of one line", "Level 12", {240, 36}, 30, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const app::FittedText fit = Font().Fit(c.text, c.box, c.size);
        const std::vector<std::string> lines = Split(fit.text, '\n');
        for (const std::string& line : lines)
            EXPECT_LE(Font().Measure(line, fit.size), c.box.x) << '"' << line << '"';
        // A block of n lines is n - 1 line steps plus one font size high, so a single line at 30
        // needs 30 of the 36 available.
        EXPECT_LE(float(lines.size() - 1) * Font().LineHeight(fit.size) + fit.size, c.box.y);
        EXPECT_EQ(Words(fit.text), Words(c.text));
        if (c.lines) {
            EXPECT_EQ(int(lines.size()), c.lines);
        }
        if (c.keepsSize) {
            EXPECT_FLOAT_EQ(fit.size, c.size);
        } else {
            // Strictly smaller: these boxes must be impossible to satisfy by wrapping alone.
            EXPECT_LT(fit.size, c.size);
        }
    }
}

// A run of 400 letters has no space to wrap at, so only the size can give way, and the text must
// come back without added breaks.
TEST(TextFit, ShrinkingStopsAtALegibleFloor) {
    const std::string wall(400, 'W');
    const app::FittedText fit = Font().Fit(wall, {100, 20}, 30);
    EXPECT_GE(fit.size, 9.f) << "below this it overflows rather than vanish";
    EXPECT_EQ(fit.text, wall);
}

}  // namespace
