// The game as drawn: scenes rendered offscreen with the window's renderer, checked where a
// fault would show (the hero in the picture, his shadow, the buttons, a skin's colour), and
// written into the build folder (screens/) for a person to hold against docs/screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/glm.hpp>

#include "app/Boot.h"
#include "app/Options.h"
#include "app/render/Renderer.h"
#include "app/render/Sun.h"
#include "app/render/UiStyle.h"
#include "app/render/UiViewport.h"
#include "app/window/GlSurface.h"
#include "content/scenes/BuildList.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Rig.h"
#include "engine/render/Visual.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "game/enemies/EnemyHealth.h"
#include "game/frontend/TankSelection.h"
#include "game/state/Tags.h"
#include "tests/app/screens/OffscreenGame.h"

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

class Screens : public ::testing::Test, protected OffscreenGame {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(Open(kSize, error)) << error;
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

    Picture Draw(const std::string& name) { return Picture{DrawPicture(name)}; }

    // The ground's brightness where the hero's shadow falls from his feet (the way the
    // sunlight travels) over that on their sunny side.
    float ShadowRatio(const Picture& p, glm::vec3 feet) const {
        const glm::vec3 sun = app::kSunDirection;
        const glm::vec3 along = glm::vec3(sun.x, 0.f, sun.z) / -sun.y;  // per metre of height
        return Luminance(p.Around(OnScreen(feet + along * 0.7f))) /
               std::max(Luminance(p.Around(OnScreen(feet - along * 0.7f))), 1e-3f);
    }

    const ui::Widget* AttackButton() const {
        const engine::SceneObject* attack =
            runtime.Find("UI Root/Camera/Anchor-BottomRight/Panel/Sprite/AttackButton");
        return attack ? attack->Get<ui::Widget>() : nullptr;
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

    EXPECT_LT(ShadowRatio(p, feet), 0.8f) << "a shadow under and behind him, light in front";

    // The attack button is drawn at its layout place, in its own colour.
    const ui::Widget* button = AttackButton();
    ASSERT_NE(button, nullptr);
    // Low on its right, clear of the sword drawn across it and the highlight at its top.
    const glm::vec2 clear =
        button->ScreenRect().Center() + glm::vec2(0.55f, -0.45f) * button->size.x * 0.5f;
    const glm::vec2 at = app::UiViewport::Fit(glm::vec2(kSize)).ToWindow(clear);
    const glm::vec3 drawn = p.Around(at, 4);
    EXPECT_LT(glm::distance(drawn, glm::vec3(button->color)), 0.2f)
        << "drawn " << drawn.r << "," << drawn.g << "," << drawn.b;
}

// A heavy blow as it shows: the third slash of a combo lands, the struck body lights up.
TEST_F(Screens, AHeavyBlowLightsTheStruckBodyUp) {
    engine::SceneObject& hero = StartLevel(1);
    engine::SceneObject* enemy = runtime.FindByTag(Tags::enemy);
    ASSERT_NE(enemy, nullptr);
    auto* health = enemy->Get<EnemyHealth>();
    health->enemyHealth = health->realHealth = 1e6f;  // it stands up to the whole combo
    if (auto* agent = enemy->Get<engine::NavAgent>())
        agent->Warp(hero.Position() + glm::vec3(0.6f, 0.f, 2.2f));
    runtime.Step(1.f / 60.f);
    hero.LookAt(enemy->Position());
    const glm::vec2 chest = OnScreen(enemy->Position() + glm::vec3(0.f, 1.2f, 0.f));
    const Picture before = Draw("hit-before");

    auto* animator = hero.Get<engine::Animator>();
    animator->SetBool("Attack", true);
    const engine::Rig* body = enemy->Get<engine::Rig>();
    ASSERT_NE(body, nullptr);
    int frames = 0;
    while (!(animator->IsInState("Slash3") && body->FlashAmount(runtime.Time().gameTime) > 0.9f) &&
           ++frames < 600)
        runtime.Step(1.f / 60.f);
    ASSERT_LT(frames, 600) << "the third slash never landed";
    runtime.Step(1.f / 60.f);
    const Picture hit = Draw("hit");
    EXPECT_GT(Luminance(hit.Around(OnScreen(enemy->Position() + glm::vec3(0.f, 1.2f, 0.f)))),
              Luminance(before.Around(chest)) + 0.2f)
        << "the struck body flashes";
}

// On a run each footfall leaves a puff of dust behind him, settling as he goes.
TEST_F(Screens, ARunLeavesDustBehindTheHero) {
    engine::SceneObject& hero = StartLevel(1);
    hero.Get<engine::Animator>()->SetBool("Run", true);
    for (int i = 0; i < 50; ++i) runtime.Step(1.f / 60.f);
    Draw("run");
    int behind = 0;
    for (const engine::Particle& p : runtime.GetService<engine::RenderWorld>().Particles()) {
        const glm::vec3 back = hero.Position() - p.position;
        if (p.position.y < 0.6f && glm::dot(back, hero.Forward()) > 0.3f && glm::length(back) < 4.f)
            ++behind;
    }
    EXPECT_GE(behind, 10) << "low over the ground, in his wake";
}

// At low quality the world is drawn at half the window's size without shadows, and still
// shows the hero against the ground; the UI over it stays at the window's own resolution.
TEST_F(Screens, LowQualityKeepsTheHeroAndTheButtonsButDropsTheShadow) {
    engine::SceneObject& hero = StartLevel(1);
    const Picture high = Draw("fight-high");
    renderer.SetQuality(app::Quality::Low);
    const Picture p = Draw("fight-low");

    const glm::vec3 feet = hero.Position();
    const glm::vec3 ground = p.Around(OnScreen(feet + glm::vec3(2.5f, 0.f, 0.f)));
    const glm::vec3 body = p.Around(OnScreen(feet + glm::vec3(0.f, 1.25f, 0.f)), 2);
    EXPECT_GT(glm::distance(body, ground), 0.25f) << "his silhouette, not the ground, at his chest";
    EXPECT_GT(ShadowRatio(p, feet), 0.9f) << "no shadow behind him";
    // Half the window's size is stretched by doubling each pixel, never by blending four:
    // round the hero, where no UI lies, every aligned 2x2 block is one colour.
    const glm::vec2 round = OnScreen(feet + glm::vec3(0.f, 0.8f, 0.f));
    int blocks = 0, blended = 0;
    for (int y = int(round.y) / 2 * 2 - 48; y < int(round.y) + 48; y += 2)
        for (int x = int(round.x) / 2 * 2 - 48; x < int(round.x) + 48; x += 2) {
            const glm::vec2 at(x, y);
            const glm::vec3 c = p.At(at);
            ++blocks;
            for (glm::vec2 d : {glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)})
                if (p.At(at + d) != c) {
                    ++blended;
                    break;
                }
        }
    EXPECT_GT(blocks, 2000);
    EXPECT_EQ(blended, 0) << "the world's pixels are doubled, not blurred";

