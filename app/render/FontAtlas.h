#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/render/UiGeometry.h"
#include "engine/ui/Label.h"

namespace app {

// Text laid out to fit a box: '\n'-separated lines at a font size.
struct FittedText {
    std::string text;
    float size = 0.f;
};

// Two TrueType faces, body and title, rasterised once into one one-channel atlas (Latin-1:
// codes 32..255; other characters show as '?'), and text laid out from them in UI reference
// pixels. No GL here: the UI renderer uploads Pixels().
class FontAtlas {
  public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // A brush script for headings (fonts-kaushanscript).
    static constexpr const char* kTitleFont =
        "/usr/share/fonts/opentype/kaushanscript/KaushanScript-Regular.otf";
    static constexpr float kBakeSize = 40.f;  // pixels; drawn sizes scale from it

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The body face alone (titles are set in it too). False with one line naming the file
    // when it cannot be read or is no font.
    bool Load(const std::string& path, std::string& error);
    // Both faces. A missing body face fails as above; a title face that cannot be read is
    // no failure: titles fall back to the body face and `titleError` says why (empty when
    // the title face loaded).
    bool Load(const std::string& bodyPath, const std::string& titlePath, std::string& error,
              std::string& titleError);
    bool Loaded() const { return !pixels_.empty(); }
    // The face titles are drawn in: Title when it loaded, else Body.
    ui::Face Drawn(ui::Face face) const {
        return face == ui::Face::Title && hasTitle_ ? face : ui::Face::Body;
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

    // Height of one line, and width of the widest of the '\n'-separated lines, at `size` px.
    float LineHeight(float size, ui::Face face = ui::Face::Body) const;
    float Measure(std::string_view text, float size, ui::Face face = ui::Face::Body) const;
    // Quads of the text, each line centred horizontally on `centre`, the block centred
    // vertically on it (y up).
    void Append(std::vector<UiVertex>& out, std::string_view text, glm::vec2 centre, float size,
                glm::vec4 color, ui::Face face = ui::Face::Body) const;

    // `text` fitted into a `box` (reference pixels) at `size` or less: words wrap to the box's
    // width (the text's own line breaks kept), and while the lines are still too wide or too
    // tall the size shrinks, down to a floor below which text stops being legible (there it
    // overflows as little as it can). A block of n lines is (n - 1) line heights plus one em.
    FittedText Fit(std::string_view text, glm::vec2 box, float size,
                   ui::Face face = ui::Face::Body) const;

  private:
    struct Packed;
    struct Metrics {
        float ascent = 0, descent = 0, lineGap = 0;  // at kBakeSize, ascent up, descent down (<0)
    };
    const Metrics& MetricsOf(ui::Face face) const { return metrics_[int(Drawn(face))]; }

    std::vector<uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    Metrics metrics_[2];
    bool hasTitle_ = false;
    Packed* packed_ = nullptr;
    // Labels keep their text between frames: a fit is worked out once per text, box and size.
    mutable std::unordered_map<std::string, FittedText> fits_;
};

}  // namespace app
