// Pickups and skin swatches as drawn: each pickup seen face on, alone against the same picture
// with its visuals off, so what it covers on screen is its silhouette; and the character
// screen's swatches showing their skin's pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "app/render/UiViewport.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Visual.h"
#include "engine/ui/Button.h"
#include "game/frontend/TankSelection.h"
#include "tests/app/screens/OffscreenGame.h"

namespace {

constexpr glm::ivec2 kSize{1280, 720};

glm::vec3 Pixel(const std::vector<uint8_t>& rgba, glm::ivec2 p) {
    p = glm::clamp(p, glm::ivec2(0), kSize - 1);
    const uint8_t* c = rgba.data() + (size_t(p.y) * kSize.x + size_t(p.x)) * 4;
    return glm::vec3(c[0], c[1], c[2]) / 255.f;
}

// The pixels of `with` that `without` does not share, and the box round them.
struct Silhouette {
    std::vector<bool> covered = std::vector<bool>(size_t(kSize.x * kSize.y));
    int count = 0;
    glm::ivec2 lo{kSize}, hi{-1};

    Silhouette(const std::vector<uint8_t>& with, const std::vector<uint8_t>& without) {
        for (int y = 0; y < kSize.y; ++y)
            for (int x = 0; x < kSize.x; ++x) {
                if (glm::distance(Pixel(with, {x, y}), Pixel(without, {x, y})) < 0.08f) continue;
                covered[size_t(y * kSize.x + x)] = true;
                ++count;
                lo = glm::min(lo, glm::ivec2(x, y));
                hi = glm::max(hi, glm::ivec2(x, y));
            }
    }
    bool At(glm::vec2 p) const {
        const glm::ivec2 q = glm::clamp(glm::ivec2(p), glm::ivec2(0), kSize - 1);
        return covered[size_t(q.y * kSize.x + q.x)];
    }
    // Of its bounding box, the share it covers: about 1 for a box seen face on.
    float Fill() const {
        const glm::ivec2 extent = hi - lo + 1;
        return count > 0 ? float(count) / float(extent.x * extent.y) : 0.f;
    }
};

class Looks : public ::testing::Test, protected OffscreenGame {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(Open(kSize, error)) << error;
    }
    void Load(const char* scene) {
        ASSERT_TRUE(runtime.LoadSceneNow(scene));
        for (int i = 0; i < 3; ++i) runtime.Step(1.f / 60.f);
    }

    // The pickup's visuals, their shadows off (a shadow on the ground is no part of its
    // outline).
    std::vector<engine::Visual*> Parts(const char* path) {
        engine::SceneObject* pickup = runtime.Find(path);
        EXPECT_NE(pickup, nullptr) << path;
        std::vector<engine::Visual*> parts;
        if (pickup) pickup->GetAllInChildren(parts);
        for (engine::Visual* v : parts) v->castShadow = false;
        return parts;
    }

