#include "content/scenes/CharacterBody.h"

#include <cassert>

#include "content/scenes/GamePlayParts.h"
#include "content/scenes/PickupLooks.h"
#include "content/scenes/PoseTable.h"
#include "engine/anim/Animator.h"
#include "engine/render/Rig.h"
#include "engine/render/Visual.h"

namespace content {
namespace {

using engine::Primitive;
using engine::RigPart;
using engine::SceneObject;

// Where a part hangs: on a bone, or on a fixed frame off it (a horn, the thumb).
struct On {
    uint8_t bone;
    glm::vec3 at{0.f};
    glm::quat turn{1.f, 0.f, 0.f, 0.f};
    On(uint8_t b) : bone(b) {}  // NOLINT: a bone is a frame at its origin
    On(uint8_t b, glm::vec3 where, glm::quat how) : bone(b), at(where), turn(how) {}
};

struct Builder {
    const BodyStyle& style;
    float s;  // metres per unit of a 1.8 m body
    float b;  // breadth
    engine::RigBody& body;

    RigPart& Part(On on, Primitive shape, glm::vec3 size, glm::vec4 color, glm::vec3 offset,
                  float taper = 1.f) {
        RigPart& p = body.parts.emplace_back();
        p.primitive = shape;
        p.bone = on.bone;
        p.size = size * s;
        p.color = color;
        p.offset = on.at + on.turn * (offset * s);
        p.turn = on.turn;
        p.taper = taper;
        return p;
    }
    RigPart& Cloth(On on, Primitive shape, glm::vec3 size, glm::vec3 offset, float taper = 1.f) {
        RigPart& p = Part(on, shape, size, style.cloth, offset, taper);
        p.painted = true;
        return p;
    }
    RigPart& Trim(On on, Primitive shape, glm::vec3 size, glm::vec3 offset, float taper = 1.f) {
        RigPart& p = Part(on, shape, size, style.trim, offset, taper);
        p.painted = true;
        p.accent = true;
        return p;
    }
    // A small part within the limbs' outline and shadow (a joint, a thumb): it adds to
    // neither, so it costs no hull and no shadow of its own.
    static void Inner(RigPart& p) {
        p.castShadow = false;
        p.outline = false;
    }
    // Each bone at its place in the rig's order, which lists parents first.
    uint8_t Bone(int parent, const char* name, glm::vec3 at) {
        const int i = body.Find(name);
        assert(i >= 0 && "a bone the rig's order lists");
        engine::RigBody::Bone& bone = body.bones[size_t(i)];
        bone.parent = parent;
        bone.position = at * s;
        return uint8_t(i);
    }
    // A frame off `bone` at `at` (units of the body), turned by `degrees` as a scene author
    // turns an object.
    On Frame(uint8_t bone, glm::vec3 at, glm::vec3 degrees) const {
        return {bone, at * s, SceneObject::FromEuler(degrees.x, degrees.y, degrees.z)};
    }

