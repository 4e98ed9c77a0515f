// The game as drawn: scenes rendered offscreen with the window's renderer, checked where a
// fault would show (the hero in the picture, his shadow, the buttons, a skin's colour), and
// written into the build folder (screens/) for a person to hold against docs/screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/glm.hpp>

#include "app/Options.h"
#include "app/Setup.h"
#include "app/render/Renderer.h"
#include "app/render/UiViewport.h"
#include "app/window/GlSurface.h"
#include "content/scenes/BuildList.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Visual.h"
#include "engine/store/Store.h"
#include "engine/ui/Widget.h"
#include "game/enemies/EnemyHealth.h"
#include "game/state/Tags.h"
#include "tests/support/TempDir.h"

namespace {

constexpr glm::ivec2 kSize{1280, 720};

struct Picture {
    std::vector<uint8_t> rgba;
    glm::vec3 At(glm::vec2 p) const {
        const int x = std::clamp(int(p.x), 0, kSize.x - 1),
                  y = std::clamp(int(p.y), 0, kSize.y - 1);
        const uint8_t* c = rgba.data() + (size_t(y) * kSize.x + size_t(x)) * 4;
        return glm::vec3(c[0], c[1], c[2]) / 255.f;
    }
    // Mean over a small square, so one stray pixel decides nothing.
    glm::vec3 Around(glm::vec2 p, int r = 3) const {
        glm::vec3 sum{0.f};
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) sum += At(p + glm::vec2(dx, dy));
        return sum / float((2 * r + 1) * (2 * r + 1));
    }
};

float Luminance(glm::vec3 c) {
    return glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f));
}

class Screens : public ::testing::Test {
  protected:
    testing_support::TempDir data;
    engine::Runtime runtime;
    app::GlSurface surface;
    app::Renderer renderer;

    void SetUp() override {
        engine::SetLogEcho(false);
        std::string error;
        ASSERT_TRUE(surface.Open(kSize, error)) << error;
        ASSERT_TRUE(renderer.Init(error)) << error;
        app::Options options;
        options.headless = true;
        options.dataDir = data.path().string();
        ASSERT_TRUE(app::SetUpRuntime(runtime, options, error)) << error;
        content::RegisterScenes(runtime);
        runtime.GetService<engine::RenderWorld>().SetPosing(true);
    }

    // Level `level` with its objective closed and the hero standing where he starts.
    engine::SceneObject& StartLevel(int level) {
        engine::Store::Of(runtime).SetInt("LevelNo", level);
        EXPECT_TRUE(runtime.LoadSceneNow("GamePlay"));
        runtime.Step(1.f / 60.f);
        auto& input = runtime.GetService<engine::Input>();
        input.SetKey("return", true);
        runtime.Step(1.f / 60.f);
        input.SetKey("return", false);
        for (int i = 0; i < 20; ++i) runtime.Step(1.f / 60.f);
        engine::SceneObject* hero = runtime.FindByTag(Tags::player);
        EXPECT_NE(hero, nullptr);
        return *hero;
    }

    Picture Draw(const std::string& name) {
        renderer.Draw(runtime, surface.Size());
        Picture p{app::ReadPixels(surface.Size())};
        std::filesystem::create_directories(RONIN_SCREENS_DIR);
        std::string error;
        EXPECT_TRUE(app::SavePng(std::string(RONIN_SCREENS_DIR) + "/" + name + ".png", kSize,
                                 p.rgba, error))
            << error;
        return p;
    }

    // Where a world point lands in the picture (pixels, top-left origin).
    glm::vec2 OnScreen(glm::vec3 world) const {
        const engine::Camera* camera = engine::Camera::Main(runtime);
        const glm::mat4 clip =
            camera->ProjectionMatrix(float(kSize.x) / float(kSize.y)) * camera->ViewMatrix();
        const glm::vec4 c = clip * glm::vec4(world, 1.f);
        const glm::vec2 ndc = glm::vec2(c) / c.w;
        return {(ndc.x * 0.5f + 0.5f) * kSize.x, (0.5f - ndc.y * 0.5f) * kSize.y};
    }
};

