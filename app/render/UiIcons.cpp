/*
 * Draws the UI's named pictures as solid triangles, built from the shapes of UiGeometry.
 * AppendIcon matches the name, fits a Frame to the rect and hands both to the drawing function;
 * names starting with "swatch-" or "icon-" go on to AppendSwatchInk or AppendGlyph. Each picture
 * is laid down back to front in the one vertex list, so the order of the calls is its layering.
 * Some pictures are painted in the caller's colour, others keep their own and take only its alpha.
 */
#include "app/render/UiIcons.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec3.hpp>

#include "app/render/UiSwatch.h"

namespace app {

namespace {

constexpr float kPi = glm::pi<float>();
constexpr glm::vec4 kGlyph{1.f, 0.98f, 0.94f, 0.95f};

// Scales brightness and opacity separately, so a darker shade of a translucent colour stays as
// see-through as the colour was.
glm::vec4 Tint(glm::vec4 color, float factor, float alpha = 1.f) {
    return {glm::vec3(color) * factor, color.a * alpha};
}

// Draws in a unit frame: (0, 0) the rect's centre, 1 its inscribed circle's radius.
struct Frame {
    // In the units of the rect it was made from, with y pointing up.
    glm::vec2 centre;
    float radius;
    // Maps points only; lengths such as a disc's radius must be multiplied by `radius` by the
    // caller. With centre (100, 50) and radius 30, f(0.5, -1) is (115, 20).
    glm::vec2 operator()(float x, float y) const { return centre + radius * glm::vec2(x, y); }
    glm::vec2 operator()(glm::vec2 p) const { return centre + radius * p; }
};

// Only the alpha of `color` counts: the glyph stays near white on a button of any colour and fades
// with it, 0.5 giving 0.475.
glm::vec4 Glyph(glm::vec4 color) {
    return {glm::vec3(kGlyph), kGlyph.a * color.a};
}

// A disc with a darker rim and a soft highlight at the top: what every round button is.
void RoundButton(std::vector<UiVertex>& out, const Frame& f, glm::vec4 color) {
    // The rim ends at 0.9 where the face begins, instead of lying under it, so a translucent
    // button does not darken there.
    AppendRing(out, f.centre, f.radius * 0.9f, f.radius, Tint(color, 0.45f), 48);
    AppendDisc(out, f.centre, f.radius * 0.9f, color, 48);
    // Reaches up to 0.28 + 0.55 = 0.83 of the radius, so it stays within the face.
    AppendDisc(out, f(0.f, 0.28f), f.radius * 0.55f, {1.f, 1.f, 1.f, 0.12f * color.a}, 32);
}

// A sword pointing to the top right.
void Sword(std::vector<UiVertex>& out, const Frame& f, glm::vec4 color) {
    // The sword is laid out along its own axes, `along` from pommel to tip and `across` to its
    // left, and turned by `at`: the tip at (0.7, 0) lands near (0.49, 0.49).
    const glm::vec2 along = glm::normalize(glm::vec2(1.f, 1.f)), across{-along.y, along.x};
    auto at = [&](float a, float c) { return f(a * along + c * across); };
    const glm::vec4 glyph = Glyph(color), dark = Tint(color, 0.35f);
    AppendConvex(
        out,
        {at(-0.12f, -0.09f), at(0.52f, -0.09f), at(0.7f, 0.f), at(0.52f, 0.09f), at(-0.12f, 0.09f)},
        glyph);
    AppendConvex(
        out, {at(-0.12f, 0.f), at(0.52f, 0.f), at(0.7f, 0.f), at(0.52f, 0.03f), at(-0.12f, 0.03f)},
        {1.f, 1.f, 1.f, color.a});  // the edge's shine
    // The guard, from -0.21 to -0.12, starts just where the blade ends, and the grip below ends
    // where the guard starts.
    AppendConvex(out, {at(-0.21f, -0.3f), at(-0.12f, -0.3f), at(-0.12f, 0.3f), at(-0.21f, 0.3f)},
                 glyph);
    AppendConvex(out, {at(-0.5f, -0.06f), at(-0.21f, -0.06f), at(-0.21f, 0.06f), at(-0.5f, 0.06f)},
                 dark);
    // The pommel, centred at -0.57 with a radius of 0.09, reaches over the grip's end at -0.5, so
    // the two join.
    AppendDisc(out, f(-0.57f * along), f.radius * 0.09f, glyph, 16);
}

// A padlock: a shackle over a body with a keyhole, in brass whatever the image's tint.
void Lock(std::vector<UiVertex>& out, const Frame& f, glm::vec4 color) {
    // Only the alpha of `color` is used, and never less than 0.9, so the lock stays readable over
    // an image that is faded out.
    const glm::vec4 brass{0.86f, 0.76f, 0.48f, std::max(color.a, 0.9f)};
    // A whole ring, of which only the upper part shows: the body drawn next reaches up to 0.22 and
    // hides the rest, so it has to come second.
    AppendRing(out, f(0.f, 0.25f), f.radius * 0.3f, f.radius * 0.46f, Tint(brass, 0.8f), 24);
    AppendRoundedRect(out, ui::Rect{f(-0.62f, -0.8f), f(0.62f, 0.22f)}, f.radius * 0.15f, brass);
    // The round part reaches down to -0.36 and the slot starts at -0.25, so they overlap into one
    // keyhole.
    AppendDisc(out, f(0.f, -0.22f), f.radius * 0.14f, {0.15f, 0.12f, 0.08f, brass.a}, 12);
    AppendConvex(out, {f(-0.06f, -0.25f), f(0.06f, -0.25f), f(0.08f, -0.58f), f(-0.08f, -0.58f)},
                 {0.15f, 0.12f, 0.08f, brass.a});
}

// Three blades of wind circling the centre.
void Whirlwind(std::vector<UiVertex>& out, const Frame& f, glm::vec4 color) {
    const glm::vec4 glyph = Glyph(color);
    // Each arc is 0.16 wide at most, 0.08 to either side, so radii 0.18 apart keep a thin gap
    // between the blades.
    const float radii[3] = {0.22f, 0.4f, 0.58f};
    for (int i = 0; i < 3; ++i) {
        // Starts a third of a turn apart; each blade then sweeps 207 degrees, so they overlap in
        // angle and seem to chase each other.
        const float start = float(i) * 2.f * kPi / 3.f;
        AppendTaperedArc(out, f.centre, f.radius * radii[i], start, start + 1.15f * kPi,
                         f.radius * 0.16f, glyph);
    }
}

// A star of eight rays.
void Burst(std::vector<UiVertex>& out, const Frame& f, glm::vec4 color) {
    std::vector<glm::vec2> points{f.centre};
    // Seventeen rim points for sixteen corners: the last repeats the first to close the fan round
    // the centre. Starting at a quarter turn sets one ray straight up, and even points are tips,
    // odd ones the notches between.
    for (int i = 0; i <= 16; ++i) {
        const float a = kPi / 2.f + float(i) * kPi / 8.f;
        const float r = (i % 2 == 0) ? 0.68f : 0.27f;
        points.push_back(f(r * std::cos(a), r * std::sin(a)));
    }
    AppendConvex(out, points, Glyph(color));  // star-shaped about its centre: the fan holds
    // In the button's own colour, so it looks like a hole through the star.
    AppendDisc(out, f.centre, f.radius * 0.16f, Tint(color, 1.f), 20);
}

// A crescent moon and a small star beside it.
void Crescent(std::vector<UiVertex>& out, const Frame& f, glm::vec4 color) {
    const glm::vec4 glyph = Glyph(color);
    // The arc's tapering makes the moon: it runs from 63 to 315 degrees, is thickest on the left,
    // from 0.21 to 0.63 of the radius, and narrows to two horns that open to the right, where the
    // star sits.
    AppendTaperedArc(out, f(-0.06f, 0.f), f.radius * 0.42f, 0.35f * kPi, 1.75f * kPi,
                     f.radius * 0.42f, glyph, 32);
    std::vector<glm::vec2> star{f(0.36f, 0.3f)};
    // Four long rays and four notches, closed by a ninth point that repeats the first, as in
    // Burst.
    for (int i = 0; i <= 8; ++i) {
        const float a = float(i) * kPi / 4.f;
        const float r = (i % 2 == 0) ? 0.2f : 0.06f;
        star.push_back(f(0.36f + r * std::cos(a), 0.3f + r * std::sin(a)));
    }
    AppendConvex(out, star, glyph);
}

void Radar(std::vector<UiVertex>& out, const Frame& f, glm::vec4 color) {
    // The lines fade more slowly than the ground: they keep their full 0.35 down to an alpha of
    // 0.625, and at 0.5 still have 0.28. The rim doubles that.
    const glm::vec4 line{0.6f, 1.f, 0.75f, 0.35f * std::min(1.f, color.a * 1.6f)};
    AppendDisc(out, f.centre, f.radius, color, 48);
    AppendRing(out, f.centre, f.radius * 0.95f, f.radius, {line.r, line.g, line.b, line.a * 2.f});
    AppendRing(out, f.centre, f.radius * 0.49f, f.radius * 0.51f, line);
    // At least one unit thick, so the cross does not vanish on a small radar; the share of the
    // radius takes over above about 83.
    const float w = std::max(1.f, f.radius * 0.012f);
    AppendRect(out, ui::Rect::Centered(f.centre, {2.f * f.radius * 0.95f, w}), line);
    AppendRect(out, ui::Rect::Centered(f.centre, {w, 2.f * f.radius * 0.95f}), line);
}

void Coin(std::vector<UiVertex>& out, const Frame& f, glm::vec4 color) {
    // The rim is what the smaller disc leaves uncovered, so the dark disc has to come first.
    AppendDisc(out, f.centre, f.radius, Tint(color, 0.6f), 32);
    AppendDisc(out, f.centre, f.radius * 0.8f, color, 32);
    AppendRect(out, ui::Rect::Centered(f.centre, glm::vec2(f.radius * 0.5f)), Tint(color, 0.45f));
}

void Stone(std::vector<UiVertex>& out, const Frame& f, glm::vec4 color) {
    AppendConvex(out,
                 {f(-0.9f, -0.3f), f(-0.4f, -0.8f), f(0.5f, -0.75f), f(0.95f, -0.1f),
                  f(0.45f, 0.75f), f(-0.5f, 0.7f)},
                 color);
    // White at a quarter of the alpha, so the facet is a lighter shade of whatever colour the
    // stone has.
    AppendConvex(out, {f(-0.4f, 0.1f), f(0.1f, -0.2f), f(0.45f, 0.45f), f(-0.3f, 0.5f)},
                 {1.f, 1.f, 1.f, 0.25f * color.a});
}

void Key(std::vector<UiVertex>& out, const Frame& f, glm::vec4 color) {
    AppendRing(out, f(-0.45f, 0.f), f.radius * 0.22f, f.radius * 0.45f, color, 24);
    // The shaft begins at -0.05, inside the bow's ring that ends at 0, so no gap opens where the
    // curve falls away; the two teeth hang from its lower edge.
    AppendRect(out, {f(-0.05f, -0.1f), f(0.95f, 0.1f)}, color);
    AppendRect(out, {f(0.55f, -0.45f), f(0.7f, -0.1f)}, color);
    AppendRect(out, {f(0.8f, -0.35f), f(0.95f, -0.1f)}, color);
}

// A round-bellied flask with a neck and a cork.
void Potion(std::vector<UiVertex>& out, const Frame& f, glm::vec4 color) {
    const glm::vec4 glass{1.f, 1.f, 1.f, 0.9f * color.a};
    // The glass shows as a rim of 0.08 round the smaller disc of liquid, which is the one part
    // that takes the caller's rgb.
    AppendDisc(out, f(0.f, -0.2f), f.radius * 0.5f, glass, 32);
    AppendDisc(out, f(0.f, -0.2f), f.radius * 0.42f, Tint(color, 1.1f), 32);
    // Starts at 0.2, below the belly's top at 0.3, so neck and belly join.
    AppendRect(out, {f(-0.14f, 0.2f), f(0.14f, 0.55f)}, glass);
    AppendRect(out, {f(-0.2f, 0.55f), f(0.2f, 0.72f)}, {0.55f, 0.38f, 0.2f, color.a});
    AppendDisc(out, f(-0.16f, -0.05f), f.radius * 0.1f, {1.f, 1.f, 1.f, 0.6f * color.a}, 12);
}

// Red from the screen's edges fading to nothing over a band round them, so the fight in the
// middle stays seen and costs nothing to draw there. The band fades in two steps, quickly
// first, so the red reads as a glow rather than a frame.
void HurtVignette(std::vector<UiVertex>& out, const ui::Rect& rect, glm::vec4 color) {
    const glm::vec2 size = rect.Size();
    // A share of the shorter side, so the band is equally wide on all four: 65 on a 1000 by 500
    // rect.
    const float band = 0.13f * std::min(size.x, size.y);
    // `half` sits 0.4 of the way in, where an even fade would still have 0.6 of the alpha, hence
    // the quick first step. `clear` keeps the rgb, so the blend between vertices changes only the
    // opacity.
    const glm::vec4 half{glm::vec3(color), color.a * 0.35f}, clear{glm::vec3(color), 0.f};
    // Round the rect: each corner, and where the band's inner edge meets the sides.
    const glm::vec2 lo = rect.min, hi = rect.max;
    // Counter-clockwise from the bottom left. The points next to a corner lie exactly one band
    // from it, so that `in` pulls them to the same inner point as the corner itself.
    const glm::vec2 outline[] = {{lo.x, lo.y}, {lo.x + band, lo.y}, {hi.x - band, lo.y},
                                 {hi.x, lo.y}, {hi.x, lo.y + band}, {hi.x, hi.y - band},
                                 {hi.x, hi.y}, {hi.x - band, hi.y}, {lo.x + band, hi.y},
                                 {lo.x, hi.y}, {lo.x, hi.y - band}, {lo.x, lo.y + band}};
    const ui::Rect inner{lo + band, hi - band};
    // A point of the outline pulled in to the band's inner edge, and to its middle.
    auto in = [&](glm::vec2 p) { return glm::clamp(p, inner.min, inner.max); };
    auto mid = [&](glm::vec2 p) { return glm::mix(p, in(p), 0.4f); };
    constexpr size_t n = std::size(outline);
    // Twelve stretches, the modulo closing the loop: the eight at the corners take three triangles
    // each and the four sides four, 40 in all.
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
        const UiVertex oa{a, kSolid, color}, ob{b, kSolid, color};
        const UiVertex ma{mid(a), kSolid, half}, mb{mid(b), kSolid, half};
        const UiVertex ia{in(a), kSolid, clear}, ib{in(b), kSolid, clear};
        out.insert(out.end(), {oa, ob, mb, oa, mb, ma});
        if (in(a) == in(b))  // a corner: the band's inner edge is one point there
            out.insert(out.end(), {ma, mb, ia});
        else
            out.insert(out.end(), {ma, mb, ib, ma, ib, ia});
    }
}

}  // namespace

