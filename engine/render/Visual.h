#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// The generated shapes a scene can be drawn with.
enum class Primitive { Box, Sphere, Capsule, Cylinder, Plane, Limb, Coin, Ring, Bottle, Rock };

// What a Plane is paved with: flagstones with moss in their joints, a worn earth path down its
// length between grass verges, or raked sand.
enum class Paving { Flagstones, Path, Sand };

// A flash's fade: lit up at once, fading out over its seconds of game time.
struct FlashFade {
    double at = 0.0;
    float seconds = 0.f;
    void Start(double now, float seconds);
    // 1 as it flashes, down to 0 when it has faded.
    float Amount(double gameTime) const;
};

// What a scene author attaches to make an object visible: a primitive shape placed at the
// object (scaled by its world scale too), `offset` from its origin in its own axes.
//
// Shape extents in object units: Box, Sphere and Cylinder fill `size` (Sphere: an ellipsoid
// unless all three agree); Capsule: `size.x` / `size.z` wide, `size.y` tall overall, its caps
// round while x and z agree; Plane: `size.x` × `size.z` facing +y (size.y ignored); Limb: a
// body part rounded at both ends, `size.y` long, `size.x` / `size.z` wide at the top and
// narrowing (or widening) towards the bottom by `taper`. Coin: a disc `size.y` thick with a
// raised rim and a hole through its middle; Ring: a round band lying flat (a key's bow, a
// door's pull), `size.y` thick; Bottle: a round-bellied flask with a neck, standing on its
// foot; Rock: a lump with broken faces. All fill `size`.
class Visual : public Component {
  public:
    Primitive primitive = Primitive::Box;
    glm::vec3 size{1.f};
    glm::vec3 offset{0.f};
    glm::vec4 color{0.8f, 0.8f, 0.8f, 1.f};
    bool castShadow = true;
    // An ink outline round its silhouette: what moves and matters (characters) has one.
    bool outline = false;
    // Plane: its paving, its colour the mean the pattern varies round.
    Paving paving = Paving::Flagstones;
    // Limb: its width at the bottom over its width at the top (a forearm narrowing to the
    // wrist is below 1).
    float taper = 1.f;
    // When set and textured, the material's main texture paints the shape instead of `color`:
    // its main colour, or its accent for trims.
    MaterialPtr material;
    bool accent = false;

    ENGINE_CLASS_INFO();

    // The colour to draw with.
    glm::vec4 SurfaceColor() const;
    // The main texture's pattern over that colour, and its ink (trims are plain).
    Pattern SurfacePattern() const;
    glm::vec4 SurfaceInk() const;

    // Lights the shape up at once, fading out over `seconds` of game time (a blow landing):
    // it holds still while the game is paused.
    void Flash(float seconds);
    // How lit up it is at `gameTime`: 1 as it flashes, down to 0 when it has faded.
    float FlashAmount(double gameTime) const;

    void OnActivate() override;
    void OnDeactivate() override;

  private:
    friend struct RosterSlot;
    uint32_t rosterSlot_ = UINT32_MAX;
    FlashFade flash_;
};

// Flashes every visual and rig of `body` and what hangs under it: a struck character lights
// up whole.
void FlashBody(SceneObject& body, float seconds);

}  // namespace engine
