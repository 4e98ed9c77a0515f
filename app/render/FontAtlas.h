#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/render/UiGeometry.h"

namespace app {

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

  private:
    struct Packed;
    std::vector<uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // at kBakeSize, ascent up, descent down (<0)
    Packed* packed_ = nullptr;
};

}  // namespace app