    void Head(uint8_t head) {
        Part(head, Primitive::Sphere, {0.2f, 0.24f, 0.22f}, style.skin, {0.f, 0.12f, 0.01f});
        const glm::vec4 dark{0.08f, 0.07f, 0.07f, 1.f};
        for (float side : {-1.f, 1.f})  // eyes, so the face reads as one
            Part(head, Primitive::Sphere, glm::vec3(0.035f), dark, {0.045f * side, 0.14f, 0.1f});
        using H = BodyStyle::Head;
        if (style.head == H::Band || style.head == H::Topknot || style.head == H::Cap)
            Part(head, Primitive::Sphere, {0.215f, 0.2f, 0.23f}, {0.1f, 0.08f, 0.07f, 1.f},
                 {0.f, 0.17f, -0.02f});
        switch (style.head) {
            case H::Hood:
                Cloth(head, Primitive::Sphere, {0.25f, 0.28f, 0.27f}, {0.f, 0.14f, -0.03f});
                Trim(head, Primitive::Box, {0.2f, 0.07f, 0.05f}, {0.f, 0.06f, 0.105f});
                break;
            case H::Band:
                Trim(head, Primitive::Cylinder, {0.215f, 0.045f, 0.23f}, {0.f, 0.17f, 0.f});
                Trim(head, Primitive::Box, {0.03f, 0.16f, 0.02f}, {0.03f, 0.1f, -0.12f});
                break;
            case H::StrawHat:
                // A limb widens by its taper towards the bottom: a 0.18 crown makes a 0.72 brim.
                Trim(head, Primitive::Limb, {0.18f, 0.12f, 0.18f}, {0.f, 0.27f, 0.f}, 4.f);
                break;
            case H::Topknot:
                Part(head, Primitive::Sphere, {0.22f, 0.16f, 0.23f}, {0.1f, 0.08f, 0.07f, 1.f},
                     {0.f, 0.2f, -0.02f});
                Trim(head, Primitive::Sphere, glm::vec3(0.09f), {0.f, 0.28f, -0.06f});
                break;
            case H::Helmet:
                Trim(head, Primitive::Sphere, {0.25f, 0.2f, 0.26f}, {0.f, 0.19f, 0.f});
                Trim(head, Primitive::Box, {0.025f, 0.14f, 0.22f}, {0.f, 0.3f, 0.f});
                Part(head, Primitive::Limb, {0.3f, 0.05f, 0.3f}, style.metal, {0.f, 0.13f, 0.f},
                     1.2f);
                break;
            case H::Horns:
                Cloth(head, Primitive::Sphere, {0.24f, 0.22f, 0.25f}, {0.f, 0.17f, -0.01f});
                for (float side : {-1.f, 1.f})
                    Trim(Frame(head, {0.09f * side, 0.26f, 0.f}, {0.f, 0.f, -30.f * side}),
                         Primitive::Limb, {0.06f, 0.18f, 0.06f}, {0.f, 0.08f, 0.f}, 1.8f);
                break;
            case H::Flower:
                Cloth(head, Primitive::Sphere, {0.23f, 0.2f, 0.25f}, {0.f, 0.18f, -0.02f});
                Trim(head, Primitive::Sphere, glm::vec3(0.08f), {0.09f, 0.25f, 0.04f});
                Trim(head, Primitive::Sphere, glm::vec3(0.06f), {0.04f, 0.28f, 0.06f});
                break;
            case H::Cap:
                Trim(head, Primitive::Limb, {0.24f, 0.1f, 0.26f}, {0.f, 0.22f, 0.f}, 1.1f);
                Trim(head, Primitive::Box, {0.2f, 0.02f, 0.1f}, {0.f, 0.19f, 0.13f});
                break;
            case H::WideHat:  // a traveller's cone, wider than his shoulders
                Trim(head, Primitive::Limb, {0.25f, 0.2f, 0.25f}, {0.f, 0.3f, 0.f}, 4.f);
                Part(head, Primitive::Sphere, glm::vec3(0.06f), style.cloth, {0.f, 0.41f, 0.f});
                break;
        }
    }

    // Returns the hand.
    uint8_t Arm(uint8_t spine, float side, const char* arm, const char* forearm, const char* hand) {
        const uint8_t upper = Bone(spine, arm, {0.25f * b * side, 0.43f, 0.f});
        Part(upper, Primitive::Sphere, glm::vec3(0.16f * b), style.cloth, {0.f, -0.01f, 0.f})
            .painted = true;
        Cloth(upper, Primitive::Limb, {0.15f * b, 0.32f, 0.15f * b}, {0.f, -0.15f, 0.f}, 0.78f);
        if (style.armour)
            Part(upper, Primitive::Box, {0.22f * b, 0.08f, 0.22f * b}, style.metal,
                 {0.02f * side, 0.01f, 0.f});
        const uint8_t lower = Bone(upper, forearm, {0.f, -0.3f, 0.f});
        // The elbow: a bend shows a joint, not two tubes meeting.
        Inner(Cloth(lower, Primitive::Sphere, glm::vec3(0.12f * b), {0.f, 0.f, 0.f}));
        Cloth(lower, Primitive::Limb, {0.12f * b, 0.28f, 0.12f * b}, {0.f, -0.135f, 0.f}, 0.72f);
        Trim(lower, Primitive::Limb, {0.105f * b, 0.1f, 0.105f * b}, {0.f, -0.21f, 0.f}, 0.9f);
        const uint8_t h = Bone(lower, hand, {0.f, -0.27f, 0.f});
        Hand(h, side);
        return h;
    }

