/*
 * Turns flat UI shapes into coloured triangles, three vertices each without indices, appended to a
 * list the caller owns. Rectangles go through AppendQuad, curves are cut into straight steps whose
 * number Segments picks from the radius, and the rounded shapes are put together from both. Solid
 * shapes carry kSolid at each corner, so they can share a list with textured quads. Angles run
 * counter-clockwise from +x, with y pointing up.
 */
#include "app/render/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace app {

namespace {

// How far a chord may stray inside its arc, in reference pixels: under a pixel's third at
// the reference size, it reads as round.
constexpr float kChordError = 0.3f;

// The fewest segments of a whole circle of `radius` whose chords stray no more than that,
// and never more than `most`: a small disc needs a few, and a software rasteriser pays for
// every thin sliver of a fan whatever its size.
int Segments(float radius, int most) {
    // Keeps the acos below within its domain: a radius of zero would divide by zero, and one under
    // half the error would ask for the acos of less than -1.
    if (radius <= kChordError) return std::min(most, 6);
    // A chord over an angle s strays radius * (1 - cos(s / 2)) from its arc; this solves that for
    // s. Radius 30 gives acos(0.99) = 0.1415, a step of 0.283 and so 23 segments.
    const float step = 2.f * std::acos(1.f - kChordError / radius);
    // The lower bound is itself held to `most`, since std::clamp needs its bounds in order when a
    // caller allows fewer than 6.
    return std::clamp(int(std::ceil(glm::two_pi<float>() / step)), std::min(most, 6), most);
}

}  // namespace

void AppendQuad(std::vector<UiVertex>& out, const ui::Rect& r, glm::vec2 uvMin, glm::vec2 uvMax,
                glm::vec4 color) {
    // uvMin goes with the largest y: v grows downwards in the texture while y grows upwards on
    // screen.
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
    // The caller's count is only a ceiling, raised to 3 because fewer corners enclose no area.
    segments = Segments(radius, std::max(segments, 3));
    for (int i = 0; i < segments; ++i) {
        const float a0 = glm::two_pi<float>() * float(i) / float(segments);
        // The same expression yields the next step's a0, so neighbouring triangles share exactly
        // equal rim points and leave no crack.
        const float a1 = glm::two_pi<float>() * float(i + 1) / float(segments);
        out.push_back({centre, kSolid, color});
        out.push_back({centre + radius * glm::vec2(std::cos(a0), std::sin(a0)), kSolid, color});
        out.push_back({centre + radius * glm::vec2(std::cos(a1), std::sin(a1)), kSolid, color});
    }
}

