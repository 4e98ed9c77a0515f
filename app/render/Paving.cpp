#include "app/render/Paving.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <numbers>

#include "app/render/Grade.h"

namespace app {
namespace {

constexpr float kTau = 2.f * std::numbers::pi_v<float>;
const glm::vec3 kMoss{0.36f, 0.47f, 0.30f};
const glm::vec3 kFlagstone{0.55f, 0.52f, 0.47f};
const glm::vec3 kJoint{0.27f, 0.28f, 0.21f};
const glm::vec3 kEarth{0.44f, 0.37f, 0.29f};
const glm::vec3 kGrass{0.40f, 0.47f, 0.30f};
const glm::vec3 kSand{0.56f, 0.51f, 0.43f};
const glm::vec3 kStone{0.5f, 0.49f, 0.46f};

float Hash(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffffu) / float(0x1000000);
}

// Smooth value noise in 0..1 over a lattice of `cells` that wraps, so the picture tiles:
// `p` is in lattice cells.
float Noise(glm::vec2 p, glm::ivec2 cells, int seed) {
    const glm::vec2 i = glm::floor(p), f = p - i;
    const glm::vec2 u = f * f * (3.f - 2.f * f);
    auto at = [&](int dx, int dy) {
        const int x = ((int(i.x) + dx) % cells.x + cells.x) % cells.x;
        const int y = ((int(i.y) + dy) % cells.y + cells.y) % cells.y;
        return Hash(x, y, seed);
    };
    return glm::mix(glm::mix(at(0, 0), at(1, 0), u.x), glm::mix(at(0, 1), at(1, 1), u.x), u.y);
}

// Two octaves: features of `cells` across the picture, and half as big.
float Patches(glm::vec2 fraction, glm::ivec2 cells, int seed) {
    return 0.65f * Noise(fraction * glm::vec2(cells), cells, seed) +
           0.35f * Noise(fraction * glm::vec2(cells * 2), cells * 2, seed + 1);
}

// Metres in, colour out, over a picture `metres` big: `paint` is called once per texel.
PavingPicture Paint(glm::ivec2 size, glm::vec2 metres, glm::vec4 uvScale,
                    const std::function<glm::vec3(glm::vec2 at, glm::vec2 fraction)>& paint) {
    PavingPicture picture{size.x, size.y, {}, uvScale};
    std::vector<glm::vec3> colours(size_t(size.x) * size_t(size.y));
    glm::vec3 sum{0.f};
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const glm::vec2 fraction = (glm::vec2(x, y) + 0.5f) / glm::vec2(size);
            const glm::vec3 c = paint(fraction * metres, fraction);
            colours[size_t(y) * size_t(size.x) + size_t(x)] = c;
            sum += c;
        }
    const glm::vec3 mean = sum / float(colours.size());
    picture.rgba.reserve(colours.size() * 4);
    for (const glm::vec3& c : colours) {
        const glm::vec3 relative = glm::clamp(c / mean * 0.5f, 0.f, 1.f);
        for (int k = 0; k < 3; ++k)
            picture.rgba.push_back(uint8_t(std::lround(relative[k] * 255.f)));
        picture.rgba.push_back(255);
    }
    return picture;
}

// Rows of two-metre slabs in a running bond, each its own tone, with moss in the joints and
// over a few of them. Eight metres a tile.
PavingPicture Flagstones() {
    constexpr float kTile = 8.f, kSlab = 2.f;
    return Paint({512, 512}, {kTile, kTile}, {0.f, 0.f, 1.f / kTile, 1.f / kTile},
                 [](glm::vec2 m, glm::vec2 f) {
                     const int row = int(m.y / kSlab);
                     const float x = m.x + (row % 2 ? kSlab * 0.5f : 0.f);
                     const int column = int(x / kSlab) % int(kTile / kSlab);
                     const glm::vec2 in{std::fmod(x, kSlab), std::fmod(m.y, kSlab)};
                     const float edge = std::min({in.x, kSlab - in.x, in.y, kSlab - in.y});
                     const float tone = 0.9f + 0.2f * Hash(column, row, 1);
                     const float warm = Hash(column, row, 2) - 0.5f;
                     glm::vec3 stone =
                         kFlagstone * tone * glm::vec3(1.f + 0.05f * warm, 1.f, 1.f - 0.05f * warm);
                     stone *= 0.92f + 0.16f * Patches(f, {32, 32}, 3);
                     // A worn lip: the slab's edge catches a little less light.
                     stone *= 0.9f + 0.1f * std::min(edge / 0.08f, 1.f);
                     const float moss =
                         std::clamp((Patches(f, {4, 4}, 5) - 0.52f) * 4.f, 0.f, 1.f) * 0.8f +
                         std::clamp((0.22f - edge) / 0.22f, 0.f, 1.f) * 0.6f *
                             Patches(f, {16, 16}, 7);
                     glm::vec3 c = glm::mix(stone, kMoss * (0.85f + 0.3f * Patches(f, {64, 64}, 9)),
                                            std::min(moss, 1.f));
                     if (edge < 0.03f) c = kJoint;
                     return c;
                 });
}