    // The attack button is opaque: inside it, sword and all, the picture owes nothing to the
    // world, so it is the high quality's pixel for pixel.
    const ui::Widget* button = AttackButton();
    ASSERT_NE(button, nullptr);
    const app::UiViewport fit = app::UiViewport::Fit(glm::vec2(kSize));
    const glm::vec2 centre = fit.ToWindow(button->ScreenRect().Center());
    const float r = button->size.x * 0.5f * 0.8f * fit.scale;
    int differing = 0, inside = 0;
    for (float dy = -r; dy <= r; ++dy)
        for (float dx = -r; dx <= r; ++dx) {
            if (dx * dx + dy * dy > r * r) continue;
            ++inside;
            const glm::vec2 at = centre + glm::vec2(dx, dy);
            if (glm::distance(p.At(at), high.At(at)) > 0.03f) ++differing;
        }
    EXPECT_GT(inside, 1000);
    EXPECT_LT(differing, inside / 100) << "the UI is drawn at the window's own resolution";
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

// Gives `body`, which wears `worn`, a copy of it to repaint: the run's material is every
// body's of that character, and stays as it was.
engine::Material& OwnMaterial(engine::Rig& body, const engine::MaterialPtr& worn) {
    auto own = std::make_shared<engine::Material>(*worn);
    if (body.material == worn) body.material = own;
    return *own;
}

TEST_F(Screens, ASkinSetOnTheCharactersMaterialColoursHisBody) {
    engine::SceneObject& hero = StartLevel(1);
    engine::Rig* body = hero.Get<engine::Rig>();
    ASSERT_TRUE(body && body->material);
    const glm::vec2 at = OnScreen(body->BoneWorldPosition("spine") + glm::vec3(0.f, 0.25f, 0.f));
    const int before = GreenPixels(Draw("default-look"), at, 12);

    // A colour no default look has: bright green cloth, magenta trims.
    auto skin = std::make_shared<engine::Texture>();
    skin->name = "TestSkin";
    skin->color = {0.1f, 0.85f, 0.1f, 1.f};
    skin->accent = {0.9f, 0.1f, 0.9f, 1.f};
    OwnMaterial(*body, body->material).mainTexture = skin;
    const int after = GreenPixels(Draw("skin"), at, 12);

    EXPECT_LT(before, 5) << "the default look is not green";
    EXPECT_GT(after, 60) << "the body wears the skin";
}

// Of the pixels round a point, those plainly green (the cloth) and those plainly blue (ink).
std::pair<int, int> GreenAndBlue(const Picture& p, glm::vec2 centre, int r) {
    int green = 0, blue = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const glm::vec3 c = p.At(centre + glm::vec2(dx, dy));
            if (c.g > c.r + 0.15f && c.g > c.b + 0.15f) ++green;
            if (c.b > c.r + 0.15f && c.b > c.g + 0.15f) ++blue;
        }
    return {green, blue};
}