    // A flat palm closing into the fingers, the thumb apart from them in front.
    void Hand(uint8_t hand, float side) {
        Part(hand, Primitive::Limb, {0.09f, 0.13f, 0.055f}, style.skin, {0.f, -0.055f, 0.f}, 0.9f);
        const On thumb = Frame(hand, {-0.025f * side, -0.02f, 0.03f}, {-40.f, 0.f, 15.f * side});
        // A few centimetres across at most: a box's outline is all a limb's would show.
        Inner(Part(thumb, Primitive::Box, {0.03f, 0.07f, 0.032f}, style.skin, {0.f, -0.035f, 0.f}));
    }

    void Leg(uint8_t hips, float side, const char* thigh, const char* shin, const char* foot) {
        const uint8_t upper = Bone(hips, thigh, {0.11f * b * side, -0.04f, 0.f});
        Cloth(upper, Primitive::Limb, {0.2f * b, 0.48f, 0.21f * b}, {0.f, -0.22f, 0.f}, 0.7f);
        const uint8_t lower = Bone(upper, shin, {0.f, -0.46f, 0.f});
        Inner(Trim(lower, Primitive::Sphere, {0.15f * b, 0.14f, 0.16f * b},
                   {0.f, 0.f, 0.01f}));  // knee
        Trim(lower, Primitive::Limb, {0.145f * b, 0.45f, 0.15f * b}, {0.f, -0.21f, 0.f}, 0.62f);
        const uint8_t f = Bone(lower, foot, {0.f, -0.44f, 0.f});
        Part(f, Primitive::Box, {0.11f, 0.07f, 0.25f}, {0.12f, 0.1f, 0.09f, 1.f},
             {0.f, -0.03f, 0.05f});
    }

