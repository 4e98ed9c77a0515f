#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/ui/Rect.h"

namespace app {

// One corner of a UI triangle, in reference pixels. A negative u marks solid colour (no
// texture lookup): shapes and text share one vertex buffer, drawn in runs of each.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

inline constexpr glm::vec2 kSolid{-1.f, -1.f};

void AppendRect(std::vector<UiVertex>& out, const ui::Rect& rect, glm::vec4 color);
// A textured quad: `uvMin` at the rect's top-left, `uvMax` at its bottom-right.
void AppendQuad(std::vector<UiVertex>& out, const ui::Rect& rect, glm::vec2 uvMin, glm::vec2 uvMax,
                glm::vec4 color);
void AppendDisc(std::vector<UiVertex>& out, glm::vec2 centre, float radius, glm::vec4 color,
                int segments = 32);
void AppendRing(std::vector<UiVertex>& out, glm::vec2 centre, float inner, float outer,
                glm::vec4 color, int segments = 48);

// A sector of a disc between two angles (radians, counter-clockwise from +x; a0 < a1).
void AppendSector(std::vector<UiVertex>& out, glm::vec2 centre, float radius, float a0, float a1,
                  glm::vec4 color, int segments = 48);
// An arc of a ring, `width` wide at its middle and tapering to points at both ends.
void AppendTaperedArc(std::vector<UiVertex>& out, glm::vec2 centre, float radius, float a0,
                      float a1, float width, glm::vec4 color, int segments = 24);
// A convex polygon, as a fan from its first point.
void AppendConvex(std::vector<UiVertex>& out, const std::vector<glm::vec2>& points,
                  glm::vec4 color);
// A rectangle with rounded corners of `radius`.
void AppendRoundedRect(std::vector<UiVertex>& out, const ui::Rect& rect, float radius,
                       glm::vec4 color);

// A frame `width` wide just inside `rect`'s edges.
void AppendOutline(std::vector<UiVertex>& out, const ui::Rect& rect, float width, glm::vec4 color);
// A frame `width` wide just inside the edges of a rectangle with rounded corners of `radius`.
void AppendRoundedOutline(std::vector<UiVertex>& out, const ui::Rect& rect, float radius,
                          float width, glm::vec4 color);

// The part of `rect` a fill amount shows: from the left edge, `amount` (0..1) of the width.
ui::Rect FillRect(const ui::Rect& rect, float amount);

}  // namespace app