// A skin's pattern is drawn on the cloth: each one shows its ink beside the cloth colour on
// the character screen's body, and a plain skin shows no ink at all.
TEST_F(Screens, ASkinsPatternShowsItsInkOnTheCloth) {
    ASSERT_TRUE(runtime.LoadSceneNow("TankSelection"));
    runtime.Step(1.f / 60.f);
    TankSelection* screen = TankSelection::Instance.Get();
    ASSERT_NE(screen, nullptr);
    engine::SceneObject* kaze = runtime.Find("Characters/Kaze");
    ASSERT_NE(kaze, nullptr);
    engine::Rig* body = kaze->Get<engine::Rig>();
    ASSERT_TRUE(body && body->material);
    const glm::vec2 chest = OnScreen(body->BoneWorldPosition("spine") + glm::vec3(0.f, 0.3f, 0.f));
    engine::Material& material = OwnMaterial(*body, body->material);

    using P = engine::Pattern;
    const struct {
        P pattern;
        const char* name;
    } cases[] = {{P::Plain, "plain"},       {P::Stripes, "stripes"}, {P::Checks, "checks"},
                 {P::Diamonds, "diamonds"}, {P::Weave, "weave"},     {P::Hems, "hems"},
                 {P::Waves, "waves"}};
    for (const auto& c : cases) {
        auto skin = std::make_shared<engine::Texture>();
        skin->name = std::string("Test_") + c.name;
        skin->color = {0.1f, 0.8f, 0.1f, 1.f};
        skin->accent = {0.8f, 0.8f, 0.8f, 1.f};
        skin->pattern = c.pattern;
        skin->ink = {0.1f, 0.15f, 0.9f, 1.f};
        material.mainTexture = skin;
        // Hems band the lower edge of each part: look from the waist up.
        const glm::vec2 at = c.pattern == P::Hems ? chest + glm::vec2(0.f, 30.f) : chest;
        const auto [green, blue] = GreenAndBlue(Draw(std::string("pattern-") + c.name), at, 24);
        constexpr int kArea = 49 * 49;
        EXPECT_GT(green, kArea / 10) << c.name << ": the cloth colour shows";
        if (c.pattern == P::Plain)
            EXPECT_EQ(blue, 0) << "a plain skin has no ink";
        else
            EXPECT_GT(blue, kArea / 20) << c.name << ": its ink shows on the chest";
    }
}

// Two skins of one character, previewed on the character screen, are two different bodies.
TEST_F(Screens, TwoSkinsOnTheCharacterScreenAreTwoDifferentBodies) {
    ASSERT_TRUE(runtime.LoadSceneNow("TankSelection"));
    runtime.Step(1.f / 60.f);
    TankSelection* screen = TankSelection::Instance.Get();
    ASSERT_NE(screen, nullptr);
    screen->Select_Tanks(1);
    runtime.Step(1.f / 60.f);
    const engine::SceneObject* tora = runtime.Find("Characters/Tora");
    ASSERT_TRUE(tora && tora->Get<engine::Rig>());
    const glm::vec2 chest =
        OnScreen(tora->Get<engine::Rig>()->BoneWorldPosition("spine") + glm::vec3(0.f, 0.3f, 0.f));
    screen->ChangeTexture(0);
    const Picture ember = Draw("selection-Tora_Ember");
    screen->ChangeTexture(2);
    const Picture jade = Draw("selection-Tora_Jade");
    screen->DefaultSkin();

    int differing = 0;
    constexpr int r = 24;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const glm::vec2 at = chest + glm::vec2(dx, dy);
            if (glm::distance(ember.At(at), jade.At(at)) > 0.2f) ++differing;
        }
    EXPECT_GT(differing, (2 * r + 1) * (2 * r + 1) * 3 / 4) << "the chest changes with the skin";
}

// The salesman is a body of his own: a wide hat over his head and a robe that flares towards
// its hem, not a rounded column.
TEST_F(Screens, TheSalesmanIsARobedFigureUnderAWideHat) {
    ASSERT_TRUE(runtime.LoadSceneNow("Scene1"));
    for (int i = 0; i < 3; ++i) runtime.Step(1.f / 60.f);
    engine::SceneObject* man = runtime.FindByTag(Tags::salesMan);
    ASSERT_NE(man, nullptr);
    std::vector<engine::Visual*> parts;
    man->GetAllInChildren(parts);
    // His silhouette is what changes when he is hidden; his shadow would blur it.
    for (engine::Visual* v : parts) v->castShadow = false;
    ASSERT_NE(man->Get<engine::Rig>(), nullptr);
    man->Get<engine::Rig>()->castShadow = false;
    engine::Camera* camera = engine::Camera::Main(runtime);
    ASSERT_NE(camera, nullptr);
    const glm::vec3 feet = man->Position();
    camera->Object().SetPosition(feet + glm::vec3(0.f, 1.f, 4.5f));
    camera->Object().LookAt(feet + glm::vec3(0.f, 1.f, 0.f));
    const Picture with = Draw("salesman");
    man->SetActive(false);
    const Picture without = Draw("salesman-hidden");
    man->SetActive(true);

    // His width in pixels at a height above his feet.
    auto width = [&](float height) {
        const glm::vec2 row = OnScreen(feet + glm::vec3(0.f, height, 0.f));
        int n = 0;
        for (int dx = -300; dx <= 300; ++dx) {
            const glm::vec2 at = row + glm::vec2(dx, 0.f);
            if (glm::distance(with.At(at), without.At(at)) > 0.06f) ++n;
        }
        return n;
    };
    const int brim = width(1.76f), face = width(1.64f), waist = width(0.95f), hem = width(0.2f);
    EXPECT_GT(face, 20) << "he is in the picture";
    EXPECT_GT(brim, face * 2) << "the hat's brim stands wide of his face";
    EXPECT_GT(brim, waist) << "wider than his shoulders";
    EXPECT_GT(hem, waist * 11 / 10) << "the robe flares to its hem";
}

}  // namespace