// Covers the share `fill` of a disc, 1 being all of it. At 0.25 the hand has turned three
// quarters, to nine o'clock, and the cover is the quarter from there on to twelve.
void AppendCooldownWipe(std::vector<UiVertex>& out, glm::vec2 centre, float radius, float fill,
                        glm::vec4 color) {
    fill = std::clamp(fill, 0.f, 1.f);
    // The hand starts at twelve o'clock and turns clockwise; behind it is uncovered.
    const float twelve = kPi / 2.f;
    const float hand = twelve - (1.f - fill) * 2.f * kPi;
    // AppendSector needs its angles rising, so it starts from twelve o'clock one turn earlier and
    // goes up to the hand. With fill 0 the two are equal and nothing is added.
    AppendSector(out, centre, radius, twelve - 2.f * kPi, hand, color, 64);
}

// The made-up advertisers' pictures, each in colours of its own on the ad's ground.
glm::vec4 Paint(float r, float g, float b, glm::vec4 color) {
    // Of the caller's colour only the alpha is kept, so a picture can fade with its ad but not be
    // tinted by it.
    return {r, g, b, color.a};
}

void Mountain(std::vector<UiVertex>& out, const Frame& f, glm::vec4 color) {
    AppendDisc(out, f(0.45f, 0.45f), f.radius * 0.28f, Paint(1.f, 0.78f, 0.35f, color), 24);
    AppendConvex(out, {f(-1.f, -0.7f), f(1.f, -0.7f), f(0.55f, 0.05f), f(0.35f, -0.15f)},
                 Paint(0.28f, 0.36f, 0.5f, color));
    // The near peak comes after the far ridge so that it stands in front.
    AppendConvex(out, {f(-0.95f, -0.7f), f(0.65f, -0.7f), f(-0.15f, 0.62f)},
                 Paint(0.38f, 0.45f, 0.62f, color));
    // Its lower corners lie on the near peak's slopes at y = 0.28 and its top is the peak's, so
    // the two shapes have to be changed together.
    AppendConvex(out, {f(-0.36f, 0.28f), f(0.06f, 0.28f), f(-0.15f, 0.62f)},
                 Paint(0.96f, 0.96f, 1.f, color));  // the snowcap
}

