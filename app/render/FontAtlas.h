#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/render/UiGeometry.h"

namespace app {

// Text laid out to fit a box: '\n'-separated lines at a font size.
struct FittedText {
    std::string text;
    float size = 0.f;
};

// A TrueType font rasterised once into a one-channel atlas (Latin-1: codes 32..255; other
// characters show as '?'), and text laid out from it in UI reference pixels. No GL here:
// the UI renderer uploads Pixels().
class FontAtlas {
  public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr float kBakeSize = 40.f;  // pixels; drawn sizes scale from it

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // False with one line naming the file when it cannot be read or is no font.
    bool Load(const std::string& path, std::string& error);
    bool Loaded() const { return !pixels_.empty(); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

    // Height of one line, and width of the widest of the '\n'-separated lines, at `size` px.
    float LineHeight(float size) const;
    float Measure(std::string_view text, float size) const;
    // Quads of the text, each line centred horizontally on `centre`, the block centred
    // vertically on it (y up).
    void Append(std::vector<UiVertex>& out, std::string_view text, glm::vec2 centre, float size,
                glm::vec4 color) const;

    // `text` fitted into a `box` (reference pixels) at `size` or less: words wrap to the box's
    // width (the text's own line breaks kept), and while the lines are still too wide or too
    // tall the size shrinks, down to a floor below which text stops being legible (there it
    // overflows as little as it can). A block of n lines is (n - 1) line heights plus one em.
    FittedText Fit(std::string_view text, glm::vec2 box, float size) const;

  private:
    struct Packed;
    std::vector<uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // at kBakeSize, ascent up, descent down (<0)
    Packed* packed_ = nullptr;
    // Labels keep their text between frames: a fit is worked out once per text, box and size.
    mutable std::unordered_map<std::string, FittedText> fits_;
};

}  // namespace app