namespace {

// What is drawn follows the animation state: a cast raises both hands over the head, and a
// dead enemy lies on the ground.
TEST_F(Screens, ACastRaisesTheHandsAndTheDeadLieDown) {
    engine::SceneObject& hero = StartLevel(1);
    const engine::Rig* body = hero.Get<engine::Rig>();
    ASSERT_NE(body, nullptr);
    auto height = [&](const char* bone) { return body->BoneWorldPosition(bone).y; };
    EXPECT_LT(height("handL"), height("head")) << "standing, hands low";

    auto& input = runtime.GetService<engine::Input>();
    input.SetKey("1", true);
    runtime.Step(1.f / 60.f);
    input.SetKey("1", false);
    for (int i = 0; i < 12; ++i) runtime.Step(1.f / 60.f);  // the raise, before the slam
    Draw("skill");
    EXPECT_GT(height("handL"), height("head"));
    EXPECT_GT(height("handR"), height("head"));
    for (int i = 0; i < 100; ++i) runtime.Step(1.f / 60.f);  // the slam and its ring of blasts
    Draw("skill-blast");

    engine::SceneObject* enemy = runtime.FindByTag(Tags::enemy);
    ASSERT_NE(enemy, nullptr);
    const engine::Rig* enemyBody = enemy->Get<engine::Rig>();
    ASSERT_NE(enemyBody, nullptr);
    auto headHeight = [&] { return enemyBody->BoneWorldPosition("head").y - enemy->Position().y; };
    EXPECT_GT(headHeight(), 1.2f) << "standing";
    // Brought before the hero, where the camera sees it fall.
    if (auto* agent = enemy->Get<engine::NavAgent>())
        agent->Warp(hero.Position() + glm::vec3(1.5f, 0.f, 2.5f));
    runtime.Step(1.f / 60.f);
    auto* health = enemy->Get<EnemyHealth>();
    health->EnemyTakeBlood(health->realHealth + 1.f);
    for (int i = 0; i < 90; ++i) runtime.Step(1.f / 60.f);
    Draw("death");
    EXPECT_LT(headHeight(), 0.6f) << "lying, head on the ground";
}

}  // namespace

namespace {

// Pixels round a point that are brighter in `after` than in `before` by a margin.
int Brightened(const Picture& before, const Picture& after, glm::vec2 centre, int r) {
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const glm::vec2 at = centre + glm::vec2(dx, dy);
            if (Luminance(after.At(at)) > Luminance(before.At(at)) + 0.15f) ++n;
        }
    return n;
}

// The second path's effects as play sets them off: a whirlwind where a spawner's enemy is
// about to stand, and the boss's ring of fire running out over the ground past its own
// patches, then his earth blow.
TEST_F(Screens, TheBossRingRunsOutOverTheGroundAndAWhirlwindSpins) {
    ASSERT_TRUE(runtime.LoadSceneNow("Scene1"));
    const auto step = [&](float seconds) {
        for (int i = 0; i < int(seconds * 60.f + 0.5f); ++i) runtime.Step(1.f / 60.f);
    };
    step(0.1f);
    engine::SceneObject* hero = runtime.FindByTag(Tags::player);
    ASSERT_NE(hero, nullptr);
    const auto place = [&](glm::vec3 at) {
        if (auto* agent = hero->Get<engine::NavAgent>()) agent->Warp(at);
        hero->SetPosition(at);
    };
    const engine::SceneObject* zone = runtime.Find("World/EnemyInstance3");
    const engine::SceneObject* passage = runtime.Find("World/NextScene");
    ASSERT_TRUE(zone && passage);
    // In the spawn zone, its whirlwind just ahead on his right.
    place(zone->Position() + glm::vec3(1.5f, 0.f, 1.8f));
    step(0.95f);  // the column full, the enemy about to stand in it
    Draw("whirlwind");

    place(passage->Position());  // the passage to the boss
    step(0.1f);
    ASSERT_NE(runtime.Find("BossStartMove"), nullptr) << "in the boss's arena";
    place({0.f, 0.f, 4.f});  // woken as the hero came in, he comes on until he can throw the ring
    engine::SceneObject* boss = runtime.FindByTag(Tags::boss);
    ASSERT_NE(boss, nullptr);
    const engine::Animator* animator = boss->Get<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    int frames = 0;
    while (!animator->IsInState("Skill1") && ++frames < 600) runtime.Step(1.f / 60.f);
    ASSERT_LT(frames, 600) << "no ring in ten seconds";
    const Picture before = Draw("boss-ring-before");  // arms going up, nothing on the ground yet
    while (!runtime.Find("BossRing") && ++frames < 600) runtime.Step(1.f / 60.f);
    step(0.25f);
    const Picture ring = Draw("boss-ring");
    // Past the patches (3.8 m out, 1.1 m wide) only the embers can light the ground.
    int lit = 0;
    for (float deg : {90.f, 120.f, 240.f, 270.f}) {
        const float a = glm::radians(deg);
        const glm::vec3 out = 5.8f * glm::vec3(std::sin(a), 0.f, std::cos(a));
        lit += Brightened(before, ring, OnScreen(boss->Position() + out), 10);
    }
    EXPECT_GT(lit, 25) << lit << " pixels lit past the patches";

    place(boss->Position() + 0.4f * boss->Forward());  // close enough for the earth blow
    frames = 0;
    while (!runtime.Find("BossBlow") && ++frames < 600) runtime.Step(1.f / 60.f);
    ASSERT_LT(frames, 600) << "no earth blow in ten seconds";
    step(0.3f);
    Draw("boss-blow");
}

}  // namespace

