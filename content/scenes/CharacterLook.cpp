#include "content/scenes/CharacterLook.h"

#include "content/scenes/GamePlayParts.h"
#include "engine/render/Visual.h"

namespace content {
namespace {

using gameplay::AddVisual;
using gameplay::Opaque;

engine::Visual& Painted(engine::Visual& v, const engine::MaterialPtr& material, bool accent) {
    v.material = material;
    v.accent = accent;
    return v;
}

// Each character wears something of its own, so the seven tell apart at a glance.
void Headgear(engine::SceneObject& head, const HeroEntry& h, int index,
              const engine::MaterialPtr& m) {
    using engine::Primitive;
    engine::SceneObject& gear = head.AddChild("Headgear");
    switch (index % 7) {
        case 0:  // a headband
            Painted(AddVisual(gear, Primitive::Cylinder, {0.41f, 0.08f, 0.41f}, Opaque(h.trim),
                              {0.f, 0.05f, 0.f}),
                    m, true);
            break;
        case 1:  // a wide straw hat
            Painted(AddVisual(gear, Primitive::Cylinder, {0.9f, 0.05f, 0.9f}, Opaque(h.trim),
                              {0.f, 0.18f, 0.f}),
                    m, true);
            AddVisual(gear, Primitive::Sphere, {0.3f, 0.16f, 0.3f}, Opaque(h.trim),
                      {0.f, 0.24f, 0.f});
            break;
        case 2:  // a topknot
            Painted(AddVisual(gear, Primitive::Sphere, glm::vec3(0.16f), Opaque(h.trim),
                              {0.f, 0.24f, -0.05f}),
                    m, true);
            break;
        case 3:  // a hood with a mask across the face
            Painted(AddVisual(gear, Primitive::Sphere, glm::vec3(0.44f), Opaque(h.body),
                              {0.f, 0.03f, -0.03f}),
                    m, false);
            Painted(AddVisual(gear, Primitive::Box, {0.3f, 0.1f, 0.06f}, Opaque(h.trim),
                              {0.f, -0.04f, 0.19f}),
                    m, true);
            break;
        case 4:  // a flower band
            Painted(AddVisual(gear, Primitive::Cylinder, {0.42f, 0.06f, 0.42f}, Opaque(h.trim),
                              {0.f, 0.06f, 0.f}),
                    m, true);
            Painted(AddVisual(gear, Primitive::Sphere, glm::vec3(0.12f), Opaque(h.trim),
                              {0.16f, 0.12f, 0.08f}),
                    m, true);
            break;
        case 5:  // a crested helmet
            Painted(AddVisual(gear, Primitive::Sphere, {0.42f, 0.3f, 0.42f}, Opaque(h.trim),
                              {0.f, 0.08f, 0.f}),
                    m, true);
            Painted(AddVisual(gear, Primitive::Box, {0.04f, 0.22f, 0.34f}, Opaque(h.trim),
                              {0.f, 0.26f, 0.f}),
                    m, true);
            break;
        default:  // horns
            for (float side : {-1.f, 1.f}) {
                engine::SceneObject& horn = gear.AddChild(side < 0 ? "HornL" : "HornR");
                horn.localPosition = {0.13f * side, 0.18f, 0.f};
                horn.localRotation = engine::SceneObject::FromEuler(0.f, 0.f, -25.f * side);
                Painted(AddVisual(horn, Primitive::Box, {0.07f, 0.26f, 0.07f}, Opaque(h.trim)), m,
                        true);
            }
            break;
    }
}

}  // namespace

engine::MaterialPtr CharacterMaterial(engine::Runtime& runtime, const HeroEntry& hero) {
    engine::MaterialPtr m = runtime.GetService<engine::MaterialLibrary>().Get(hero.name);
    return m;
}

engine::TexturePtr DefaultTexture(const HeroEntry& hero) {
    auto t = std::make_shared<engine::Texture>();
    t->name = hero.name + "_Default";
    t->color = Opaque(hero.body);
    t->accent = Opaque(hero.trim);
    return t;
}

engine::TexturePtr SkinTexture(const SkinEntry& skin) {
    auto t = std::make_shared<engine::Texture>();
    t->name = skin.texture;
    t->color = Opaque(skin.color);
    t->accent = Opaque(skin.accent);
    return t;
}

void BuildCharacterLook(engine::SceneObject& hero, const HeroEntry& h, int index,
                        const engine::MaterialPtr& m) {
    using engine::Primitive;
    const float body = h.height - 0.45f;
    Painted(AddVisual(hero, Primitive::Capsule, {0.7f, body, 0.55f}, Opaque(h.body),
                      {0.f, body * 0.5f, 0.f}),
            m, false);
    engine::SceneObject& head = hero.AddChild("Head");
    head.localPosition = {0.f, h.height - 0.25f, 0.f};
    AddVisual(head, Primitive::Sphere, glm::vec3(0.38f), {0.93f, 0.78f, 0.64f, 1.f});
    Headgear(head, h, index, m);
    engine::SceneObject& sash = hero.AddChild("Sash");
    sash.localPosition = {0.f, body * 0.55f, 0.f};
    Painted(AddVisual(sash, Primitive::Cylinder, {0.74f, 0.12f, 0.6f}, Opaque(h.trim)), m, true);

    engine::SceneObject& hand = hero.AddChild("Hand");
    hand.localPosition = {0.42f, h.height * 0.55f, 0.25f};
    hand.localRotation = engine::SceneObject::FromEuler(60.f, 0.f, 0.f);
    engine::SceneObject& sword = hand.AddChild("Sword");
    AddVisual(sword, Primitive::Box, {0.05f, 1.0f, 0.1f}, Opaque(h.blade), {0.f, 0.55f, 0.f});
    Painted(AddVisual(sword.AddChild("Hilt"), Primitive::Box, {0.08f, 0.25f, 0.08f}, Opaque(h.trim),
                      {0.f, -0.05f, 0.f}),
            m, true);
}

}  // namespace content
