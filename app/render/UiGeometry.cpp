#include "app/render/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace app {

void AppendQuad(std::vector<UiVertex>& out, const ui::Rect& r, glm::vec2 uvMin, glm::vec2 uvMax,
                glm::vec4 color) {
    const UiVertex topLeft{{r.min.x, r.max.y}, uvMin, color};
    const UiVertex topRight{{r.max.x, r.max.y}, {uvMax.x, uvMin.y}, color};
    const UiVertex bottomLeft{{r.min.x, r.min.y}, {uvMin.x, uvMax.y}, color};
    const UiVertex bottomRight{{r.max.x, r.min.y}, uvMax, color};
    out.insert(out.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
}

void AppendRect(std::vector<UiVertex>& out, const ui::Rect& rect, glm::vec4 color) {
    AppendQuad(out, rect, kSolid, kSolid, color);
}

void AppendDisc(std::vector<UiVertex>& out, glm::vec2 centre, float radius, glm::vec4 color,
                int segments) {
    segments = std::max(segments, 3);
    for (int i = 0; i < segments; ++i) {
        const float a0 = glm::two_pi<float>() * float(i) / float(segments);
        const float a1 = glm::two_pi<float>() * float(i + 1) / float(segments);
        out.push_back({centre, kSolid, color});
        out.push_back({centre + radius * glm::vec2(std::cos(a0), std::sin(a0)), kSolid, color});
        out.push_back({centre + radius * glm::vec2(std::cos(a1), std::sin(a1)), kSolid, color});
    }
}

void AppendRing(std::vector<UiVertex>& out, glm::vec2 centre, float inner, float outer,
                glm::vec4 color, int segments) {
    segments = std::max(segments, 3);
    for (int i = 0; i < segments; ++i) {
        const float a0 = glm::two_pi<float>() * float(i) / float(segments);
        const float a1 = glm::two_pi<float>() * float(i + 1) / float(segments);
        const glm::vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        const UiVertex i0{centre + inner * d0, kSolid, color},
            o0{centre + outer * d0, kSolid, color};
        const UiVertex i1{centre + inner * d1, kSolid, color},
            o1{centre + outer * d1, kSolid, color};
        out.insert(out.end(), {i0, o0, o1, i0, o1, i1});
    }
}

ui::Rect FillRect(const ui::Rect& rect, float amount) {
    ui::Rect filled = rect;
    filled.max.x = rect.min.x + rect.Size().x * std::clamp(amount, 0.f, 1.f);
    return filled;
}

}  // namespace app
