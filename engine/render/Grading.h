#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class Runtime;

// How a place's picture is coloured: each shaded colour c becomes
// gain * mix(grey(c), c, saturation) + lift, so a place can have its own light (a warm gain),
// its own mood (less saturation) and its own shade (a lift tints what is dark most).
struct ColorGrade {
    glm::vec3 gain{1.f};
    float saturation = 1.f;
    glm::vec3 lift{0.f};
};

// A place's grade, on all of the world drawn while it is live (the UI is not graded). A scene
// carries one; the camera may come from another (it lives across loads).
class Grading : public Component {
  public:
    ColorGrade grade;

    ENGINE_CLASS_INFO();

    // The grade of the place last come live; neutral when none is.
    static ColorGrade Current(const Runtime& runtime);

    void OnActivate() override;
    void OnDeactivate() override;

  private:
    friend struct RosterSlot;
    uint32_t rosterSlot_ = UINT32_MAX;
};

}  // namespace engine