namespace {

// Each place dressed: the gate nearest the hero and the lanterns by it drawn where the scene
// stands them, each lamp lit lighter than the stone round it.
TEST_F(Screens, ThePlacesAreDressedAndTheirLampsGlow) {
    struct Look {
        const char* picture;
        glm::vec3 eye, target;  // from the gate, on the hero's side of it
    };
    auto check = [&](const Look& look) {
        SCOPED_TRACE(look.picture);
        engine::SceneObject* props = runtime.Find("Environment/Props");
        ASSERT_NE(props, nullptr);
        const engine::SceneObject* hero = runtime.FindByTag(Tags::player);
        ASSERT_NE(hero, nullptr);
        const auto ground = [](const engine::SceneObject& o) {
            return glm::vec2(o.Position().x, o.Position().z);
        };
        const glm::vec2 from = ground(*hero);
        const engine::SceneObject* gate = nullptr;
        for (const auto& prop : props->Children())
            if (prop->name == "Gate" &&
                (!gate || glm::distance(ground(*prop), from) < glm::distance(ground(*gate), from)))
                gate = prop.get();
        ASSERT_NE(gate, nullptr);
        std::vector<glm::vec2> lanterns;
        for (const auto& prop : props->Children())
            if (prop->name == "StoneLantern" && glm::distance(ground(*prop), ground(*gate)) < 8.f)
                lanterns.push_back(ground(*prop));
        EXPECT_EQ(lanterns.size(), 2u) << "a lantern either side of the gate";

        engine::Camera* camera = engine::Camera::Main(runtime);
        ASSERT_NE(camera, nullptr);
        camera->Object().SetPosition(gate->Position() + look.eye);
        camera->Object().LookAt(gate->Position() + look.target);
        const Picture with = Draw(look.picture);
        props->SetActive(false);
        const Picture without = Draw(std::string(look.picture) + "-bare");
        props->SetActive(true);
        const auto at = [&](glm::vec2 ground, float height) {
            return OnScreen({ground.x, height, ground.y});
        };
        EXPECT_GT(glm::distance(with.Around(at(ground(*gate), 3.3f), 1),
                                without.Around(at(ground(*gate), 3.3f), 1)),
                  0.1f)
            << "the gate's cross beam";
        for (glm::vec2 lantern : lanterns) {
            const glm::vec3 lamp = with.Around(at(lantern, 1.21f), 1);
            EXPECT_GT(glm::distance(lamp, without.Around(at(lantern, 1.21f), 1)), 0.1f)
                << "a lantern at " << lantern.x << ", " << lantern.y;
            EXPECT_GT(Luminance(lamp), Luminance(with.Around(at(lantern, 0.6f), 1)) + 0.1f)
                << "its lamp over its post";
        }
    };

    StartLevel(1);
    check({"arena", {0.f, 14.f, -30.9f}, {0.f, 1.f, -4.9f}});

    ASSERT_TRUE(runtime.LoadSceneNow("Scene1"));
    for (int i = 0; i < 3; ++i) runtime.Step(1.f / 60.f);
    check({"world", {0.f, 10.f, -15.1f}, {0.f, 1.5f, -0.1f}});

    engine::SceneObject* hero = runtime.FindByTag(Tags::player);
    ASSERT_NE(hero, nullptr);
    const engine::SceneObject* passage = runtime.Find("World/NextScene");
    ASSERT_NE(passage, nullptr);
    if (auto* agent = hero->Get<engine::NavAgent>()) agent->Warp(passage->Position());
    hero->SetPosition(passage->Position());
    for (int i = 0; i < 6; ++i) runtime.Step(1.f / 60.f);
    ASSERT_NE(runtime.Find("BossStartMove"), nullptr) << "in the boss's arena";
    check({"boss-arena", {0.f, 14.f, -31.4f}, {0.f, 1.f, -7.4f}});
}

// The settings screen over the main menu, as the Settings button opens it: an opaque panel with
// its controls on it, the menu hidden behind.
TEST_F(Screens, TheSettingsScreenStandsOpaqueOverTheMenu) {
    engine::Store::Of(runtime).SetFloat("MusicVolume", 0.7f);
    engine::Store::Of(runtime).SetString("Quality", "medium");
    ASSERT_TRUE(runtime.LoadSceneNow("MainMenu"));
    for (int i = 0; i < 3; ++i) runtime.Step(1.f / 60.f);
    engine::SceneObject* opener = runtime.Find("UI Root/Menu/Settings");
    ASSERT_NE(opener, nullptr);
    opener->Get<ui::Button>()->Click();
    for (int i = 0; i < 3; ++i) runtime.Step(1.f / 60.f);
    const Picture p = Draw("settings");
    // Reference pixels (y up, centre 640, 360) to the picture's (y down).
    const auto at = [](glm::vec2 offset) { return glm::vec2(640.f + offset.x, 360.f - offset.y); };
    const glm::vec3 panel = p.Around(at({0.f, -130.f}));
    EXPECT_NEAR(panel.r, 0.08f, 0.02f) << "the panel between its rows, nothing of the menu";
    EXPECT_NEAR(panel.b, 0.1f, 0.02f);
    EXPECT_GT(glm::distance(p.Around(at({190.f, -150.f}), 1), panel), 0.1f) << "the Close button";
    EXPECT_GT(glm::distance(p.Around(at({0.f, 132.f}), 1), panel), 0.1f)
        << "the music slider, kept at 0.7";
}

// The controls screen over the level's pause panel: a row per action in two columns, each a
// button on the opaque panel; then the capture panel over the rows as one is pressed.
TEST_F(Screens, TheControlsScreenShowsARowPerActionAndItsCapture) {
    StartLevel(1);
    const auto click = [&](const char* path) {
        engine::SceneObject* o = runtime.Find(path);
        ASSERT_NE(o, nullptr) << path;
        o->Get<ui::Button>()->Click();
        for (int i = 0; i < 3; ++i) runtime.Step(1.f / 60.f);
    };
    click("UI Root/Camera/Anchor-TopRight/PauseBtn");
    click("UI Root/Camera/Anchor-Center/Panels/PausePanel/ControlsBtn");
    const Picture p = Draw("controls");
    const auto at = [](glm::vec2 offset) { return glm::vec2(640.f + offset.x, 360.f - offset.y); };
    const glm::vec3 panel = p.Around(at({134.f, -82.f}));
    EXPECT_NEAR(panel.r, 0.08f, 0.02f) << "the panel where the right column ends";
    EXPECT_NEAR(panel.b, 0.1f, 0.02f);
    for (const glm::vec2 row : {glm::vec2{-240.f, 138.f}, glm::vec2{240.f, -38.f}})
        EXPECT_GT(glm::distance(p.Around(at(row), 1), panel), 0.1f)
            << "a row at " << row.x << ", " << row.y;

    click("UI Root/Camera/Anchor-Center/Panels/PausePanel/ControlsPanel/AttackRow");
    const Picture capture = Draw("controls-capture");
    const glm::vec3 over = capture.Around(at({-200.f, 80.f}));
    EXPECT_NEAR(over.r, 0.14f, 0.02f) << "the capture panel over the rows";
    EXPECT_GT(glm::distance(capture.Around(at({-240.f, 138.f}), 1), over), 0.05f)
        << "the rows above it still in sight";
}

}  // namespace

