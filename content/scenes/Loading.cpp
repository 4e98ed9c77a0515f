#include "content/scenes/Loading.h"

#include "content/scenes/HudKit.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "game/state/Loading.h"

namespace content {

using gameplay::AddLabel;
using gameplay::AddWidget;
using gameplay::UiObject;

void BuildLoading(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("UI Root");
    root.layer = layers::kUi;
    AddWidget<ui::Panel>(UiObject(root, "Background"),
                         {ui::Anchor::Center, {0.f, 0.f}, {1280.f, 720.f}, 0},
                         {0.05f, 0.05f, 0.08f, 1.f})
        .fillsScreen = true;
    // The game's name over the wait, as on the first screen.
    AddLabel(root, "Title", {ui::Anchor::Top, {0.f, -60.f}, {800.f, 100.f}, 1}, "RONIN", 80,
             {0.9f, 0.2f, 0.15f, 1.f})
        .face = ui::Face::Title;

    AddWidget<ui::Sprite>(UiObject(root, "Track"),
                          {ui::Anchor::Bottom, {0.f, 120.f}, {800.f, 28.f}, 1},
                          {0.2f, 0.2f, 0.24f, 1.f})
        .spriteName = "loading_track";
    // The bar and its label: the loading component finds both on its own object.
    engine::SceneObject& bar = UiObject(root, "Bar");
    AddWidget<ui::Sprite>(bar, {ui::Anchor::Bottom, {0.f, 120.f}, {800.f, 28.f}, 2},
                          {0.9f, 0.65f, 0.15f, 1.f})
        .spriteName = "loading_bar";
    AddLabel(bar, "Label", {ui::Anchor::Bottom, {0.f, 170.f}, {400.f, 40.f}, 3}, "Loading 0%", 30);
    bar.Add<Loading>();
}

}  // namespace content