void Rocket(std::vector<UiVertex>& out, const Frame& f, glm::vec4 color) {
    AppendConvex(out, {f(-0.14f, -0.62f), f(0.14f, -0.62f), f(0.f, -0.95f)},
                 Paint(1.f, 0.6f, 0.15f, color));  // the flame
    // The fins' inner edges at 0.2 lie under the hull, which reaches 0.22 and is drawn after them,
    // so no seam shows.
    AppendConvex(out, {f(-0.2f, -0.5f), f(-0.5f, -0.62f), f(-0.2f, -0.1f)},
                 Paint(0.85f, 0.2f, 0.2f, color));
    AppendConvex(out, {f(0.2f, -0.5f), f(0.2f, -0.1f), f(0.5f, -0.62f)},
                 Paint(0.85f, 0.2f, 0.2f, color));
    AppendConvex(
        out,
        {f(-0.22f, -0.55f), f(0.22f, -0.55f), f(0.22f, 0.35f), f(0.f, 0.85f), f(-0.22f, 0.35f)},
        Paint(0.92f, 0.92f, 0.95f, color));
    AppendDisc(out, f(0.f, 0.15f), f.radius * 0.11f, Paint(0.25f, 0.55f, 0.9f, color), 16);
}

void Gem(std::vector<UiVertex>& out, const Frame& f, glm::vec4 color) {
    // The lower and upper halves meet along y = 0.25. The lighter facets that follow reuse that
    // line and the outline's tip, so they must come after the darker halves and move with them.
    AppendConvex(out, {f(-0.75f, 0.25f), f(0.75f, 0.25f), f(0.f, -0.8f)},
                 Paint(0.15f, 0.55f, 0.85f, color));
    AppendConvex(out, {f(-0.45f, 0.65f), f(0.45f, 0.65f), f(0.75f, 0.25f), f(-0.75f, 0.25f)},
                 Paint(0.45f, 0.8f, 1.f, color));
    AppendConvex(out, {f(-0.2f, 0.65f), f(0.2f, 0.65f), f(0.3f, 0.25f), f(-0.3f, 0.25f)},
                 Paint(0.8f, 0.95f, 1.f, color));  // the table's shine
    AppendConvex(out, {f(-0.3f, 0.25f), f(0.3f, 0.25f), f(0.f, -0.8f)},
                 Paint(0.3f, 0.7f, 0.95f, color));
}

