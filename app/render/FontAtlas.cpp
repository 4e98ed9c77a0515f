/*
 * Bakes a font's glyphs into one bitmap at a fixed size, then measures, wraps and lays out text by
 * scaling those baked metrics. Load must succeed before there is anything to draw; Fit picks a
 * wrapped text and size for a box, and Append turns text into textured quads. Wrapping, measuring
 * and drawing share the same line splitting, decoding and glyph lookup, so measured widths agree
 * with the pen advances used for drawing.
 */
#include "app/render/FontAtlas.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

// Private copies: nothing else in the program sees these symbols.
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace app {

namespace {

// The baked range is code points 32 to 255; GlyphIndex must stay within it, as its result indexes
// the packed array unchecked.
constexpr int kFirst = 32;
constexpr int kCount = 224;

// Decodes one UTF-8 character; malformed bytes read as '?'.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i++);
    if (c < 0x80) return c;
    // Continuation bytes wanted after the lead byte; -1 marks a stray continuation byte.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return '?';
    // Keeps the lead byte's payload bits. For C3 A9, extra is 1, C3 & 1F is 3, and 3 << 6 | 29
    // gives E9.
    uint32_t cp = c & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The offending byte is not consumed, so decoding resumes at it. The lead byte already
        // was, so callers' loops still advance.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

int GlyphIndex(uint32_t codepoint) {
    if (codepoint < uint32_t(kFirst) || codepoint >= uint32_t(kFirst + kCount)) return '?' - kFirst;
    return int(codepoint) - kFirst;
}

// Yields at least one line, even for empty text, and a trailing newline adds an empty one. The
// views point into `text`, which must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

// Greedy word wrap of every paragraph to `width`; a word wider than the width gets a line of
// its own. Returns the widest line's width through `widest`.
std::string Wrap(const FontAtlas& font, std::string_view text, float width, float size,
                 float& widest, int& lines) {
    std::string out;
    widest = 0.f;
    lines = 0;
    for (std::string_view paragraph : Lines(text)) {
        std::string line;
        auto flush = [&] {
            // The newline goes before every line but the first, so the result has no trailing one.
            // An empty paragraph still flushes and stays as a blank line.
            if (lines++ > 0) out += '\n';
            widest = std::max(widest, font.Measure(line, size));
            out += line;
            line.clear();
        };
        size_t i = 0;
        while (i <= paragraph.size()) {
            size_t end = paragraph.find(' ', i);
            if (end == std::string_view::npos) end = paragraph.size();
            const std::string_view word = paragraph.substr(i, end - i);
            i = end + 1;
            if (word.empty() && !line.empty()) continue;  // runs of spaces
            const std::string joined =
                line.empty() ? std::string(word) : line + " " + std::string(word);
            if (!line.empty() && font.Measure(joined, size) > width) {
                flush();
                line = std::string(word);
            } else {
                line = joined;
            }
        }
        flush();
    }
    return out;
}

}  // namespace

FittedText FontAtlas::Fit(std::string_view text, glm::vec2 box, float size) const {
    if (!Loaded() || text.empty() || size <= 0.f) return {std::string(text), size};
    // The cache key is the text followed by the raw bytes of box and size. The tail has a fixed
    // length, so different inputs cannot share a key.
    std::string key(text);
    char tail[3 * sizeof(float)];
    std::memcpy(tail, &box.x, sizeof(float));
    std::memcpy(tail + sizeof(float), &box.y, sizeof(float));
    std::memcpy(tail + 2 * sizeof(float), &size, sizeof(float));
    key.append(tail, sizeof(tail));
    if (auto it = fits_.find(key); it != fits_.end()) return it->second;

    // The smallest size tried: 40% of the asked size but at least 9, and never above the asked
    // size. For 40 it is 16, for 20 it is 9, and for 8 it is 8, which means a single pass.
    const float floor = std::min(size, std::max(9.f, size * 0.4f));
    FittedText fit;
    // Shrinks by 5% or at least 1 each round, wrapping afresh because the line breaks change with
    // the size: 40, 38, 36.1 and so on. At the floor the text is accepted even if it still
    // overflows the box.
    for (float s = size;; s = std::max(floor, s - std::max(1.f, s * 0.05f))) {
        float widest = 0.f;
        int lines = 0;
        fit = {Wrap(*this, text, box.x, s, widest, lines), s};
        const float height = float(lines - 1) * LineHeight(s) + s;
        if ((widest <= box.x && height <= box.y) || s <= floor) break;
    }
    if (fits_.size() > 2048) fits_.clear();
    return fits_[std::move(key)] = fit;
}

// Defined here because the stb types are included only in this file. The atlas owns it, and it
// starts zeroed, so Measure returns 0 before a font is loaded.
struct FontAtlas::Packed {
    stbtt_packedchar chars[kCount];
};

FontAtlas::FontAtlas() : packed_(new Packed{}) {}
FontAtlas::~FontAtlas() {
    delete packed_;
}

bool FontAtlas::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (file.empty() ||
        !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) {
        error = "cannot read font " + path;
        return false;
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = float(ascent) * scale;
    descent_ = float(descent) * scale;
    lineGap_ = float(gap) * scale;

    width_ = 1024;
    height_ = 512;
    std::vector<uint8_t> pixels;
    // Oversampling keeps small and scaled-up text smooth; grow the atlas if it does not fit.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Tries heights 512, 1024 and 2048. The height that worked must stay in height_, since
        // Append derives texture coordinates from it.
        pixels.assign(size_t(width_) * size_t(height_), 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, pixels.data(), width_, height_, 0, 1, nullptr)) break;
        stbtt_PackSetOversampling(&pack, 2, 2);
        const bool ok =
            stbtt_PackFontRange(&pack, file.data(), 0, kBakeSize, kFirst, kCount, packed_->chars);
        stbtt_PackEnd(&pack);
        if (ok) {
            pixels_ = std::move(pixels);
            return true;
        }
        height_ *= 2;
    }
    error = "cannot fit font " + path + " into its atlas";
    return false;
}