namespace {

// The world's HUD as the player first sees it: the radar with its markers and the goal's ring,
// and the objective's line under it.
TEST_F(Screens, TheWorldsHudShowsTheRadarItsGoalAndTheObjective) {
    ASSERT_TRUE(runtime.LoadSceneNow("Scene1"));
    for (int i = 0; i < 3; ++i) runtime.Step(1.f / 60.f);
    const Picture p = Draw("world-hud");
    const app::UiViewport fit = app::UiViewport::Fit(glm::vec2(kSize));
    const auto widget = [&](const char* path) {
        const engine::SceneObject* o = runtime.Find(path);
        return o ? o->Get<ui::Widget>() : nullptr;
    };
    const ui::Widget* ring = widget("UI Root/Camera/Overlays/Radar/Goal");
    const ui::Widget* line = widget("UI Root/Camera/Overlays/Objective/Line/Back");
    ASSERT_TRUE(ring && line);
    // The ring's band, left of its centre (the rim of the disc runs through its middle).
    const glm::vec2 band = ring->ScreenRect().Center() - glm::vec2(ring->size.x * 0.4f, 0.f);
    EXPECT_LT(glm::distance(p.Around(fit.ToWindow(band), 1), glm::vec3(ring->color)), 0.25f)
        << "the goal's ring";
    // The line's pill darkens the ground at its right end, clear of the text, against the
    // ground just past it (the ground's own pattern varies less than that).
    const glm::vec2 end = line->ScreenRect().Center() + glm::vec2(line->size.x * 0.42f, 0.f);
    const glm::vec2 past = line->ScreenRect().Center() + glm::vec2(line->size.x * 0.56f, 0.f);
    EXPECT_LT(Luminance(p.Around(fit.ToWindow(end), 2)),
              0.7f * Luminance(p.Around(fit.ToWindow(past), 2)))
        << "the objective's pill";
}

TEST_F(Screens, AWallBetweenTheCameraAndTheHeroIsCutAwayRoundHim) {
    ASSERT_TRUE(runtime.LoadSceneNow("Scene1"));
    for (int i = 0; i < 3; ++i) runtime.Step(1.f / 60.f);
    engine::SceneObject* hero = runtime.FindByTag(Tags::player);
    engine::Camera* camera = engine::Camera::Main(runtime);
    ASSERT_TRUE(hero && camera);
    ASSERT_EQ(camera->subject.Get(), hero) << "the world's camera keeps the hero in sight";
    const glm::vec3 chest = hero->Position() + glm::vec3(0.f, camera->subjectHeight, 0.f);
    const Picture open = Draw("camera-open");

    // A wall across the middle of the view line, wider and taller than he is on screen.
    engine::SceneObject& wall = runtime.ActiveScene()->CreateObject("Wall");
    const glm::vec3 eye = camera->Object().Position();
    wall.localPosition = glm::mix(eye, chest, 0.5f);
    wall.LookAt(wall.localPosition + glm::vec3(chest.x - eye.x, 0.f, chest.z - eye.z),
                glm::vec3(0.f, 1.f, 0.f));
    auto& look = wall.Add<engine::Visual>();
    look.size = {8.f, 12.f, 0.4f};
    look.color = {0.9f, 0.1f, 0.8f, 1.f};
    look.castShadow = false;  // so what shows through is lit as before
    const Picture cut = Draw("camera-wall");
    const engine::Ref<engine::SceneObject> subject = camera->subject;
    camera->subject.Reset();
    const Picture hidden = Draw("camera-wall-uncut");
    camera->subject = subject;

    // Round his chest, the share of pixels that show what the open view shows there.
    const glm::vec2 centre = OnScreen(chest);
    const auto throughShare = [&](const Picture& p) {
        int same = 0, all = 0;
        for (int dy = -12; dy <= 12; ++dy)
            for (int dx = -12; dx <= 12; ++dx, ++all) {
                const glm::vec2 at = centre + glm::vec2(dx, dy);
                same += glm::distance(p.At(at), open.At(at)) < 0.03f ? 1 : 0;
            }
        return float(same) / float(all);
    };
    EXPECT_GT(throughShare(cut), 0.6f) << "the hero shows through the cut";
    EXPECT_LT(throughShare(hidden), 0.05f) << "the wall hides him when nothing is cut";
    // Away from him the wall stands whole.
    const glm::vec2 aside = OnScreen(wall.localPosition + wall.Right() * 3.5f);
    EXPECT_LT(glm::distance(cut.Around(aside, 2), hidden.Around(aside, 2)), 0.01f);
    EXPECT_GT(glm::distance(cut.Around(aside, 2), open.Around(aside, 2)), 0.2f);
}

}  // namespace