void Teacup(std::vector<UiVertex>& out, const Frame& f, glm::vec4 color) {
    const glm::vec4 glaze = Paint(0.93f, 0.9f, 0.82f, color);
    // A full ring for the handle; the cup is drawn over its left part, leaving a loop on the
    // right.
    AppendRing(out, f(0.55f, -0.05f), f.radius * 0.16f, f.radius * 0.28f, glaze, 24);
    AppendConvex(out, {f(-0.65f, 0.25f), f(0.65f, 0.25f), f(0.45f, -0.45f), f(-0.45f, -0.45f)},
                 glaze);
    // Reaches a little above the cup's edge at 0.25, so no glaze shows over the band.
    AppendRect(out, {f(-0.6f, 0.15f), f(0.6f, 0.27f)}, Paint(0.45f, 0.65f, 0.3f, color));
    AppendRect(out, {f(-0.8f, -0.6f), f(0.8f, -0.48f)}, Paint(0.6f, 0.45f, 0.35f, color));
    // Steam.
    AppendTaperedArc(out, f(-0.3f, 0.55f), f.radius * 0.2f, -1.2f, 1.6f, f.radius * 0.08f,
                     Paint(1.f, 1.f, 1.f, color * 0.7f));
    // Spans the left half of its circle where the first wisp spans the right, so the two curl
    // opposite ways. Paint reads only the alpha, so the 0.7 thins the steam without greying it.
    AppendTaperedArc(out, f(0.2f, 0.6f), f.radius * 0.2f, 1.6f, 4.3f, f.radius * 0.08f,
                     Paint(1.f, 1.f, 1.f, color * 0.7f));
}

