/*
 * Bakes a body face and an optional title face into one atlas, then measures, wraps and lays out
 * UTF-8 text as textured quads. Load comes first: it fills the glyph table, metrics and atlas size
 * that the layout code reads. Glyphs are baked at one size, and Measure, LineHeight and Append all
 * scale by size / kBakeSize, so their results agree. Fit shrinks and wraps text through Measure
 * and caches its answers.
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

// The atlas covers code points 32 to 255, that is 224 of them; anything outside is drawn as '?'.
constexpr int kFirst = 32;
constexpr int kCount = 224;

// Decodes one UTF-8 character; malformed bytes read as '?'.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i++);
    if (c < 0x80) return c;
    // The lead byte tells how many bytes follow. Values 0x80 to 0xBF cannot lead a character,
    // hence the -1.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return '?';
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes. For C3 A9 that is 3, then 3 * 64 + 41 = 233.
    uint32_t cp = c & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The offending byte is not consumed, so it is read again as the start of the next
        // character. The lead byte always is, so a caller's loop moves on.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

int GlyphIndex(uint32_t codepoint) {
    if (codepoint < uint32_t(kFirst) || codepoint >= uint32_t(kFirst + kCount)) return '?' - kFirst;
    return int(codepoint) - kFirst;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Going one past the end closes the last line too: empty text gives one empty line, and "a\n"
    // gives "a" and an empty one. The views point into `text`, which must outlive them.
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
                 ui::Face face, float& widest, int& lines) {
    std::string out;
    widest = 0.f;
    lines = 0;
    for (std::string_view paragraph : Lines(text)) {
        std::string line;
        auto flush = [&] {
            // The break goes before every line but the first, so the result has no trailing
            // newline.
            if (lines++ > 0) out += '\n';
            widest = std::max(widest, font.Measure(line, size, face));
            out += line;
            line.clear();
        };
        size_t i = 0;
        // The bound includes the end so that an empty paragraph passes through once and its blank
        // line survives. Leading and trailing spaces yield empty words and vanish.
        while (i <= paragraph.size()) {
            size_t end = paragraph.find(' ', i);
            if (end == std::string_view::npos) end = paragraph.size();
            const std::string_view word = paragraph.substr(i, end - i);
            i = end + 1;
            if (word.empty() && !line.empty()) continue;  // runs of spaces
            const std::string joined =
                line.empty() ? std::string(word) : line + " " + std::string(word);
            // Without the empty-line test, an overlong word would push out a blank line ahead of
            // itself.
            if (!line.empty() && font.Measure(joined, size, face) > width) {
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

FittedText FontAtlas::Fit(std::string_view text, glm::vec2 box, float size, ui::Face face) const {
    if (!Loaded() || text.empty() || size <= 0.f) return {std::string(text), size};
    face = Drawn(face);
    // The key is the text plus a tail of fixed length holding the raw bytes of box, size and face.
    // Because the tail's length never varies, two different requests cannot run together into one
    // key.
    std::string key(text);
    char tail[3 * sizeof(float) + 1];
    std::memcpy(tail, &box.x, sizeof(float));
    std::memcpy(tail + sizeof(float), &box.y, sizeof(float));
    std::memcpy(tail + 2 * sizeof(float), &size, sizeof(float));
    tail[3 * sizeof(float)] = char(face);
    key.append(tail, sizeof(tail));
    if (auto it = fits_.find(key); it != fits_.end()) return it->second;

    // The smallest size tried is 40% of the one asked for, but at least 9 and never above the
    // start: 40 stops at 16, 12 at 9, and 6 is not shrunk.
    const float floor = std::min(size, std::max(9.f, size * 0.4f));
    FittedText fit;
    // Each step takes off 5%, or one unit if that is more: 40, 38, 36.1 and so on. At the floor
    // the loop ends whether or not the text fits, so the result can still overflow the box.
    for (float s = size;; s = std::max(floor, s - std::max(1.f, s * 0.05f))) {
        float widest = 0.f;
        int lines = 0;
        fit = {Wrap(*this, text, box.x, s, face, widest, lines), s};
        const float height = float(lines - 1) * LineHeight(s, face) + s;
        if ((widest <= box.x && height <= box.y) || s <= floor) break;
    }
    // The cache is emptied whole once it passes 2048 entries, which bounds it when texts keep
    // changing. Results are returned by value, so clearing invalidates none held by callers.
    if (fits_.size() > 2048) fits_.clear();
    return fits_[std::move(key)] = fit;
}

struct FontAtlas::Packed {
    stbtt_packedchar chars[2][kCount];  // by face
};

FontAtlas::FontAtlas() : packed_(new Packed{}) {}
FontAtlas::~FontAtlas() {
    delete packed_;
}

namespace {

struct FaceFile {
    // `info` points into these bytes after stbtt_InitFont, so they must stay in place for as long
    // as it is used.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

bool ReadFace(const std::string& path, FaceFile& face, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    face.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that cannot be opened leaves the bytes empty and so takes the same error path as a
    // bad font.
    if (face.bytes.empty() || !stbtt_InitFont(&face.info, face.bytes.data(),
                                              stbtt_GetFontOffsetForIndex(face.bytes.data(), 0))) {
        error = "cannot read font " + path;
        return false;
    }
    return true;
}

}  // namespace

bool FontAtlas::Load(const std::string& path, std::string& error) {
    std::string unused;
    return Load(path, "", error, unused);
}

bool FontAtlas::Load(const std::string& bodyPath, const std::string& titlePath, std::string& error,
                     std::string& titleError) {
    titleError.clear();
    FaceFile faces[2];
    if (!ReadFace(bodyPath, faces[0], error)) return false;
    // The title face is optional: if it cannot be read, `titleError` says why and loading goes on
    // with the body face alone.
    const bool title = !titlePath.empty() && ReadFace(titlePath, faces[1], titleError);
    const int count = title ? 2 : 1;
    // The body face's size is its line's; a title face is scaled so its capitals stand as tall
    // as the body's at the same size (a script's flourishes would otherwise shrink its letters).
    float scales[2] = {stbtt_ScaleForPixelHeight(&faces[0].info, kBakeSize), 0.f};
    const auto capital = [&](int f) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        return stbtt_GetCodepointBox(&faces[f].info, 'H', &x0, &y0, &x1, &y1) ? float(y1) : 0.f;
    };
    if (title) {
        const float cap = capital(1);
        // Heights of 'H' are in font units, so the body's is scaled to pixels first. If it is 1400
        // units at 0.02, or 28 pixels, a title 'H' of 700 units gets 0.04. A title without a
        // usable 'H' is scaled by its line height instead.
        scales[1] = cap > 0.f ? capital(0) * scales[0] / cap
                              : stbtt_ScaleForPixelHeight(&faces[1].info, kBakeSize);
    }
    for (int f = 0; f < count; ++f) {
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&faces[f].info, &ascent, &descent, &gap);
        metrics_[f] = {float(ascent) * scales[f], float(descent) * scales[f],
                       float(gap) * scales[f]};
    }

    width_ = 1024;
    height_ = 512;
    std::vector<uint8_t> pixels;
    // Oversampling keeps small and scaled-up text smooth; grow the atlas if it does not fit.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Each try starts on a cleared buffer, 1024 wide and 512, 1024, 2048 and at last 4096
        // high.
        pixels.assign(size_t(width_) * size_t(height_), 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, pixels.data(), width_, height_, 0, 1, nullptr)) break;
        stbtt_PackSetOversampling(&pack, 2, 2);
        bool ok = true;
        for (int f = 0; f < count && ok; ++f) {
            // A negative size is an em in pixels: the scale worked out above, exactly.
            const float em = scales[f] / stbtt_ScaleForMappingEmToPixels(&faces[f].info, 1.f);
            ok = stbtt_PackFontRange(&pack, faces[f].bytes.data(), 0, f == 0 ? kBakeSize : -em,
                                     kFirst, kCount, packed_->chars[f]);
        }
        stbtt_PackEnd(&pack);
        if (ok) {
            // The pixels and the title flag are set only once every face has been packed.
            pixels_ = std::move(pixels);
            hasTitle_ = title;
            return true;
        }
        height_ *= 2;
    }
    error = "cannot fit font " + bodyPath + " into its atlas";
    return false;
}

float FontAtlas::LineHeight(float size, ui::Face face) const {
    const Metrics& m = MetricsOf(face);
    // The descent is negative, being below the baseline, so subtracting it adds to the height.
    return (m.ascent - m.descent + m.lineGap) * size / kBakeSize;
}

float FontAtlas::Measure(std::string_view text, float size, ui::Face face) const {
    const stbtt_packedchar* chars = packed_->chars[int(Drawn(face))];
    float widest = 0.f;
    for (std::string_view line : Lines(text)) {
        float width = 0.f;
        for (size_t i = 0; i < line.size();)
            width += chars[GlyphIndex(NextCodepoint(line, i))].xadvance;
        widest = std::max(widest, width);
    }
    return widest * size / kBakeSize;
}

void FontAtlas::Append(std::vector<UiVertex>& out, std::string_view text, glm::vec2 centre,
                       float size, glm::vec4 color, ui::Face face) const {
    if (!Loaded() || text.empty()) return;
    face = Drawn(face);
    const Metrics& m = MetricsOf(face);
    const stbtt_packedchar* chars = packed_->chars[int(face)];
    const float s = size / kBakeSize;
    const std::vector<std::string_view> lines = Lines(text);
    const float lineHeight = LineHeight(size, face);
    // Ascent to descent of the block, centred; each baseline an ascent below its line's top.
    const float blockHeight = lineHeight * float(lines.size()) - m.lineGap * s;
    float baseline = centre.y + blockHeight * 0.5f - m.ascent * s;
    for (std::string_view line : lines) {
        float penX = 0.f, penY = 0.f;  // baked pixels, y down as the packer has it
        const float left = centre.x - Measure(line, size, face) * 0.5f;
        for (size_t i = 0; i < line.size();) {
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(chars, width_, height_, GlyphIndex(NextCodepoint(line, i)), &penX,
                                &penY, &q, 0);
            // The packer's y grows downwards and the output's upwards, so the quad's y1 becomes
            // the lower edge.
            const ui::Rect rect{{left + q.x0 * s, baseline - q.y1 * s},
                                {left + q.x1 * s, baseline - q.y0 * s}};
            // A glyph without width, such as a space, adds no quad, but the pen has already moved
            // past it.
            if (q.x1 > q.x0) AppendQuad(out, rect, {q.s0, q.t0}, {q.s1, q.t1}, color);
        }
        baseline -= lineHeight;
    }
}

}  // namespace app
