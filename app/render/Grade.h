#pragma once
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Grading.h"

namespace app {

// A place's grade as one matrix and an offset (what the shaders apply to each colour):
// saturation about the colour's luminance, then the gain channel by channel.
inline glm::mat3 GradeMatrix(const engine::ColorGrade& grade) {
    const glm::vec3 luminance{0.2126f, 0.7152f, 0.0722f};
    glm::mat3 m(0.f);
    for (int from = 0; from < 3; ++from)
        for (int to = 0; to < 3; ++to)
            m[from][to] = grade.gain[to] * ((from == to ? grade.saturation : 0.f) +
                                            (1.f - grade.saturation) * luminance[from]);
    return m;
}

inline glm::vec3 Graded(const engine::ColorGrade& grade, glm::vec3 color) {
    return GradeMatrix(grade) * color + grade.lift;
}

}  // namespace app