namespace {

// A new scene comes up out of a curtain drawn over it, while the scene itself is there from the
// frame its load was asked for: the fade is the picture's alone.
TEST_F(Screens, ANewSceneFadesInWithoutWaitingForTheFade) {
    renderer.SetTransitions(true);
    ASSERT_TRUE(runtime.LoadSceneNow("MainMenu"));
    for (int i = 0; i < 3; ++i) runtime.Step(1.f / 60.f);
    const Picture menu = Draw("menu");
    const glm::vec2 at{640.f, 250.f};  // the Play button
    EXPECT_GT(Luminance(menu.Around(at)), 0.2f);

    runtime.LoadScene("TankSelection");
    runtime.Step(1.f / 60.f);
    ASSERT_EQ(runtime.ActiveScene()->Name(), "TankSelection") << "loaded when it was asked to";
    const Picture curtain = Draw("transition");
    EXPECT_LT(Luminance(curtain.Around(at)), 0.1f) << "the new screen still under the curtain";

    for (int i = 0; i < 30; ++i) runtime.Step(1.f / 60.f);
    renderer.SetTransitions(false);
    const Picture still = Draw("selection-still");
    renderer.SetTransitions(true);
    const Picture shown = Draw("selection");
    EXPECT_EQ(shown.rgba, still.rgba) << "half a second on, the curtain is gone";
}

// A screen over another fades and rises in, while it takes the input from the first frame.
TEST_F(Screens, AScreenOverAnotherFadesInAndAnswersAtOnce) {
    ASSERT_TRUE(runtime.LoadSceneNow("MainMenu"));
    for (int i = 0; i < 3; ++i) runtime.Step(1.f / 60.f);
    renderer.SetTransitions(true);
    Draw("menu-before-settings");
    runtime.Find("UI Root/Menu/Settings")->Get<ui::Button>()->Click();
    runtime.Step(1.f / 60.f);
    engine::SceneObject* settings = runtime.Find("UI Root/SettingsPanel");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(runtime.GetService<ui::UiSystem>().TopModal(), settings) << "it answers at once";
    const glm::vec2 inside{640.f, 360.f + 130.f};  // the panel between its rows
    const Picture rising = Draw("settings-rising");
    for (int i = 0; i < 18; ++i) runtime.Step(1.f / 60.f);
    const Picture risen = Draw("settings-risen");
    renderer.SetTransitions(false);
    EXPECT_EQ(risen.rgba, Draw("settings-still").rgba) << "a third of a second on, in place";
    EXPECT_GT(glm::distance(rising.Around(inside), risen.Around(inside)), 0.05f)
        << "the menu still shows through it as it comes up";
}

}  // namespace

