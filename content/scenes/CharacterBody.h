#pragma once
#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/PoseSet.h"
#include "engine/render/Rig.h"

namespace content {

// How a body built on the rig looks: its size and build, its colours, what it wears on its
// head and over its body, and what it fights with.
struct BodyStyle {
    enum class Head { Hood, Band, StrawHat, Topknot, Helmet, Horns, Flower, Cap, WideHat };
    enum class Weapon { Katana, Heavy, None };

    float height = 1.8f;  // to the top of the head
    float build = 1.f;    // breadth: below 1 slight, above 1 broad
    glm::vec4 cloth{0.2f, 0.2f, 0.24f, 1.f};
    glm::vec4 trim{0.75f, 0.12f, 0.1f, 1.f};
    glm::vec4 skin{0.93f, 0.78f, 0.64f, 1.f};
    glm::vec4 blade{0.85f, 0.87f, 0.9f, 1.f};
    glm::vec4 metal{0.45f, 0.45f, 0.5f, 1.f};
    // When set, its main texture paints the cloth and its accent the trims (a worn skin).
    engine::MaterialPtr material;
    Head head = Head::Hood;
    Weapon weapon = Weapon::Katana;
    bool armour = false;  // shoulder and chest plates
    bool scarf = true;    // a scarf whose tail hangs down the back
    bool robe = false;    // a long robe from the waist to the ankles, over the legs
    bool pack = false;    // a pack on the back with a bedroll strapped on top
};

// A style's bones and parts, made once and worn by every body of that style.
struct BodyBuild {
    std::shared_ptr<const engine::RigBody> rig;
    float scale = 1.f;  // metres per unit of a 1.8 m body
    bool armed = true;
};
BodyBuild MakeBody(const BodyStyle& style);

// The built body: the blade (for the trail and the sword's tag) or null without a weapon, or
// when it was not asked for as an object.
struct Body {
    engine::SceneObject* blade = nullptr;
};

// A Rig on `root` wearing `build`, painted by `material` and posed from `poses` (the root's
// animator drives it; without one it stands idle); its bones are in the rig's order (see
// PoseTable.h). With `bladeObject`, the blade is also an object under the root (named
// "Sword"), carried where the rig poses it. The root's animator and scale are set before: the
// animator learns the body's size from them.
Body WearBody(engine::SceneObject& root, const BodyBuild& build,
              std::shared_ptr<const engine::PoseSet> poses, engine::MaterialPtr material,
              bool bladeObject);
// MakeBody and WearBody in one, the blade an object.
Body BuildBody(engine::SceneObject& root, const BodyStyle& style,
               std::shared_ptr<const engine::PoseSet> poses);

}  // namespace content