void Koi(std::vector<UiVertex>& out, const Frame& f, glm::vec4 color) {
    AppendDisc(out, f.centre, f.radius * 0.95f, Paint(0.2f, 0.45f, 0.55f, color), 40);  // pond
    const glm::vec4 orange = Paint(1.f, 0.5f, 0.15f, color);
    // The tip at -0.55 lies inside the body, which starts at -0.6, so tail and body join.
    AppendConvex(out, {f(-0.55f, 0.f), f(-0.85f, 0.3f), f(-0.85f, -0.3f)}, orange);  // tail
    AppendConvex(out,
                 {f(-0.6f, 0.f), f(-0.2f, 0.28f), f(0.3f, 0.3f), f(0.65f, 0.f), f(0.3f, -0.3f),
                  f(-0.2f, -0.28f)},
                 orange);
    // Patch and eye come last, on top of the body.
    AppendDisc(out, f(0.05f, 0.08f), f.radius * 0.13f, Paint(1.f, 1.f, 1.f, color), 16);
    AppendDisc(out, f(0.45f, 0.08f), f.radius * 0.05f, Paint(0.05f, 0.05f, 0.05f, color), 12);
}

// A tilted ring round a planet: a band along an ellipse, between two angles.
void EllipseBand(std::vector<UiVertex>& out, const Frame& f, float a0, float a1, glm::vec4 color) {
    constexpr int kSteps = 24;
    // Half axes of the band's two edges. It is 0.23 wide at the sides and 0.12 at the top and
    // bottom, which makes the ring look tilted.
    const glm::vec2 outer{0.95f, 0.32f}, inner{0.72f, 0.2f};
    for (int i = 0; i < kSteps; ++i) {
        // The angle is the ellipse's parameter, not the direction seen from the centre; both edges
        // use the same one, so 0 to pi is the upper half and pi to 2 pi the lower.
        const float b0 = a0 + (a1 - a0) * float(i) / kSteps;
        const float b1 = a0 + (a1 - a0) * float(i + 1) / kSteps;
        const glm::vec2 d0{std::cos(b0), std::sin(b0)}, d1{std::cos(b1), std::sin(b1)};
        AppendConvex(out, {f(inner * d0), f(outer * d0), f(outer * d1), f(inner * d1)}, color);
    }
}