    // The grip, the blade up along it: the weapon bone, at rest in the hand either way.
    void Weapon(uint8_t hand) {
        const uint8_t grip = Bone(hand, "weapon", {0.f, -0.06f, 0.02f});
        body.bones[grip].rotation = SceneObject::FromEuler(90.f, 0.f, 0.f);
        if (style.weapon == BodyStyle::Weapon::None) return;
        const bool heavy = style.weapon == BodyStyle::Weapon::Heavy;
        const float length = heavy ? 1.25f : 0.95f;
        const float width = heavy ? 0.09f : 0.05f;
        Part(grip, Primitive::Box, {width, length, 0.02f}, style.blade,
             {0.f, 0.12f + length * 0.5f, 0.f});
        Part(grip, Primitive::Box, {heavy ? 0.26f : 0.14f, 0.025f, 0.06f}, style.metal,
             {0.f, 0.11f, 0.f});
        Part(grip, Primitive::Limb, {0.04f, 0.22f, 0.04f}, style.trim, {0.f, 0.f, 0.f}).painted =
            true;
    }
};

}  // namespace

BodyBuild MakeBody(const BodyStyle& style) {
    auto rig = std::make_shared<engine::RigBody>();
    rig->bones.resize(kBones.size());
    for (size_t i = 0; i < kBones.size(); ++i) rig->bones[i].name = kBones[i];
    Builder k{style, style.height / 1.8f, style.build, *rig};

    const uint8_t hips = k.Bone(-1, "hips", {0.f, 0.98f, 0.f});
    k.Cloth(hips, Primitive::Limb, {0.4f * k.b, 0.24f, 0.28f * k.b}, {0.f, -0.02f, 0.f}, 0.9f);
    const uint8_t spine = k.Bone(hips, "spine", {0.f, 0.08f, 0.f});
    k.Cloth(spine, Primitive::Limb, {0.5f * k.b, 0.52f, 0.32f * k.b}, {0.f, 0.24f, 0.f}, 0.74f);
    k.Trim(spine, Primitive::Limb, {0.4f * k.b, 0.09f, 0.3f * k.b}, {0.f, 0.03f, 0.f});  // sash
    if (style.armour) {
        k.Part(spine, Primitive::Box, {0.42f * k.b, 0.26f, 0.06f}, style.metal,
               {0.f, 0.3f, 0.15f * k.b});
        k.Part(spine, Primitive::Box, {0.38f * k.b, 0.12f, 0.05f}, style.metal,
               {0.f, 0.12f, 0.14f * k.b});
    }
    if (style.scarf) {
        k.Trim(spine, Primitive::Limb, {0.19f, 0.07f, 0.19f}, {0.f, 0.5f, 0.f}, 1.15f);
        k.Trim(spine, Primitive::Box, {0.08f, 0.36f, 0.02f}, {0.06f, 0.32f, -0.17f * k.b});
    }
    if (style.robe) {
        // Hung from the hips, so it sways with them and not with the legs.
        k.Cloth(hips, Primitive::Limb, {0.44f * k.b, 0.82f, 0.34f * k.b}, {0.f, -0.42f, 0.f},
                1.45f);
        k.Trim(hips, Primitive::Limb, {0.62f * k.b, 0.08f, 0.48f * k.b}, {0.f, -0.8f, 0.f});
    }
    if (style.pack) {
        const glm::vec4 wood{0.33f, 0.22f, 0.13f, 1.f};
        k.Part(spine, Primitive::Box, {0.44f * k.b, 0.44f, 0.24f}, wood,
               {0.f, 0.22f, -0.16f * k.b - 0.13f});
        k.Part(k.Frame(spine, {0.f, 0.5f, -0.16f * k.b - 0.13f}, {0.f, 0.f, 90.f}),
               Primitive::Cylinder, {0.14f, 0.52f * k.b, 0.14f}, {0.36f, 0.42f, 0.52f, 1.f},
               {0.f, 0.f, 0.f});          // the bedroll
        for (float side : {-1.f, 1.f}) {  // straps over the shoulders
            k.Part(spine, Primitive::Box, {0.05f, 0.46f, 0.03f}, {0.23f, 0.15f, 0.09f, 1.f},
                   {0.13f * k.b * side, 0.3f, 0.17f * k.b});
            // What he sells, tied to the back of the pack: health red on his left, power blue.
            const glm::vec3 at = glm::vec3(0.11f * k.b * side, 0.02f, -0.16f * k.b - 0.3f) * k.s;
            for (RigPart part : PotionParts(
                     side < 0 ? glm::vec3(0.8f, 0.1f, 0.12f) : glm::vec3(0.15f, 0.35f, 0.9f),
                     0.2f * k.s)) {
                part.bone = spine;
                part.offset += at;
                rig->parts.push_back(part);
            }
        }
    }
    const uint8_t head = k.Bone(spine, "head", {0.f, 0.52f, 0.f});
    k.Head(head);

    k.Arm(spine, -1.f, "armL", "forearmL", "handL");
    const uint8_t handR = k.Arm(spine, 1.f, "armR", "forearmR", "handR");
    k.Leg(hips, -1.f, "thighL", "shinL", "footL");
    k.Leg(hips, 1.f, "thighR", "shinR", "footR");
    k.Weapon(handR);
    return {std::move(rig), k.s, style.weapon != BodyStyle::Weapon::None};
}

Body WearBody(SceneObject& root, const BodyBuild& build,
              std::shared_ptr<const engine::PoseSet> poses, engine::MaterialPtr material,
              bool bladeObject) {
    // The walk and run cycles are made for a 1.8 m body at scale 1: its size sets their pace.
    if (auto* animator = root.Get<engine::Animator>())
        animator->bodyScale = build.scale * root.localScale.y;

    auto& rig = root.Add<engine::Rig>();
    rig.body = build.rig;
    rig.poses = std::move(poses);
    rig.material = std::move(material);
    Body body;
    if (bladeObject && build.armed) {
        const int weapon = build.rig->Find("weapon");
        std::vector<engine::BonePlacement> rest;
        rig.BonePlacements(rest);
        SceneObject& grip = root.AddChild("Sword");
        grip.localPosition = rest[size_t(weapon)].position;
        grip.localRotation = rest[size_t(weapon)].rotation;
        rig.carried.push_back({weapon, engine::Ref<SceneObject>(&grip)});
        body.blade = &grip;
    }
    return body;
}

Body BuildBody(SceneObject& root, const BodyStyle& style,
               std::shared_ptr<const engine::PoseSet> poses) {
    return WearBody(root, MakeBody(style), std::move(poses), style.material, true);
}

}  // namespace content
