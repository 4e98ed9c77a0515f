#include "content/scenes/CharacterBody.h"

#include "content/scenes/GamePlayParts.h"
#include "content/scenes/PickupLooks.h"
#include "content/scenes/PoseTable.h"
#include "engine/anim/Animator.h"
#include "engine/render/Rig.h"
#include "engine/render/Visual.h"

namespace content {
namespace {

using engine::Primitive;
using engine::SceneObject;
using gameplay::AddVisual;

struct Builder {
    const BodyStyle& style;
    float s;  // metres per unit of a 1.8 m body
    float b;  // breadth

    engine::Visual& Part(SceneObject& bone, Primitive shape, glm::vec3 size, glm::vec4 color,
                         glm::vec3 offset, float taper = 1.f) {
        engine::Visual& v = AddVisual(bone, shape, size * s, color, offset * s);
        v.taper = taper;
        v.outline = true;
        return v;
    }
    engine::Visual& Cloth(SceneObject& bone, Primitive shape, glm::vec3 size, glm::vec3 offset,
                          float taper = 1.f) {
        engine::Visual& v = Part(bone, shape, size, style.cloth, offset, taper);
        v.material = style.material;
        return v;
    }
    engine::Visual& Trim(SceneObject& bone, Primitive shape, glm::vec3 size, glm::vec3 offset,
                         float taper = 1.f) {
        engine::Visual& v = Part(bone, shape, size, style.trim, offset, taper);
        v.material = style.material;
        v.accent = true;
        return v;
    }
    // A small part within the limbs' outline and shadow (a joint, a thumb): it adds to
    // neither, so it costs no hull and no shadow of its own.
    static void Inner(engine::Visual& v) {
        v.castShadow = false;
        v.outline = false;
    }
    SceneObject& Bone(SceneObject& parent, const char* name, glm::vec3 at) {
        SceneObject& bone = parent.AddChild(name);
        bone.localPosition = at * s;
        return bone;
    }

