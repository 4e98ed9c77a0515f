#include "app/render/FillReference.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace app {
namespace {

const char* kVertex = R"(#version 330 core
void main() {
    vec2 p = vec2(gl_VertexID & 1, (gl_VertexID >> 1) & 1) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(0.5, 0.5, 0.5, 1.0); }
)";

}  // namespace

FillReference::~FillReference() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool FillReference::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    return true;
}

void FillReference::Draw(glm::ivec2 size) {
    DrawOverWindow(program_, vao_, size, GL_TRIANGLE_STRIP, 4);
}

double FillReference::Time(glm::ivec2 size, int runs, int batch) {
    using Clock = std::chrono::steady_clock;
    batch = std::max(batch, 1);
    std::vector<double> ms;
    glFinish();
    for (int i = 0; i < std::max(runs, 1); ++i) {
        const auto start = Clock::now();
        for (int k = 0; k < batch; ++k) Draw(size);
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count() /
                     batch);
    }
    std::nth_element(ms.begin(), ms.begin() + std::ptrdiff_t(ms.size() / 2), ms.end());
    return ms[ms.size() / 2];
}

double FillReference::TimeAlone(glm::ivec2 size) {
    // Eight fills to a finish: a rasteriser spread over many threads pays for waking them
    // and waiting on them once per finish, which a lone fill would count whole and a frame of
    // many draws spreads thin (on fifteen threads a lone fill took 2.6 times as long).
    Time(size, 3, 8);
    return Time(size, 15, 8);
}

}  // namespace app