// A worn earth path winding down the middle of a ground forty metres wide, pebbles in it,
// between grass verges of lighter and darker patches; ten metres a tile along it.
PavingPicture Path() {
    constexpr float kWidth = 40.f, kAlong = 10.f;
    return Paint(
        {1024, 256}, {kWidth, kAlong}, {1.f, 0.f, 0.f, 1.f / kAlong}, [](glm::vec2 m, glm::vec2 f) {
            const float across = m.x - kWidth * 0.5f;
            const float wave = f.y * kTau;
            const float centre = 1.1f * std::sin(wave) + 0.4f * std::sin(2.f * wave + 1.f);
            const float ragged = 0.5f * (Patches(f, {64, 16}, 11) - 0.5f);
            const float out = std::abs(across - centre) - 2.4f + ragged;  // < 0 on the path
            glm::vec3 grass = kGrass * (0.8f + 0.4f * Patches(f, {16, 4}, 13));
            grass *= 0.9f + 0.2f * Noise(m * 7.f, glm::ivec2(glm::vec2(kWidth, kAlong) * 7.f), 15);
            glm::vec3 earth = kEarth * (0.88f + 0.24f * Patches(f, {64, 16}, 17));
            // Pebbles, a few centimetres each, lighter than the earth.
            const glm::ivec2 cell(m * 8.f);
            const glm::vec2 in = m * 8.f - glm::vec2(cell);
            if (Hash(cell.x, cell.y, 19) > 0.95f &&
                glm::length(in - 0.5f) < 0.25f + 0.15f * Hash(cell.x, cell.y, 20))
                earth = kStone * (0.8f + 0.15f * Hash(cell.x, cell.y, 21));
            // Trampled at the edge: the grass thins into the earth over half a metre.
            const float onPath = std::clamp(0.5f - out / 0.5f, 0.f, 1.f);
            return glm::mix(grass, earth, onPath);
        });
}

// Sand raked in waving lines over damper and drier patches; six metres a tile.
PavingPicture Sand() {
    constexpr float kTile = 6.f;
    return Paint(
        {512, 512}, {kTile, kTile}, {0.f, 0.f, 1.f / kTile, 1.f / kTile},
        [](glm::vec2, glm::vec2 f) {
            // A rake's rows half a metre apart, faint: finer or stronger ones shimmer far
            // off, where a pixel spans a line or two.
            const float rake = std::sin(kTau * (12.f * f.y + 0.8f * std::sin(kTau * f.x)));
            glm::vec3 c = kSand * (0.965f + 0.035f * rake) * (0.8f + 0.4f * Patches(f, {3, 3}, 23));
            c *= 0.95f + 0.1f * Patches(f, {48, 48}, 25);
            return c;
        });
}

}  // namespace

std::vector<uint8_t> GradedTexels(const PavingPicture& picture, const engine::ColorGrade& grade,
                                  glm::vec3 base) {
    const glm::mat3 m = GradeMatrix(grade);
    const glm::vec3 plain = glm::max(m * base, glm::vec3(1e-4f));
    std::vector<uint8_t> texels(picture.rgba.size());
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        const glm::vec3 relative =
            glm::vec3(picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]) / 255.f;
        const glm::vec3 graded = glm::clamp(m * (relative * base) / plain, 0.f, 1.f);
        for (size_t k = 0; k < 3; ++k) texels[i + k] = uint8_t(std::lround(graded[int(k)] * 255.f));
        texels[i + 3] = picture.rgba[i + 3];
    }
    return texels;
}

PavingPicture MakePaving(engine::Paving paving) {
    switch (paving) {
        case engine::Paving::Path:
            return Path();
        case engine::Paving::Sand:
            return Sand();
        case engine::Paving::Flagstones:
            break;
    }
    return Flagstones();
}

}  // namespace app
