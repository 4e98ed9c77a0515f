/*
 * Adds the radar and the frame-rate labels under a HUD root, and marks world objects for the
 * radar. Layout and wiring are done here; the components do the updating, the radar through the
 * camera handle and the display through pointers to its two labels.
 */
#include "content/scenes/OverlayKit.h"

#include "content/scenes/HudKit.h"
#include "engine/ui/Image.h"
#include "game/overlays/FrameRateDisplay.h"
#include "game/overlays/Radar.h"
#include "game/overlays/RadarBlip.h"

namespace content {

using gameplay::AddLabel;
using gameplay::AddWidget;
using gameplay::UiObject;
using ui::Anchor;

void AddOverlays(engine::SceneObject& hudRoot, engine::Ref<engine::SceneObject> worldCamera) {
    engine::SceneObject& overlays = UiObject(hudRoot, "Overlays");

    engine::SceneObject& radarObject = UiObject(overlays, "Radar");
    AddWidget<ui::Image>(radarObject, {Anchor::TopLeft, {110.f, -210.f}, {170.f, 170.f}, 1},
                         {0.05f, 0.08f, 0.1f, 0.55f})
        .spriteName = "radar";
    auto& radar = radarObject.Add<Radar>();
    // The radar image is 170 wide, 85 from centre to edge, so a rim of 80 stays 5 pixels inside
    // it.
    radar.rimPixels = 80.f;
    radar.radius = 30.f;
    radar.camera = worldCamera;
    // The hero: a white dot at the centre, over the markers.
    AddWidget<ui::Image>(UiObject(radarObject, "Hero"),
                         {Anchor::TopLeft, {110.f, -210.f}, {10.f, 10.f}, 3})
        .spriteName = "blip";

    engine::SceneObject& fps = UiObject(overlays, "FrameRate");
    auto& display = fps.Add<FrameRateDisplay>();
    const glm::vec4 dim{0.8f, 1.f, 0.8f, 0.9f};
    // Both labels start empty, with the display given their addresses. They meet at x -10: the
    // first spans -130 to -10, the second -10 to 150.
    display.lastLabel =
        &AddLabel(fps, "Last", {Anchor::Top, {-70.f, -112.f}, {120.f, 22.f}, 1}, "", 16, dim);
    display.averageLabel =
        &AddLabel(fps, "Average", {Anchor::Top, {70.f, -112.f}, {160.f, 22.f}, 1}, "", 16, dim);
}

void TrackOnRadar(engine::SceneObject& object, int kind) {
    object.Add<RadarBlip>().kind = kind;
}

}  // namespace content