TEST_F(Screens, TheHeroStandsOutOfTheGroundCastsHisShadowAndTheButtonsAreWhereTheLayoutSays) {
    engine::SceneObject& hero = StartLevel(1);
    const glm::vec3 feet = hero.Position();
    const Picture p = Draw("fight");

    const glm::vec2 chest = OnScreen(feet + glm::vec3(0.f, 1.25f, 0.f));
    EXPECT_LT(std::abs(chest.x - kSize.x / 2.f), kSize.x * 0.15f) << "the camera frames him";
    // Ground at the same depth, well to his side, for comparison.
    const glm::vec3 ground = p.Around(OnScreen(feet + glm::vec3(2.5f, 0.f, 0.f)));
    const glm::vec3 body = p.Around(chest, 2);
    EXPECT_GT(glm::distance(body, ground), 0.25f) << "his silhouette, not the ground, at his chest";

    // The sun shines down along (-0.35, -1, -0.45): his shadow falls that way from his feet.
    const glm::vec3 sun = glm::normalize(glm::vec3(-0.35f, -1.f, -0.45f));
    const glm::vec3 along = glm::vec3(sun.x, 0.f, sun.z) / -sun.y;  // per metre of height
    const float shaded = Luminance(p.Around(OnScreen(feet + along * 0.7f)));
    const float lit = Luminance(p.Around(OnScreen(feet - along * 0.7f)));
    EXPECT_LT(shaded, lit * 0.8f) << "a shadow under and behind him, light in front";

    // The attack button is drawn at its layout place, in its own colour.
    const engine::SceneObject* attack =
        runtime.Find("UI Root/Camera/Anchor-BottomRight/Panel/Sprite/AttackButton");
    ASSERT_NE(attack, nullptr);
    const ui::Widget* button = attack->Get<ui::Widget>();
    ASSERT_NE(button, nullptr);
    // Low on its right, clear of the sword drawn across it and the highlight at its top.
    const glm::vec2 clear =
        button->ScreenRect().Center() + glm::vec2(0.55f, -0.45f) * button->size.x * 0.5f;
    const glm::vec2 at = app::UiViewport::Fit(glm::vec2(kSize)).ToWindow(clear);
    const glm::vec3 drawn = p.Around(at, 4);
    EXPECT_LT(glm::distance(drawn, glm::vec3(button->color)), 0.2f)
        << "drawn " << drawn.r << "," << drawn.g << "," << drawn.b;
}

// Pixels round a point that are plainly green: more green than red or blue by a margin.
int GreenPixels(const Picture& p, glm::vec2 centre, int r) {
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const glm::vec3 c = p.At(centre + glm::vec2(dx, dy));
            if (c.g > c.r + 0.2f && c.g > c.b + 0.2f) ++n;
        }
    return n;
}

TEST_F(Screens, ASkinSetOnTheCharactersMaterialColoursHisBody) {
    engine::SceneObject& hero = StartLevel(1);
    const engine::SceneObject* torso = hero.FindChild("hips/spine");
    ASSERT_NE(torso, nullptr);
    const engine::Visual* cloth = torso->Get<engine::Visual>();
    ASSERT_TRUE(cloth && cloth->material);
    const glm::vec2 at = OnScreen(torso->Position() + glm::vec3(0.f, 0.25f, 0.f));
    const int before = GreenPixels(Draw("default-look"), at, 12);

    // A colour no default look has: bright green cloth, magenta trims.
    auto skin = std::make_shared<engine::Texture>();
    skin->name = "TestSkin";
    skin->color = {0.1f, 0.85f, 0.1f, 1.f};
    skin->accent = {0.9f, 0.1f, 0.9f, 1.f};
    const engine::TexturePtr worn = cloth->material->mainTexture;
    cloth->material->mainTexture = skin;
    const int after = GreenPixels(Draw("skin"), at, 12);
    cloth->material->mainTexture = worn;  // the material is the run's, shared with later tests

    EXPECT_LT(before, 5) << "the default look is not green";
    EXPECT_GT(after, 60) << "the body wears the skin";
}

}  // namespace

namespace {

// What is drawn follows the animation state: a cast raises both hands over the head, and a
// dead enemy lies on the ground.
TEST_F(Screens, ACastRaisesTheHandsAndTheDeadLieDown) {
    engine::SceneObject& hero = StartLevel(1);
    const engine::SceneObject* head = hero.FindChild("hips/spine/head");
    const engine::SceneObject* handL = hero.FindChild("hips/spine/armL/forearmL/handL");
    const engine::SceneObject* handR = hero.FindChild("hips/spine/armR/forearmR/handR");
    ASSERT_TRUE(head && handL && handR);
    EXPECT_LT(handL->Position().y, head->Position().y) << "standing, hands low";

    auto& input = runtime.GetService<engine::Input>();
    input.SetKey("1", true);
    runtime.Step(1.f / 60.f);
    input.SetKey("1", false);
    for (int i = 0; i < 12; ++i) runtime.Step(1.f / 60.f);  // the raise, before the slam
    Draw("skill");
    EXPECT_GT(handL->Position().y, head->Position().y);
    EXPECT_GT(handR->Position().y, head->Position().y);

    engine::SceneObject* enemy = runtime.FindByTag(Tags::enemy);
    ASSERT_NE(enemy, nullptr);
    const engine::SceneObject* enemyHead = enemy->FindChild("hips/spine/head");
    ASSERT_NE(enemyHead, nullptr);
    EXPECT_GT(enemyHead->Position().y - enemy->Position().y, 1.2f) << "standing";
    // Brought before the hero, where the camera sees it fall.
    if (auto* agent = enemy->Get<engine::NavAgent>())
        agent->Warp(hero.Position() + glm::vec3(1.5f, 0.f, 2.5f));
    runtime.Step(1.f / 60.f);
    auto* health = enemy->Get<EnemyHealth>();
    health->EnemyTakeBlood(health->realHealth + 1.f);
    for (int i = 0; i < 90; ++i) runtime.Step(1.f / 60.f);
    Draw("death");
    EXPECT_LT(enemyHead->Position().y - enemy->Position().y, 0.6f) << "lying, head on the ground";
}

}  // namespace