    void Head(SceneObject& head) {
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
                for (float side : {-1.f, 1.f}) {
                    SceneObject& horn = head.AddChild(side < 0 ? "HornL" : "HornR");
                    horn.localPosition = glm::vec3(0.09f * side, 0.26f, 0.f) * s;
                    horn.localRotation = SceneObject::FromEuler(0.f, 0.f, -30.f * side);
                    Trim(horn, Primitive::Limb, {0.06f, 0.18f, 0.06f}, {0.f, 0.08f, 0.f}, 1.8f);
                }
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

    void Arm(SceneObject& spine, float side, const char* arm, const char* forearm, const char* hand,
             SceneObject** handOut) {
        SceneObject& upper = Bone(spine, arm, {0.25f * b * side, 0.43f, 0.f});
        Part(upper, Primitive::Sphere, glm::vec3(0.16f * b), style.cloth, {0.f, -0.01f, 0.f})
            .material = style.material;
        Cloth(upper, Primitive::Limb, {0.15f * b, 0.32f, 0.15f * b}, {0.f, -0.15f, 0.f}, 0.78f);
        if (style.armour)
            Part(upper, Primitive::Box, {0.22f * b, 0.08f, 0.22f * b}, style.metal,
                 {0.02f * side, 0.01f, 0.f})
                .taper = 1.f;
        SceneObject& lower = Bone(upper, forearm, {0.f, -0.3f, 0.f});
        // The elbow: a bend shows a joint, not two tubes meeting.
        Inner(Cloth(lower, Primitive::Sphere, glm::vec3(0.12f * b), {0.f, 0.f, 0.f}));
        Cloth(lower, Primitive::Limb, {0.12f * b, 0.28f, 0.12f * b}, {0.f, -0.135f, 0.f}, 0.72f);
        Trim(lower, Primitive::Limb, {0.105f * b, 0.1f, 0.105f * b}, {0.f, -0.21f, 0.f}, 0.9f);
        SceneObject& h = Bone(lower, hand, {0.f, -0.27f, 0.f});
        Hand(h, side);
        *handOut = &h;
    }

    // A flat palm closing into the fingers, the thumb apart from them in front.
    void Hand(SceneObject& hand, float side) {
        Part(hand, Primitive::Limb, {0.09f, 0.13f, 0.055f}, style.skin, {0.f, -0.055f, 0.f}, 0.9f);
        SceneObject& thumb = hand.AddChild("Thumb");
        thumb.localPosition = glm::vec3(-0.025f * side, -0.02f, 0.03f) * s;
        thumb.localRotation = SceneObject::FromEuler(-40.f, 0.f, 15.f * side);
        // A few centimetres across at most: a box's outline is all a limb's would show.
        Inner(Part(thumb, Primitive::Box, {0.03f, 0.07f, 0.032f}, style.skin, {0.f, -0.035f, 0.f}));
    }

    void Leg(SceneObject& hips, float side, const char* thigh, const char* shin, const char* foot) {
        SceneObject& upper = Bone(hips, thigh, {0.11f * b * side, -0.04f, 0.f});
        Cloth(upper, Primitive::Limb, {0.2f * b, 0.48f, 0.21f * b}, {0.f, -0.22f, 0.f}, 0.7f);
        SceneObject& lower = Bone(upper, shin, {0.f, -0.46f, 0.f});
        Inner(Trim(lower, Primitive::Sphere, {0.15f * b, 0.14f, 0.16f * b},
                   {0.f, 0.f, 0.01f}));  // knee
        Trim(lower, Primitive::Limb, {0.145f * b, 0.45f, 0.15f * b}, {0.f, -0.21f, 0.f}, 0.62f);
        SceneObject& f = Bone(lower, foot, {0.f, -0.44f, 0.f});
        Part(f, Primitive::Box, {0.11f, 0.07f, 0.25f}, {0.12f, 0.1f, 0.09f, 1.f},
             {0.f, -0.03f, 0.05f});
    }

    SceneObject* Weapon(SceneObject& hand) {
        if (style.weapon == BodyStyle::Weapon::None) return nullptr;
        const bool heavy = style.weapon == BodyStyle::Weapon::Heavy;
        SceneObject& grip = Bone(hand, "Sword", {0.f, -0.06f, 0.02f});
        grip.localRotation = SceneObject::FromEuler(90.f, 0.f, 0.f);
        const float length = heavy ? 1.25f : 0.95f;
        const float width = heavy ? 0.09f : 0.05f;
        Part(grip, Primitive::Box, {width, length, 0.02f}, style.blade,
             {0.f, 0.12f + length * 0.5f, 0.f});
        Part(grip, Primitive::Box, {heavy ? 0.26f : 0.14f, 0.025f, 0.06f}, style.metal,
             {0.f, 0.11f, 0.f});
        Part(grip, Primitive::Limb, {0.04f, 0.22f, 0.04f}, style.trim, {0.f, 0.f, 0.f}).material =
            style.material;
        return &grip;
    }
};

}  // namespace

Body BuildBody(SceneObject& root, const BodyStyle& style,
               std::shared_ptr<const engine::PoseSet> poses) {
    Builder k{style, style.height / 1.8f, style.build};
    SceneObject* bones[kBones.size()] = {};
    auto keep = [&](const char* name, SceneObject& bone) {
        for (size_t i = 0; i < kBones.size(); ++i)
            if (std::string_view(kBones[i]) == name) bones[i] = &bone;
        return &bone;
    };

    SceneObject& hips = *keep("hips", k.Bone(root, "hips", {0.f, 0.98f, 0.f}));
    k.Cloth(hips, Primitive::Limb, {0.4f * k.b, 0.24f, 0.28f * k.b}, {0.f, -0.02f, 0.f}, 0.9f);
    SceneObject& spine = *keep("spine", k.Bone(hips, "spine", {0.f, 0.08f, 0.f}));
    k.Cloth(spine, Primitive::Limb, {0.5f * k.b, 0.52f, 0.32f * k.b}, {0.f, 0.24f, 0.f}, 0.74f);
    k.Trim(spine.AddChild("Sash"), Primitive::Limb, {0.4f * k.b, 0.09f, 0.3f * k.b},
           {0.f, 0.03f, 0.f});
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
        SceneObject& roll = spine.AddChild("Bedroll");
        roll.localPosition = glm::vec3(0.f, 0.5f, -0.16f * k.b - 0.13f) * k.s;
        roll.localRotation = SceneObject::FromEuler(0.f, 0.f, 90.f);
        k.Part(roll, Primitive::Cylinder, {0.14f, 0.52f * k.b, 0.14f}, {0.36f, 0.42f, 0.52f, 1.f},
               {0.f, 0.f, 0.f});
        for (float side : {-1.f, 1.f}) {  // straps over the shoulders
            k.Part(spine, Primitive::Box, {0.05f, 0.46f, 0.03f}, {0.23f, 0.15f, 0.09f, 1.f},
                   {0.13f * k.b * side, 0.3f, 0.17f * k.b});
            // What he sells, tied to the back of the pack: health red on his left, power blue.
            AddPotionLook(spine, glm::vec3(0.11f * k.b * side, 0.02f, -0.16f * k.b - 0.3f) * k.s,
                          side < 0 ? glm::vec3(0.8f, 0.1f, 0.12f) : glm::vec3(0.15f, 0.35f, 0.9f),
                          0.2f * k.s);
        }
    }
    SceneObject& head = *keep("head", k.Bone(spine, "head", {0.f, 0.52f, 0.f}));
    k.Head(head);

    SceneObject* handL = nullptr;
    SceneObject* handR = nullptr;
    k.Arm(spine, -1.f, "armL", "forearmL", "handL", &handL);
    k.Arm(spine, 1.f, "armR", "forearmR", "handR", &handR);
    k.Leg(hips, -1.f, "thighL", "shinL", "footL");
    k.Leg(hips, 1.f, "thighR", "shinR", "footR");

    // The deeper bones by their paths.
    const struct {
        const char* name;
        const char* path;
        SceneObject* from;
    } paths[] = {{"forearmL", "armL/forearmL", &spine},
                 {"handL", "armL/forearmL/handL", &spine},
                 {"armR", "armR", &spine},
                 {"forearmR", "armR/forearmR", &spine},
                 {"handR", "armR/forearmR/handR", &spine},
                 {"armL", "armL", &spine},
                 {"thighL", "thighL", &hips},
                 {"shinL", "thighL/shinL", &hips},
                 {"footL", "thighL/shinL/footL", &hips},
                 {"thighR", "thighR", &hips},
                 {"shinR", "thighR/shinR", &hips},
                 {"footR", "thighR/shinR/footR", &hips}};
    for (const auto& p : paths)
        if (SceneObject* o = p.from->FindChild(p.path)) keep(p.name, *o);

    Body body;
    body.blade = k.Weapon(*handR);
    if (body.blade) keep("weapon", *body.blade);

    // The walk and run cycles are made for a 1.8 m body at scale 1: its size sets their pace.
    if (auto* animator = root.Get<engine::Animator>())
        animator->bodyScale = k.s * root.localScale.y;

    auto& rig = root.Add<engine::Rig>();
    rig.poses = std::move(poses);
    for (SceneObject* bone : bones) rig.bones.emplace_back(bone);
    return body;
}

}  // namespace content