void Planet(std::vector<UiVertex>& out, const Frame& f, glm::vec4 color) {
    const glm::vec4 ring = Paint(0.95f, 0.85f, 0.6f, color);
    // The ring is split so that the planet can be drawn between its halves: the disc hides the
    // middle of the upper one and the lower one crosses the disc.
    EllipseBand(out, f, 0.f, kPi, ring);  // behind
    AppendDisc(out, f.centre, f.radius * 0.55f, Paint(0.85f, 0.45f, 0.35f, color), 40);
    AppendDisc(out, f(-0.17f, 0.2f), f.radius * 0.2f, Paint(0.95f, 0.6f, 0.45f, color), 24);
    EllipseBand(out, f, kPi, 2.f * kPi, ring);  // in front
    AppendDisc(out, f(0.75f, 0.7f), f.radius * 0.06f, Paint(1.f, 1.f, 0.9f, color), 8);
}

// The glyphs beside short captions, in the caption's colour.
void Bar(std::vector<UiVertex>& out, const Frame& f, glm::vec2 a, glm::vec2 b, float width,
         glm::vec4 color) {
    // `width` is laid off to both sides, so the bar is twice that wide. The ends are in frame
    // units and must differ, or there is no direction to normalize.
    const glm::vec2 along = glm::normalize(b - a), across = glm::vec2(-along.y, along.x) * width;
    AppendConvex(out, {f(a - across), f(b - across), f(b + across), f(a + across)}, color);
}

// `towards` is 1 for right and -1 for left and mirrors every x. That also turns the triangles'
// winding round, so the two arrows are wound opposite ways.
void Arrow(std::vector<UiVertex>& out, const Frame& f, float towards, glm::vec4 color) {
    AppendConvex(out,
                 {f(0.85f * towards, 0.f), f(0.05f * towards, 0.65f), f(0.05f * towards, -0.65f)},
                 color);
    // Starts at 0.1, inside the head whose base is at 0.05, so that they join.
    Bar(out, f, {0.1f * towards, 0.f}, {-0.8f * towards, 0.f}, 0.22f, color);
}