namespace {

// The front-most framed panel up on the loaded scenes, or null.
ui::Panel* TopDialog(engine::Runtime& runtime) {
    ui::Panel* top = nullptr;
    for (engine::Scene* scene : runtime.LoadedScenes())
        for (const auto& root : scene->Roots()) {
            std::vector<ui::Panel*> panels;
            root->GetAllInChildren(panels);
            for (ui::Panel* p : panels)
                if (p->framed && p->IsLive() && (!top || p->depth >= top->depth)) top = p;
        }
    return top;
}

// Each screen's dialog as it comes up in play: the consent's terms, the menu's question before
// leaving, the level's pause and the world's shop stand out of what is behind them on a gold
// frame, with a shadow below and to the right.
TEST_F(Screens, TheDialogsAreFramedAndCastAShadow) {
    const auto check = [&](const char* picture) {
        SCOPED_TRACE(picture);
        ui::Panel* dialog = TopDialog(runtime);
        ASSERT_NE(dialog, nullptr);
        const Picture framed = Draw(picture);
        dialog->framed = false;
        const Picture plain = Draw(std::string(picture) + "-plain");
        dialog->framed = true;
        const app::UiViewport fit = app::UiViewport::Fit(glm::vec2(kSize));
        const ui::Rect r = dialog->ScreenRect();
        const glm::vec2 edge = fit.ToWindow({r.Center().x + 40.f, r.max.y - 1.f});
        EXPECT_LT(glm::distance(framed.Around(edge, 0), glm::vec3(app::ui_style::kGold)), 0.15f)
            << "the gold frame along its top";
        const glm::vec2 below = fit.ToWindow({r.Center().x + 40.f, r.min.y - 4.f});
        EXPECT_LT(Luminance(framed.Around(below, 1)), Luminance(plain.Around(below, 1)) * 0.85f)
            << "its shadow under it";
    };

    ASSERT_TRUE(runtime.LoadSceneNow("Consent"));
    for (int i = 0; i < 30; ++i) runtime.Step(1.f / 60.f);
    ASSERT_NE(TopDialog(runtime), nullptr) << "the first start asks about privacy";
    const Picture consent = Draw("consent");
    const ui::Rect terms = TopDialog(runtime)->ScreenRect();
    EXPECT_LT(glm::distance(consent.Around(app::UiViewport::Fit(glm::vec2(kSize))
                                               .ToWindow({terms.Center().x, terms.max.y - 1.f}),
                                           0),
                            glm::vec3(app::ui_style::kGold)),
              0.15f);

    ASSERT_TRUE(runtime.LoadSceneNow("MainMenu"));
    for (int i = 0; i < 3; ++i) runtime.Step(1.f / 60.f);
    auto& input = runtime.GetService<engine::Input>();
    input.SetKey("escape", true);
    runtime.Step(1.f / 60.f);
    input.SetKey("escape", false);
    runtime.Step(1.f / 60.f);
    check("menu-exit");

    StartLevel(3);
    runtime.Find("UI Root/Camera/Anchor-TopRight/PauseBtn")->Get<ui::Button>()->Click();
    runtime.Step(1.f / 60.f);
    check("pause");

    ASSERT_TRUE(runtime.LoadSceneNow("Scene1"));
    for (int i = 0; i < 3; ++i) runtime.Step(1.f / 60.f);
    engine::SceneObject* hero = runtime.FindByTag(Tags::player);
    const engine::SceneObject* man = runtime.FindByTag(Tags::salesMan);
    ASSERT_TRUE(hero && man);
    const glm::vec3 at = man->Position() + glm::vec3(0.f, 0.f, 1.f);
    if (auto* agent = hero->Get<engine::NavAgent>()) agent->Warp(at);
    hero->SetPosition(at);
    for (int i = 0; i < 10; ++i) runtime.Step(1.f / 60.f);
    check("shop");
}

}  // namespace

namespace {

// The rating question over the won level's panel: nothing of the panel under it shows through,
// or its message reads through the question's own.
TEST_F(Screens, TheRatingQuestionHidesTheWinMessageUnderIt) {
    StartLevel(3);
    const std::string panels = "UI Root/Camera/Anchor-Center/Panels/";
    engine::SceneObject* win = runtime.FindIncludingInactive(panels + "WinPanel");
    engine::SceneObject* rate = runtime.FindIncludingInactive(panels + "RatePanel");
    ASSERT_TRUE(win && rate);
    win->SetActive(true);
    rate->SetActive(true);
    auto* message = win->FindChild("Message")->Get<ui::Label>();
    message->text = "Congratulations, you got 150 coins";
    runtime.Step(1.f / 60.f);
    const Picture with = Draw("rate");
    message->text.clear();
    const Picture without = Draw("rate-no-message");

    const app::UiViewport fit = app::UiViewport::Fit(glm::vec2(kSize));
    const ui::Rect box = message->ScreenRect();
    int showing = 0;
    for (float y = box.min.y; y < box.max.y; y += 1.f)
        for (float x = box.min.x; x < box.max.x; x += 1.f) {
            const glm::vec2 at = fit.ToWindow({x, y});
            if (glm::distance(with.At(at), without.At(at)) > 0.02f) ++showing;
        }
    EXPECT_EQ(showing, 0) << "pixels of the win message through the question";
}

}  // namespace
