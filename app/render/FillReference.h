#pragma once
#include <epoxy/gl.h>

#include <glm/vec2.hpp>
#include <string>

#include "app/render/GlProgram.h"

namespace app {

// The yardstick of a frame's cost: one opaque quad over the whole framebuffer with the least
// shader there is. A frame costs so many of these on whatever GPU draws it.
class FillReference {
  public:
    FillReference() = default;
    ~FillReference();
    FillReference(const FillReference&) = delete;
    FillReference& operator=(const FillReference&) = delete;

    bool Init(std::string& error);
    // Draws the quad over `size` pixels of the bound framebuffer.
    void Draw(glm::ivec2 size);
    // Milliseconds of one fill at `size`: the median of `runs`, each `batch` fills drawn and
    // then finished.
    double Time(glm::ivec2 size, int runs, int batch = 1);
    // One fill timed alone, as the first start times the machine: a few to ready the driver's
    // code, then the median of fifteen, each eight fills to a finish.
    double TimeAlone(glm::ivec2 size);

  private:
    GlProgram program_;
    GLuint vao_ = 0;
};

}  // namespace app
