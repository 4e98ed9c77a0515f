#pragma once
#include <glm/geometric.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

// A round minimap in a HUD corner: the hero at the centre, a marker for every radar blip
// within `radius` of him, turned so that up on the radar is where the camera looks. Sits on
// a UI object with a widget (its disc); markers are child images made as needed. A goal, when
// set, is ringed: on its place within the radius, on the rim in its direction beyond it.
class Radar : public engine::Component {
  public:
    float radius = 30.f;                      // world units from the centre to the rim
    float rimPixels = 80.f;                   // the same on screen, in reference pixels
    engine::Ref<engine::SceneObject> camera;  // empty: north (+z) is up
    std::string heroTag = "PlayerNinja";
    engine::Ref<engine::SceneObject> goal;  // empty: no ring

    struct Marker {
        int kind = 0;
        glm::vec2 at{0.f};  // reference pixels from the radar's centre, y up
    };

    ENGINE_CLASS_INFO();

    void OnActivate() override;
    void OnDeactivate() override;

    // Each frame HudFollow runs the radar: begins (false while there is no hero to centre
    // on), marks every blip where it stands, then ends (the goal's ring and the widgets).
    bool BeginMarkers();
    void Mark(int kind, const glm::vec3& at) {
        const glm::vec2 p = OnRadar(at);
        if (!(glm::dot(p, p) > rimPixels * rimPixels)) markers_.push_back({kind, p});
    }
    void EndMarkers();

    // What the radar shows this frame, in blip sign-in order.
    const std::vector<Marker>& Markers() const { return markers_; }
    // Where the goal's ring is this frame, in reference pixels from the centre, y up.
    const std::optional<glm::vec2>& GoalAt() const { return goalAt_; }

    static glm::vec4 KindColor(int kind);

  private:
    // Reference pixels from the centre for a world position, as set by BeginMarkers.
    glm::vec2 OnRadar(const glm::vec3& p) const {
        const glm::vec2 rel{p.x - centre_.x, p.z - centre_.z};
        return glm::vec2{glm::dot(rel, right_), glm::dot(rel, up_)} * scale_;
    }
    ui::Image& MarkerWidget(size_t index);
    void ShowGoal(const ui::Widget* disc);

    engine::Ref<engine::SceneObject> hero_;
    bool centred_ = false;  // a hero was found this frame
    glm::vec3 centre_{0.f};
    glm::vec2 up_{0.f, 1.f};
    glm::vec2 right_{1.f, 0.f};
    float scale_ = 1.f;
    std::vector<Marker> markers_;
    std::vector<engine::Ref<ui::Image>> widgets_;
    std::optional<glm::vec2> goalAt_;
    engine::Ref<ui::Image> goalWidget_;
};
