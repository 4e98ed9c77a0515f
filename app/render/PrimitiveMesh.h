#pragma once
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/Visual.h"

namespace app {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// An indexed triangle list (counter-clockwise seen from outside; none degenerate, since the
// software rasteriser pays for every triangle it is handed).
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// Unit shapes, centred on the origin: a 1×1×1 box, a sphere and a cylinder of diameter 1
// and height 1, a 1×1 plane facing +y.
MeshData MakeBox();
MeshData MakeSphere(int slices = 24, int stacks = 16);
MeshData MakeCylinder(int slices = 24);
MeshData MakePlane();
// A capsule of diameter 1 and overall height `height` (at least 1: below that it is a sphere).
MeshData MakeCapsule(float height, int slices = 24, int capStacks = 8);

// A limb of length 1 and top diameter 1, its bottom `taper` times as wide, rounded at both ends
// (each end in `capSteps` rings).
MeshData MakeLimb(float taper, int slices = 16, int capSteps = 3);

// A coin of diameter 1 and thickness 1: a raised rim round a thinner face, a hole through the
// middle.
MeshData MakeCoin(int slices = 20);
// A round band lying flat round +y, 1 across and 1 thick, its band a fifth of its width.
MeshData MakeRing(int slices = 16, int bandSteps = 8);
// A flask 1 across its belly and 1 tall: a round belly, a shoulder, a neck with a lip.
MeshData MakeBottle(int slices = 12);
// A lump of stone with flat broken faces, filling the unit box; `detail` 0 is a few large
// faces, each step four times as many.
MeshData MakeRock(int detail = 1);

// The mesh a visual's primitive is drawn with, and the scale that brings it to the visual's
// size. Capsules depend on their proportions: `capsuleHeight` is the height for MakeCapsule
// (rounded so that nearly equal capsules share one mesh).
struct PrimitiveFit {
    float capsuleHeight = 1.f;
    glm::vec3 scale{1.f};
};
PrimitiveFit FitPrimitive(engine::Primitive primitive, glm::vec3 size);

// Turns mesh normals into world normals (unnormalised) for a model matrix: the inverse
// transpose, but still defined when the model is flattened along an axis (a plane sized 0
// high, an object scaled to 0), where the inverse does not exist.
glm::mat3 NormalMatrix(const glm::mat4& model);

}  // namespace app