float FontAtlas::LineHeight(float size) const {
    // stb gives the descent as a negative number, so subtracting it adds to the height.
    return (ascent_ - descent_ + lineGap_) * size / kBakeSize;
}

float FontAtlas::Measure(std::string_view text, float size) const {
    float widest = 0.f;
    for (std::string_view line : Lines(text)) {
        float width = 0.f;
        // NextCodepoint moves `i`, so the loop has no step of its own. Widths add up in baked
        // pixels and are scaled once at the end.
        for (size_t i = 0; i < line.size();)
            width += packed_->chars[GlyphIndex(NextCodepoint(line, i))].xadvance;
        widest = std::max(widest, width);
    }
    return widest * size / kBakeSize;
}

void FontAtlas::Append(std::vector<UiVertex>& out, std::string_view text, glm::vec2 centre,
                       float size, glm::vec4 color) const {
    if (!Loaded() || text.empty()) return;
    const float s = size / kBakeSize;
    const std::vector<std::string_view> lines = Lines(text);
    const float lineHeight = LineHeight(size);
    // Ascent to descent of the block, centred; each baseline an ascent below its line's top.
    const float blockHeight = lineHeight * float(lines.size()) - lineGap_ * s;
    // With a scaled ascent of 8, descent of -2 and gap of 1, two lines make a block of 21. The
    // baselines fall at centre + 2.5 and centre - 8.5, so the block spans 10.5 either side.
    float baseline = centre.y + blockHeight * 0.5f - ascent_ * s;
    for (std::string_view line : lines) {
        float penX = 0.f, penY = 0.f;  // baked pixels, y down as the packer has it
        const float left = centre.x - Measure(line, size) * 0.5f;
        for (size_t i = 0; i < line.size();) {
            stbtt_aligned_quad q;
            // Advances penX as it goes; the last argument 0 turns off snapping to whole pixels,
            // which would disturb the spacing of scaled text.
            stbtt_GetPackedQuad(packed_->chars, width_, height_, GlyphIndex(NextCodepoint(line, i)),
                                &penX, &penY, &q, 0);
            // The packer's y grows downward and the output's upward, so y1, the glyph's bottom,
            // gives the rectangle's lower edge.
            const ui::Rect rect{{left + q.x0 * s, baseline - q.y1 * s},
                                {left + q.x1 * s, baseline - q.y0 * s}};
            if (q.x1 > q.x0) AppendQuad(out, rect, {q.s0, q.t0}, {q.s1, q.t1}, color);
        }
        baseline -= lineHeight;
    }
}

}  // namespace app
