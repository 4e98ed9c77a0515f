#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace engine {
class NavGeometry;
class SceneObject;
}  // namespace engine

// The dressing that makes an arena a place: trees, lanterns, gates, rocks, bamboo. Built of
// the renderer's primitives, so props of one shape batch into one draw.
namespace content {

enum class PropKind {
    Tree,          // a trunk under layered rounded canopies
    Pine,          // a trunk under stacked cones
    StoneLantern,  // stone steps up to a warm lamp box under a flared roof
    LanternPost,   // a wooden post with a paper lamp on top
    Gate,          // two posts and two cross beams, 5.6 m between the posts' faces
    Rocks,         // a cluster of squashed boulders
    Bamboo,        // a clump of stalks
};

struct Prop {
    PropKind kind;
    glm::vec2 at;  // on the ground (x, z)
    float yawDeg = 0.f;
    float scale = 1.f;
};

// What of a prop stands in the way, in world space: a box standing on the ground. Each gets a
// collider and is cut out of the navigation mesh, so nobody walks through a trunk.
struct PropBlock {
    glm::vec3 center;
    glm::vec3 size;
    float yawDeg;
};
std::vector<PropBlock> Blocks(const Prop& prop);

// The props as children of `parent`, each with its colliders.
void AddProps(engine::SceneObject& parent, std::span<const Prop> props);
void AddPropBlocks(engine::NavGeometry& geometry, std::span<const Prop> props);

// Dressing for the plain obstacles the fights are built around; the caller keeps the box
// collider, these only give it a look (size: the box's, its origin at the box's centre).
void DressAsRocks(engine::SceneObject& block, glm::vec3 size);
void DressAsShrine(engine::SceneObject& block, glm::vec3 size);
void DressAsPillar(engine::SceneObject& block, glm::vec3 size, glm::vec3 stone);
void DressAsCrates(engine::SceneObject& block, glm::vec3 size);
// A tiled coping along a wall's top.
void DressAsWall(engine::SceneObject& block, glm::vec3 size, glm::vec3 stone);

// An iron door: a dark slab (`slab` its size, thin across its x) in a riveted frame, barred by
// straps, a ring to pull on either face. Its origin at the slab's centre.
void DressAsIronDoor(engine::SceneObject& door, glm::vec3 slab);
// A gun turret on a stone plinth: an iron drum, a round head and a barrel along its forward
// axis, `height` from the ground to the barrel (the origin, where its shots leave).
void DressAsTurret(engine::SceneObject& turret, float height);

}  // namespace content
