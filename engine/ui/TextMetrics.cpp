#include "engine/ui/TextMetrics.h"

namespace ui {

float TextMetrics::EstimatedWidth(std::string_view line, float size) {
    size_t glyphs = 0;
    for (unsigned char c : line)
        if ((c & 0xC0) != 0x80) ++glyphs;  // count UTF-8 lead bytes, not continuation bytes
    return 0.55f * size * static_cast<float>(glyphs);
}

}  // namespace ui
