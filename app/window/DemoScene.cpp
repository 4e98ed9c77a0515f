/*
 * Builds a small scene in code that exercises the shapes, the sword trail, the camera and several
 * widgets. AddDemoScene registers BuildDemo under the name "Demo", and BuildDemo fills the scene
 * it is given, using AddShape for everything solid. DemoSpin then turns the hero on each frame,
 * and the sword and its trail follow because they hang below the hero.
 */
#include "app/window/DemoScene.h"

#include <cmath>

#include "engine/anim/WeaponTrail.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"
#include "engine/render/Camera.h"
#include "engine/render/Visual.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"

namespace app {

namespace {

// Turns the hero on the spot so the trail and the shading can be seen moving.
class DemoSpin : public engine::Component {
  public:
    // At 300 degrees a second, a step of 1/60 s turns the hero by 5 degrees and a full turn takes
    // 1.2 s.
    float degreesPerSecond = 300.f;

    static const engine::ClassInfo& Class() {
        // Built on the first call and shared by all instances, so the address stays the same for
        // the whole run.
        static const engine::ClassInfo info = engine::ClassInfo("DemoSpin");
        return info;
    }
    const engine::ClassInfo& Info() const override { return Class(); }

    void OnFrame() override {
        angle_ += degreesPerSecond * Engine().Time().deltaTime;
        // Replaces the whole local rotation, so a pitch or roll set elsewhere on this object would
        // be lost at the next frame.
        Object().localRotation = engine::SceneObject::FromEuler(0.f, angle_, 0.f);
    }

