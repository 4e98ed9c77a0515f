/*
 * Sets up the scenery that front-end screens stand in front of. AddCourtyard lays the ground, its
 * grading and the props, and leaves the camera to its caller; AddMenuBackdrop adds a camera and
 * the selected character around such a courtyard.
 */
#include "content/scenes/MenuBackdrop.h"

#include <string>
#include <vector>

#include "content/scenes/CharacterLook.h"
#include "content/scenes/GamePlayParts.h"
#include "content/scenes/Grades.h"
#include "content/scenes/PoseTable.h"
#include "content/scenes/Tables.h"
#include "engine/core/ContentDirectory.h"
#include "engine/render/Camera.h"
#include "engine/store/Store.h"
#include "game/state/GlobalClass.h"

namespace content {

void AddCourtyard(engine::Scene& scene, std::span<const Prop> props, float groundY) {
    engine::SceneObject& ground = scene.CreateObject("Ground");
    ground.Add<engine::Grading>().grade = grades::kDusk;
    // groundY moves only this plane: AddProps is not given it, so a caller that passes another
    // height must account for the props.
    gameplay::AddVisual(ground, engine::Primitive::Plane, {80.f, 0.f, 80.f}, gameplay::kFlagstones,
                        {0.f, groundY, 0.f});
    AddProps(scene.CreateObject("Courtyard"), props);
}

void AddMenuBackdrop(engine::Scene& scene) {
    std::vector<std::string> errors;
    const std::vector<HeroEntry> heroes =
        LoadCharacters(engine::ContentDirectory() / "data", errors);
    const auto poses =
        ReadPoses(engine::ContentDirectory() / "data", "hero_poses.json", nullptr, errors);
    // Leaves before the first object is made, so a failure also means no camera from here. Past
    // this line there is at least one hero, which the fallback to index 0 below relies on.
    if (!errors.empty() || heroes.empty()) return;

    engine::SceneObject& cam = scene.CreateObject("Main Camera");
    cam.localPosition = {-0.6f, 1.4f, -6.2f};
    cam.LookAt({-0.9f, 1.3f, 0.f});
    auto& lens = cam.Add<engine::Camera>();
    lens.fieldOfView = 40.f;
    lens.clearColor = kDusk;
    static const Prop kCourtyard[] = {
        {PropKind::Gate, {3.f, 15.f}, 0.f, 1.f},
        {PropKind::StoneLantern, {-1.4f, 5.f}, 20.f, 1.f},
        {PropKind::StoneLantern, {5.2f, 6.f}, -15.f, 1.f},
        {PropKind::Tree, {-8.f, 13.f}, 0.f, 1.2f},
        {PropKind::Tree, {9.f, 15.f}, 40.f, 1.1f},
        {PropKind::Pine, {-13.f, 20.f}, 0.f, 1.3f},
        {PropKind::Pine, {4.f, 24.f}, 0.f, 1.4f},
        {PropKind::Pine, {14.f, 22.f}, 0.f, 1.2f},
        {PropKind::Bamboo, {-6.5f, 3.5f}, 0.f, 1.f},
        {PropKind::Rocks, {6.5f, 2.5f}, 30.f, 0.8f},
    };
    AddCourtyard(scene, kCourtyard);

    int chosen = engine::Store::Of(scene.Engine()).GetInt(GlobalClass::SelectedTank, 0);
    // The stored choice may not fit the current table: with three heroes, a stored 3 or -1 becomes
    // 0. The corrected number is also what BuildCharacterLook receives, so entry and index stay in
    // step.
    if (chosen < 0 || chosen >= int(heroes.size())) chosen = 0;
    const HeroEntry& hero = heroes[size_t(chosen)];
    engine::SceneObject& model = scene.CreateObject("Hero");
    // Height 0 matches the courtyard's default ground height; change them together.
    model.localPosition = {-3.6f, 0.f, 0.5f};
    model.localRotation = engine::SceneObject::FromEuler(0.f, 200.f, 0.f);
    BuildCharacterLook(model, hero, chosen, CharacterMaterial(scene.Engine(), hero), poses);
}

}  // namespace content