void Gear(std::vector<UiVertex>& out, const Frame& f, glm::vec4 color) {
    AppendRing(out, f.centre, f.radius * 0.28f, f.radius * 0.7f, color, 32);
    for (int i = 0; i < 8; ++i) {
        const float a = kPi * 0.25f * float(i);
        const glm::vec2 d{std::cos(a), std::sin(a)};
        // The teeth start at 0.6, inside the ring that ends at 0.7: even their corners, 0.62 from
        // the centre, are covered, so no notch shows at the root.
        Bar(out, f, d * 0.6f, d * 0.95f, 0.17f, color);
    }
}

void Gamepad(std::vector<UiVertex>& out, const Frame& f, glm::vec4 color) {
    const glm::vec4 dark = Tint(color, 0.25f);
    AppendDisc(out, f(-0.55f, -0.2f), f.radius * 0.38f, color, 24);
    AppendDisc(out, f(0.55f, -0.2f), f.radius * 0.38f, color, 24);
    // Overlaps both grips, so that the three shapes read as one outline.
    AppendRoundedRect(out, {f(-0.85f, -0.25f), f(0.85f, 0.45f)}, f.radius * 0.3f, color);
    // Two bars crossing at (-0.5, 0.1) make the direction pad.
    AppendRect(out, {f(-0.66f, 0.04f), f(-0.34f, 0.16f)}, dark);
    AppendRect(out, {f(-0.56f, -0.06f), f(-0.44f, 0.26f)}, dark);
    AppendDisc(out, f(0.42f, 0.16f), f.radius * 0.09f, dark, 12);
    AppendDisc(out, f(0.62f, 0.02f), f.radius * 0.09f, dark, 12);
}

// A round arrow: a stroke most of the way round, its head where it ends.
void Restart(std::vector<UiVertex>& out, const Frame& f, glm::vec4 color) {
    // From 63 to 351 degrees counter-clockwise, leaving a gap of 72 for the head to point into.
    const float a0 = 0.35f * kPi, a1 = 1.95f * kPi;
    constexpr int kSteps = 14;
    for (int i = 0; i < kSteps; ++i) {
        const float b0 = a0 + (a1 - a0) * float(i) / kSteps;
        const float b1 = a0 + (a1 - a0) * float(i + 1) / kSteps;
        Bar(out, f, 0.56f * glm::vec2(std::cos(b0), std::sin(b0)),
            0.56f * glm::vec2(std::cos(b1), std::sin(b1)), 0.12f, color);
    }
    // At the stroke's end `n` points outwards and `t` onwards along the turn, so the head's base
    // lies across the stroke and its tip 0.4 ahead of it.
    const glm::vec2 n{std::cos(a1), std::sin(a1)}, t{-n.y, n.x};
    const glm::vec2 p = 0.56f * n;
    AppendConvex(out, {f(p + 0.32f * n), f(p + 0.4f * t), f(p - 0.32f * n)}, color);
}

void Home(std::vector<UiVertex>& out, const Frame& f, glm::vec4 color) {
    AppendConvex(out, {f(-0.85f, 0.05f), f(0.85f, 0.05f), f(0.f, 0.85f)}, color);
    // The walls reach 0.05 up into the roof, so no line shows between them; the door is drawn
    // last, over the walls.
    AppendRect(out, {f(-0.6f, -0.8f), f(0.6f, 0.1f)}, color);
    AppendRect(out, {f(-0.18f, -0.8f), f(0.18f, -0.2f)}, Tint(color, 0.25f));
}

