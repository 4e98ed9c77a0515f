#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/Grading.h"
#include "engine/render/Visual.h"

namespace app {

// A ground's picture, generated (no image files): RGBA texels that tile, each the ground's
// colour there over the picture's mean colour, halved (so 128 is the mean and a shader
// doubles it), and how the plane's coordinates map onto it.
struct PavingPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // uv = fraction of the plane (0..1 from its -x/-z edge) * xy + metres from its centre * zw:
    // a picture laid out across the plane's width uses the fraction, a tiled one the metres.
    glm::vec4 uvScale{0.f};
};

PavingPicture MakePaving(engine::Paving paving);

// The picture as a place's grade shows it on a ground of colour `base`: each texel the graded
// colour of the paving there over the graded plain ground, halved. Times the graded light on
// the plain ground it gives the graded lit paving to within an 8-bit step (the grade mixes
// channels too little for the order to show), so the ground's pixels pay for no grade.
std::vector<uint8_t> GradedTexels(const PavingPicture& picture, const engine::ColorGrade& grade,
                                  glm::vec3 base);

}  // namespace app
