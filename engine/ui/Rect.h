#pragma once
#include <glm/vec2.hpp>

namespace ui {

// An axis-aligned rectangle in UI reference pixels (origin bottom-left, y up).
struct Rect {
    glm::vec2 min{0.f};
    glm::vec2 max{0.f};

    static Rect Centered(glm::vec2 centre, glm::vec2 size) {
        return Rect{centre - size * 0.5f, centre + size * 0.5f};
    }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    glm::vec2 Size() const { return max - min; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

}  // namespace ui