void AppendRing(std::vector<UiVertex>& out, glm::vec2 centre, float inner, float outer,
                glm::vec4 color, int segments) {
    // Sized by the outer edge, where a chord strays furthest; the inner edge, cut at the same
    // angles, strays less.
    segments = Segments(outer, std::max(segments, 3));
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

void AppendSector(std::vector<UiVertex>& out, glm::vec2 centre, float radius, float a0, float a1,
                  glm::vec4 color, int segments) {
    // An empty or reversed span adds nothing; AppendCooldownWipe relies on this when its fill is
    // 0.
    if (a1 <= a0 || radius <= 0.f) return;
    // Takes the sector's share of a whole circle's segments, rounded up: a quarter at radius 30
    // gets 23 / 4, so 6.
    const int n = std::max(
        1, int(std::ceil(float(Segments(radius, segments)) * (a1 - a0) / glm::two_pi<float>())));
    for (int i = 0; i < n; ++i) {
        const float b0 = a0 + (a1 - a0) * float(i) / float(n);
        const float b1 = a0 + (a1 - a0) * float(i + 1) / float(n);
        out.push_back({centre, kSolid, color});
        out.push_back({centre + radius * glm::vec2(std::cos(b0), std::sin(b0)), kSolid, color});
        out.push_back({centre + radius * glm::vec2(std::cos(b1), std::sin(b1)), kSolid, color});
    }
}

void AppendTaperedArc(std::vector<UiVertex>& out, glm::vec2 centre, float radius, float a0,
                      float a1, float width, glm::vec4 color, int segments) {
    // Half the width is added because the outer edge bulges that far at the arc's middle.
    const float whole = float(Segments(radius + 0.5f * width, std::max(segments, 2)));
    // At least two segments: both ends have no width, so a single one would have no area at all.
    // The abs lets the arc run either way.
    segments = std::clamp(int(std::ceil(whole * std::abs(a1 - a0) / glm::two_pi<float>())), 2,
                          std::max(segments, 2));
    // A point on the inner (-1) or outer (+1) edge. The sine is 0 at both ends and 1 halfway, so a
    // width of 10 is about 7 a quarter of the way along.
    auto edge = [&](int i, float side) {
        const float t = float(i) / float(segments);
        const float a = a0 + (a1 - a0) * t;
        const float r = radius + side * 0.5f * width * std::sin(glm::pi<float>() * t);
        return UiVertex{centre + r * glm::vec2(std::cos(a), std::sin(a)), kSolid, color};
    };
    for (int i = 0; i < segments; ++i) {
        const UiVertex i0 = edge(i, -1.f), o0 = edge(i, 1.f), i1 = edge(i + 1, -1.f),
                       o1 = edge(i + 1, 1.f);
        out.insert(out.end(), {i0, o0, o1, i0, o1, i1});
    }
}

void AppendConvex(std::vector<UiVertex>& out, const std::vector<glm::vec2>& points,
                  glm::vec4 color) {
    // Written as i + 1 < size, so an empty list does not wrap below zero; fewer than three points
    // add nothing, five give three triangles.
    for (size_t i = 1; i + 1 < points.size(); ++i)
        out.insert(out.end(),
                   {UiVertex{points[0], kSolid, color}, UiVertex{points[i], kSolid, color},
                    UiVertex{points[i + 1], kSolid, color}});
}

void AppendRoundedRect(std::vector<UiVertex>& out, const ui::Rect& rect, float radius,
                       glm::vec4 color) {
    const glm::vec2 size = rect.Size();
    // At most half the shorter side, or opposite corners would cross: 30 on a 100 by 40 rect
    // becomes 20.
    radius = std::clamp(radius, 0.f, std::min(size.x, size.y) * 0.5f);
    if (radius <= 0.5f) return AppendRect(out, rect, color);
    const glm::vec2 lo = rect.min + radius, hi = rect.max - radius;
    // A full-height middle and two side strips between the corners. They meet without overlapping,
    // so a translucent colour is not blended twice.
    AppendRect(out, {{lo.x, rect.min.y}, {hi.x, rect.max.y}}, color);
    AppendRect(out, {{rect.min.x, lo.y}, {lo.x, hi.y}}, color);
    AppendRect(out, {{hi.x, lo.y}, {rect.max.x, hi.y}}, color);
    const float q = glm::half_pi<float>();
    AppendSector(out, {hi.x, hi.y}, radius, 0.f, q, color, 32);
    AppendSector(out, {lo.x, hi.y}, radius, q, 2.f * q, color, 32);
    AppendSector(out, {lo.x, lo.y}, radius, 2.f * q, 3.f * q, color, 32);
    AppendSector(out, {hi.x, lo.y}, radius, 3.f * q, 4.f * q, color, 32);
}

void AppendOutline(std::vector<UiVertex>& out, const ui::Rect& r, float width, glm::vec4 color) {
    // Past half the shorter side, opposite strips would overlap.
    width = std::min(width, std::min(r.Size().x, r.Size().y) * 0.5f);
    AppendRect(out, {{r.min.x, r.max.y - width}, r.max}, color);
    AppendRect(out, {r.min, {r.max.x, r.min.y + width}}, color);
    // The sides stop short of the top and bottom strips, which already cover the corners.
    AppendRect(out, {{r.min.x, r.min.y + width}, {r.min.x + width, r.max.y - width}}, color);
    AppendRect(out, {{r.max.x - width, r.min.y + width}, {r.max.x, r.max.y - width}}, color);
}

void AppendRoundedOutline(std::vector<UiVertex>& out, const ui::Rect& rect, float radius,
                          float width, glm::vec4 color) {
    const glm::vec2 size = rect.Size();
    radius = std::clamp(radius, 0.f, std::min(size.x, size.y) * 0.5f);
    // Otherwise the corners' inner radius, radius - width, would be zero or negative.
    if (radius <= width) return AppendOutline(out, rect, width, color);
    const glm::vec2 lo = rect.min + radius, hi = rect.max - radius;
    AppendRect(out, {{lo.x, rect.max.y - width}, {hi.x, rect.max.y}}, color);
    AppendRect(out, {{lo.x, rect.min.y}, {hi.x, rect.min.y + width}}, color);
    AppendRect(out, {{rect.min.x, lo.y}, {rect.min.x + width, hi.y}}, color);
    AppendRect(out, {{rect.max.x - width, lo.y}, {rect.max.x, hi.y}}, color);
    // Each corner a quarter of a ring.
    const float q = glm::half_pi<float>();
    // In the order of the quarter turns from +x, so corner c covers the angles from c * q to (c +
    // 1) * q.
    const glm::vec2 corners[4] = {{hi.x, hi.y}, {lo.x, hi.y}, {lo.x, lo.y}, {hi.x, lo.y}};
    // A quarter of the circle's segments, rounded up: 23 gives 6.
    const int steps = std::max(1, (Segments(radius, 32) + 3) / 4);
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < steps; ++i) {
            const float a0 = q * (float(c) + float(i) / float(steps));
            const float a1 = q * (float(c) + float(i + 1) / float(steps));
            const glm::vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
            const UiVertex i0{corners[c] + (radius - width) * d0, kSolid, color},
                o0{corners[c] + radius * d0, kSolid, color};
            const UiVertex i1{corners[c] + (radius - width) * d1, kSolid, color},
                o1{corners[c] + radius * d1, kSolid, color};
            out.insert(out.end(), {i0, o0, o1, i0, o1, i1});
        }
}

ui::Rect FillRect(const ui::Rect& rect, float amount) {
    ui::Rect filled = rect;
    // Only the right edge moves: a rect from x = 10 to 210 filled by 0.25 ends at 60.
    filled.max.x = rect.min.x + rect.Size().x * std::clamp(amount, 0.f, 1.f);
    return filled;
}

}  // namespace app