    // The camera `distance` from `centre` along `axis`, looking back at it; the picture with
    // the parts and without them.
    Silhouette SeenAlong(const std::vector<engine::Visual*>& parts, glm::vec3 centre,
                         glm::vec3 axis, const std::string& name) {
        engine::Camera* camera = engine::Camera::Main(runtime);
        EXPECT_NE(camera, nullptr);
        const glm::vec3 up = std::abs(axis.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        camera->Object().SetPosition(centre + axis * 1.4f);
        camera->Object().LookAt(centre, up);
        const std::vector<uint8_t> with = DrawPicture(name);
        for (engine::Visual* v : parts) v->SetEnabled(false);
        const std::vector<uint8_t> without = DrawPicture(name + "-hidden");
        for (engine::Visual* v : parts) v->SetEnabled(true);
        return Silhouette(with, without);
    }
};

glm::vec3 CentreOf(const engine::Visual& v) {
    return glm::vec3(v.Object().WorldMatrix() * glm::vec4(v.offset, 1.f));
}

// The part that gives the pickup its size: the one with the largest extent along `axis` of
// its size.
const engine::Visual& Largest(const std::vector<engine::Visual*>& parts, int axis) {
    return **std::max_element(parts.begin(), parts.end(),
                              [&](auto* a, auto* b) { return a->size[axis] < b->size[axis]; });
}

// Seen along its axis, a coin is a band of metal round a hole that shows what lies behind.
TEST_F(Looks, ACoinSeenFaceOnShowsItsFaceRoundAHole) {
    Load("Scene1");
    const std::vector<engine::Visual*> parts = Parts("World/Coin1");
    ASSERT_FALSE(parts.empty());
    const engine::Visual& face = Largest(parts, 0);
    const glm::vec3 centre = CentreOf(face);
    const glm::vec3 axis = glm::normalize(face.Object().Up());
    const Silhouette coin = SeenAlong(parts, centre, axis, "pickup-coin");
    ASSERT_GT(coin.count, 2000) << "the coin fills a good part of the view";

    EXPECT_FALSE(coin.At(OnScreen(centre))) << "the hole is seen through";
    // Half way out from the middle to the edge, all round: metal.
    const glm::vec3 across = glm::normalize(glm::cross(axis, glm::vec3(0.3f, 0.5f, 0.8f)));
    const glm::vec3 other = glm::cross(axis, across);
    const float radius = face.size.x * 0.5f;
    for (const glm::vec3& d : {across, -across, other, -other})
        EXPECT_TRUE(coin.At(OnScreen(centre + d * radius * 0.55f))) << "its face round the hole";
}

// A key seen flat on covers well under its bounding box (bow, shaft and bit), where the box it
// once was covered all of it.
TEST_F(Looks, AKeySeenFlatOnHasTheOutlineOfAKeyNotABox) {
    Load("Scene1");
    const std::vector<engine::Visual*> parts = Parts("World/Key1");
    ASSERT_FALSE(parts.empty());
    const engine::Visual& shaft = Largest(parts, 1);
    const glm::vec3 flat = glm::normalize(shaft.Object().Forward());
    const Silhouette key = SeenAlong(parts, CentreOf(shaft), flat, "pickup-key");
    ASSERT_GT(key.count, 1500);
    const glm::ivec2 extent = key.hi - key.lo + 1;
    EXPECT_GT(extent.y, extent.x * 2) << "standing, longer than it is wide";
    EXPECT_LT(key.Fill(), 0.6f) << "of its bounding box";
}

// Each skin's swatch on the character screen shows its pattern: within it, both the cloth's
// colour and its ink, each on a fair share of it (a flat square shows one colour).
TEST_F(Looks, EachSkinsSwatchShowsItsClothAndItsInk) {
    Load("TankSelection");
    TankSelection* screen = TankSelection::Instance.Get();
    ASSERT_NE(screen, nullptr);
    const app::UiViewport fit = app::UiViewport::Fit(glm::vec2(kSize));
    int checked = 0;
    for (size_t hero = 0; hero < screen->AllTanks.size(); ++hero) {
        screen->Select_Tanks(int(hero));
        // Tora wears his first skin for the picture under docs: the swatch beside the body.
        if (hero == 1) screen->ChangeTexture(0);
        runtime.Step(1.f / 60.f);
        const std::vector<uint8_t> p =
            DrawPicture(hero == 1 ? std::string("selection-skin")
                                  : "selection-swatches-" + std::to_string(hero));
        const engine::SceneObject* column = screen->All_Skins[hero].Get();
        ASSERT_NE(column, nullptr);
        const Tanks& tank = screen->AllTanks[hero];
        for (size_t k = 0; k < tank.AllSkins.size(); ++k) {
            const engine::Texture& skin = *tank.AllSkins[k];
            SCOPED_TRACE(skin.name);
            if (skin.pattern == engine::Pattern::Plain) continue;
            const engine::SceneObject* button = column->FindChild("Skin" + std::to_string(k));
            ASSERT_NE(button, nullptr);
            const ui::Rect r = button->Get<ui::Button>()->ScreenRect();
            // Its middle, clear of the rounded corners, from near its foot to under its top.
            int cloth = 0, ink = 0, n = 0;
            for (float v = 0.12f; v <= 0.78f; v += 0.02f)
                for (float u = 0.15f; u <= 0.85f; u += 0.02f) {
                    const glm::vec2 at = fit.ToWindow(glm::mix(r.min, r.max, glm::vec2(u, v)));
                    const glm::vec3 c = Pixel(p, glm::ivec2(at));
                    const float toCloth = glm::distance(c, glm::vec3(skin.color));
                    const float toInk = glm::distance(c, glm::vec3(skin.ink));
                    ++n;
                    if (toCloth < 0.1f) ++cloth;
                    if (toInk < toCloth) ++ink;
                }
            EXPECT_GT(cloth, n / 5) << "the cloth";
            EXPECT_GT(ink, n / 10) << "the ink";
            ++checked;
        }
    }
    EXPECT_GT(checked, 10) << "every hero's patterned skins";
}

}  // namespace