  private:
    float angle_ = 0.f;
};

// Returns the new visual so that a caller can set more on it, as the sword does with its offset.
engine::Visual& AddShape(engine::SceneObject& object, engine::Primitive primitive, glm::vec3 size,
                         glm::vec4 color) {
    auto& visual = object.Add<engine::Visual>();
    visual.primitive = primitive;
    visual.size = size;
    visual.color = color;
    return visual;
}

void BuildDemo(engine::Scene& scene) {
    auto& ground = scene.CreateObject("Ground");
    AddShape(ground, engine::Primitive::Plane, {200.f, 1.f, 200.f}, {0.42f, 0.55f, 0.33f, 1.f});

    // Each y position is half the height, so the boxes stand on y 0: the wall is 2 high and sits
    // at 1. The pillar and the orb below follow the same rule. Keep the two in step when resizing.
    const struct {
        const char* name;
        glm::vec3 position;
        glm::vec3 size;
        glm::vec4 color;
        float yaw;
    } boxes[] = {
        {"Crate", {-3.f, 0.5f, 2.f}, {1.f, 1.f, 1.f}, {0.75f, 0.45f, 0.2f, 1.f}, 20.f},
        {"Wall", {2.5f, 1.f, 4.f}, {4.f, 2.f, 0.6f}, {0.6f, 0.6f, 0.65f, 1.f}, -15.f},
        {"Block", {3.5f, 0.75f, -1.f}, {1.5f, 1.5f, 1.5f}, {0.25f, 0.4f, 0.8f, 1.f}, 40.f},
    };
    for (const auto& b : boxes) {
        auto& box = scene.CreateObject(b.name);
        box.localPosition = b.position;
        box.localRotation = engine::SceneObject::FromEuler(0.f, b.yaw, 0.f);
        AddShape(box, engine::Primitive::Box, b.size, b.color);
    }
    auto& pillar = scene.CreateObject("Pillar");
    pillar.localPosition = {-2.f, 1.f, 5.f};
    AddShape(pillar, engine::Primitive::Cylinder, {0.8f, 2.f, 0.8f}, {0.85f, 0.8f, 0.7f, 1.f});
    auto& orb = scene.CreateObject("Orb");
    orb.localPosition = {1.2f, 0.4f, -2.f};
    AddShape(orb, engine::Primitive::Sphere, glm::vec3(0.8f), {0.9f, 0.75f, 0.1f, 1.f});

    auto& hero = scene.CreateObject("hero");
    hero.tag = "PlayerNinja";
    hero.localPosition = {0.f, 1.f, 0.f};
    AddShape(hero, engine::Primitive::Capsule, {0.8f, 2.f, 0.8f}, {0.15f, 0.15f, 0.2f, 1.f});
    hero.Add<DemoSpin>();
    auto& sword = hero.AddChild("Sword");
    sword.localPosition = {0.55f, 0.1f, 0.3f};
    sword.localRotation = engine::SceneObject::FromEuler(70.f, 0.f, 0.f);
    // The offset is half the blade's length of 1.1, which puts the object's origin at the blade's
    // lower end. The 70 degree pitch therefore swings the blade about its grip and not about its
    // middle.
    AddShape(sword, engine::Primitive::Box, {0.06f, 1.1f, 0.06f}, {0.85f, 0.85f, 0.9f, 1.f})
        .offset = {0.f, 0.55f, 0.f};
    auto& trail = sword.Add<engine::WeaponTrail>();
    trail.emitting = true;
    // Equal to the blade's length above; change both together or the trail will no longer match
    // the sword.
    trail.length = 1.1f;

    auto& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.localPosition = {0.f, 5.f, -9.f};
    // Comes after the position is set, because the direction to the target depends on where the
    // camera stands.
    camera.LookAt({0.f, 0.8f, 1.f});
    camera.Add<engine::Camera>();

    auto& uiRoot = scene.CreateObject("UI Root");
    uiRoot.localPosition = {0.f, -1000.f, 0.f};  // well away from the world's volumes

    auto& title = uiRoot.AddChild("Title").Add<ui::Label>();
    title.anchor = ui::Anchor::Top;
    title.offset = {0.f, -50.f};
    title.size = {800.f, 60.f};
    title.text = "Ronin: render check";
    title.fontSize = 40;

    auto& barBack = uiRoot.AddChild("Health Back").Add<ui::Sprite>();
    barBack.anchor = ui::Anchor::TopLeft;
    barBack.offset = {190.f, -110.f};
    barBack.size = {300.f, 28.f};
    barBack.color = {0.1f, 0.1f, 0.1f, 0.7f};
    // Has the same anchor, offset and size as the backing, and depth 1 puts it in front. At a fill
    // of 0.6 it covers 180 of the 300 pixels, leaving the dark backing visible in the rest.
    auto& bar = uiRoot.AddChild("Health").Add<ui::Sprite>();
    bar.anchor = ui::Anchor::TopLeft;
    bar.offset = {190.f, -110.f};
    bar.size = {300.f, 28.f};
    bar.depth = 1;
    bar.color = {0.85f, 0.15f, 0.15f, 1.f};
    bar.SetFillAmount(0.6f);

    auto& buttonObject = uiRoot.AddChild("Attack");
    auto& button = buttonObject.Add<ui::Button>();
    button.anchor = ui::Anchor::BottomRight;
    button.offset = {-140.f, 110.f};
    button.size = {180.f, 90.f};
    button.color = {0.2f, 0.45f, 0.75f, 0.9f};
    // The volume repeats the button's width and height; resize both together so that they keep
    // covering the same area.
    buttonObject.Add<engine::BoxVolume>().size = {180.f, 90.f, 1.f};
    auto& buttonText = buttonObject.AddChild("Text").Add<ui::Label>();
    // The label repeats the button's anchor, offset and size, which centres the text on it. Moving
    // the button means changing these values too. Depth 1 draws the text after the button's face.
    buttonText.anchor = ui::Anchor::BottomRight;
    buttonText.offset = {-140.f, 110.f};
    buttonText.size = {180.f, 90.f};
    buttonText.depth = 1;
    buttonText.text = "Attack";
    buttonText.fontSize = 32;

    auto& stick = uiRoot.AddChild("Joystick").Add<ui::Joystick>();
    stick.anchor = ui::Anchor::BottomLeft;
    stick.offset = {170.f, 170.f};
    stick.size = {200.f, 200.f};
    // Half the size given above, so the ring just touches the edges of the 200 by 200 rect.
    stick.radius = 100.f;
}

}  // namespace

void AddDemoScene(engine::Runtime& runtime) {
    runtime.AddScene("Demo", BuildDemo);
}

}  // namespace app