// Draws a caption's glyph wholly in `color` or darker shades of it. An unknown name returns false
// before anything is added.
bool AppendGlyph(std::vector<UiVertex>& out, std::string_view name, const Frame& f,
                 glm::vec4 color) {
    if (name == "icon-play") {
        AppendConvex(out, {f(-0.45f, -0.65f), f(0.7f, 0.f), f(-0.45f, 0.65f)}, color);
    } else if (name == "icon-back") {
        Arrow(out, f, -1.f, color);
    } else if (name == "icon-next") {
        Arrow(out, f, 1.f, color);
    } else if (name == "icon-close") {
        Bar(out, f, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.16f, color);
        Bar(out, f, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.16f, color);
    } else if (name == "icon-check") {
        Bar(out, f, {-0.7f, 0.05f}, {-0.2f, -0.5f}, 0.16f, color);
        // Starts slightly beyond the short stroke's end, so that the two overlap and fill the
        // elbow of the tick.
        Bar(out, f, {-0.28f, -0.55f}, {0.72f, 0.6f}, 0.16f, color);
    } else if (name == "icon-gear") {
        Gear(out, f, color);
    } else if (name == "icon-pad") {
        Gamepad(out, f, color);
    } else if (name == "icon-shield") {
        AppendConvex(
            out,
            {f(-0.7f, 0.75f), f(0.7f, 0.75f), f(0.62f, -0.1f), f(0.f, -0.9f), f(-0.62f, -0.1f)},
            color);
    } else if (name == "icon-restart") {
        Restart(out, f, color);
    } else if (name == "icon-home") {
        Home(out, f, color);
    } else {
        return false;
    }
    return true;
}

// Returns whether the name was known; a name that matches no branch here adds no vertices. Names
// are compared exactly, case included, and `fill` matters to "cooldown_cover" alone.
bool AppendIcon(std::vector<UiVertex>& out, std::string_view name, const ui::Rect& rect,
                glm::vec4 color, float fill) {
    // Comes before the frame is made, since a swatch gets the whole rect and the name without its
    // seven-letter prefix.
    if (name.starts_with("swatch-")) return AppendSwatchInk(out, name.substr(7), rect, color);
    const glm::vec2 size = rect.Size();
    // Half the shorter side, so pictures keep their proportions in a rect of any shape: 120 by 40
    // gives a radius of 20, centred.
    const Frame f{rect.Center(), std::min(size.x, size.y) * 0.5f};
    if (name == "AttackButton") {
        RoundButton(out, f, color);
        Sword(out, f, color);
    } else if (name == "Skill1" || name == "Skill2" || name == "Skill3") {
        // The skills share one button face; the glyph must follow it to lie on top.
        RoundButton(out, f, color);
        if (name == "Skill1") Whirlwind(out, f, color);
        if (name == "Skill2") Burst(out, f, color);
        if (name == "Skill3") Crescent(out, f, color);
    } else if (name == "attack_ring") {
        AppendRing(out, f.centre, f.radius * 0.9f, f.radius, color, 64);
    } else if (name == "goal") {
        // A bold ring with a dark edge: it reads over any marker and on the radar's rim.
        AppendRing(out, f.centre, f.radius * 0.62f, f.radius, {0.f, 0.f, 0.f, 0.6f * color.a}, 32);
        // Narrower than the dark ring on both sides, which leaves an edge of 0.08 inside and
        // outside.
        AppendRing(out, f.centre, f.radius * 0.7f, f.radius * 0.92f, color, 32);
    } else if (name == "cooldown_cover") {
        AppendCooldownWipe(out, f.centre, f.radius, fill, color);
    } else if (name == "radar") {
        Radar(out, f, color);
    } else if (name == "blip") {
        AppendDisc(out, f.centre, f.radius, color, 12);
    } else if (name == "Coins") {
        Coin(out, f, color);
    } else if (name == "Stones") {
        Stone(out, f, color);
    } else if (name == "Key") {
        Key(out, f, color);
    } else if (name == "hurt") {
        // Like the pill below, this follows the rect itself and not the round frame, so it
        // stretches with it.
        HurtVignette(out, rect, color);
    } else if (name == "pill") {
        // Half the shorter side is the largest radius a corner can have, so the short ends become
        // half circles.
        AppendRoundedRect(out, rect, std::min(size.x, size.y) * 0.5f, color);
    } else if (name == "lock") {
        Lock(out, f, color);
    } else if (name == "potion") {
        Potion(out, f, color);
    } else if (name.starts_with("icon-")) {
        return AppendGlyph(out, name, f, color);
    } else if (name == "ad-mountain") {
        Mountain(out, f, color);
    } else if (name == "ad-rocket") {
        Rocket(out, f, color);
    } else if (name == "ad-gem") {
        Gem(out, f, color);
    } else if (name == "ad-teacup") {
        Teacup(out, f, color);
    } else if (name == "ad-koi") {
        Koi(out, f, color);
    } else if (name == "ad-planet") {
        Planet(out, f, color);
    } else {
        return false;
    }
    return true;
}

}  // namespace app
