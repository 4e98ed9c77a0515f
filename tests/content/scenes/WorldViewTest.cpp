// What the world's camera shows at the places a player stops to look (where the hero starts,
// before each door) is not hidden by the HUD: every pickup and door in view lies where the
// HUD's controls leave the picture open, on 4:3 and 16:9 screens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/ScreenProjection.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/Widget.h"
#include "game/player/AttachCamera.h"
#include "game/world/CoinsTrigger.h"
#include "game/world/KeyTrigger.h"
#include "game/world/StonesTrigger.h"
#include "game/world/TieMenTrigger.h"
#include "tests/content/scenes/GamePlayFixture.h"

namespace {

using ::testing::IsEmpty;

struct Thing {
    std::string name;
    glm::vec3 centre;  // where it shows, above its foot
    float reach;       // how far it spans round that, in metres
};

bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class WorldViewTest : public GamePlayFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.LoadSceneNow("Scene1"));
        Frames(1);
    }

    // The pickups lying in the world and its iron doors.
    std::vector<Thing> Things() {
        std::vector<Thing> out;
        engine::SceneObject* world = runtime.Find("World");
        if (!world) return out;
        for (const auto& child : world->Children()) {
            const engine::SceneObject& o = *child;
            if (o.Get<CoinsTrigger>() || o.Get<StonesTrigger>() || o.Get<KeyTrigger>())
                out.push_back({o.name, o.Position() + glm::vec3(0.f, 0.5f, 0.f), 0.4f});
            if (const auto* door = o.Get<TieMenTrigger>(); door && door->target)
                out.push_back({door->target->name, door->target->Position(), 1.5f});
        }
        return out;
    }

    // The HUD's controls as they stand now: everything drawn on the HUD but its backdrops and
    // the messages and panels that open in its middle.
    std::vector<const ui::Widget*> Controls() {
        std::vector<const ui::Widget*> out;
        engine::SceneObject* hud = runtime.Find("UI Root/Camera");
        if (!hud) return out;
        const engine::SceneObject* center = hud->FindChild("Anchor-Center");
        std::vector<ui::Widget*> widgets;
        hud->GetAllInChildren(widgets);
        for (const ui::Widget* w : widgets) {
            bool inCenter = false;
            for (const engine::SceneObject* a = &w->Object(); a; a = a->Parent())
                inCenter |= a == center;
            if (!inCenter && !w->fillsScreen && w->Enabled() && w->color.a > 0.f) out.push_back(w);
        }
        return out;
    }
};

TEST_F(WorldViewTest, NoPickupOrDoorLiesUnderTheHudWhereThePlayerStopsToLook) {
    engine::SceneObject* hero = Hero();
    engine::Camera* camera = engine::Camera::Main(runtime);
    ASSERT_TRUE(hero && camera);
    const auto* follow = camera->Object().Get<AttachCamera>();
    ASSERT_NE(follow, nullptr);

    std::vector<std::pair<std::string, glm::vec3>> views = {{"the start", hero->Position()}};
    if (engine::SceneObject* world = runtime.Find("World"))
        for (const auto& child : world->Children())
            if (child->Get<TieMenTrigger>())
                views.push_back(
                    {"before " + child->name, {child->Position().x, 0.f, child->Position().z}});
    ASSERT_EQ(views.size(), 3u) << "the start and two doors";
    const std::vector<Thing> things = Things();
    ASSERT_GE(things.size(), 10u);
    const std::vector<const ui::Widget*> controls = Controls();
    ASSERT_GE(controls.size(), 10u);

    std::vector<std::string> faults;
    int inView = 0;
    auto& screen = runtime.GetService<ui::UiScreen>();
    for (const glm::vec2 size : {glm::vec2{1280, 960}, glm::vec2{1280, 720}}) {
        screen.size = size;
        for (const auto& [view, at] : views) {
            // As the camera follows the hero.
            camera->Object().SetPosition(at + follow->offset);
            camera->Object().LookAt(at, glm::vec3(0.f, 1.f, 0.f));
            const glm::vec3 right = camera->Object().Right(), up = camera->Object().Up();
            for (const Thing& t : things) {
                // Its footprint on the screen: the box round it and the points it reaches.
                std::optional<ui::Rect> box;
                for (const glm::vec3 d : {glm::vec3(0.f), right, -right, up, -up}) {
                    const auto p = engine::ProjectToScreen(*camera, t.centre + d * t.reach, size);
                    if (!p) continue;
                    if (!box) box = ui::Rect{*p, *p};
                    box->min = glm::min(box->min, *p);
                    box->max = glm::max(box->max, *p);
                }
                const bool seen = box && Overlap(*box, ui::Rect{{0.f, 0.f}, size});
                std::string under;
                for (const ui::Widget* w : controls)
                    if (seen && under.empty() && Overlap(*box, w->ScreenRect()))
                        under = w->Object().Parent()->name + "/" + w->Object().name;
                inView += seen;
                if (!under.empty()) {
                    std::ostringstream line;
                    line << t.name << " under " << under << " from " << view << " at " << size.x
                         << "x" << size.y;
                    faults.push_back(line.str());
                }
            }
        }
    }
    screen.size = ui::kReferenceSize;
    EXPECT_GE(inView, 12) << "the views show the things they are meant to";
    EXPECT_THAT(faults, IsEmpty());
}

}  // namespace
