// The look, where a fault would show in a drawn frame: the ground's pattern far from the eye
// (there, and not shimmering), each place's grade on every world pixel, and the ink round a
// character standing on a ground of its own colour.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/render/Grade.h"
#include "app/render/Renderer.h"
#include "app/render/Sun.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Grading.h"
#include "engine/render/Visual.h"
#include "tests/app/screens/OffscreenGame.h"

namespace {

constexpr glm::ivec2 kSize{1280, 720};

float Luminance(glm::vec3 c) {
    return glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f));
}

struct Frame {
    std::vector<uint8_t> rgba;
    glm::vec3 At(int x, int y) const {
        const uint8_t* c = rgba.data() + (size_t(y) * kSize.x + size_t(x)) * 4;
        return glm::vec3(c[0], c[1], c[2]) / 255.f;
    }
    float Lum(int x, int y) const { return Luminance(At(x, y)); }
};

engine::Visual& AddShape(engine::SceneObject& o, engine::Primitive shape, glm::vec3 size,
                         glm::vec4 color) {
    auto& v = o.Add<engine::Visual>();
    v.primitive = shape;
    v.size = size;
    v.color = color;
    return v;
}

class Look : public ::testing::Test, protected OffscreenGame {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(Open(kSize, error)) << error;
    }

    // A scene of the fixture's making, loaded and drawn once.
    Frame Stage(const std::string& name, std::function<void(engine::Scene&)> build) {
        runtime.AddScene(name, std::move(build));
        EXPECT_TRUE(runtime.LoadSceneNow(name));
        runtime.Step(1.f / 60.f);
        return Frame{DrawPicture(name)};
    }

    static engine::Camera& AddCamera(engine::Scene& scene, glm::vec3 at, glm::vec3 lookAt,
                                     float fieldOfView) {
        engine::SceneObject& o = scene.CreateObject("Main Camera");
        o.localPosition = at;
        o.LookAt(lookAt);
        auto& camera = o.Add<engine::Camera>();
        camera.fieldOfView = fieldOfView;
        return camera;
    }
};

// Seen from the fight's camera (nine metres up, eight back, its lens), the top rows of the
// picture are ground 25 to 35 metres off. There the paving still shows its pattern (slabs,
// the path and its verges, the sand's patches) and does so smoothly: a pattern is wider than
// a pixel, where a texture sampled without its mipmaps shimmers from one pixel to the next.
TEST_F(Look, EveryPavingKeepsItsPatternFarOffAndDoesNotShimmer) {
    const struct {
        engine::Paving paving;
        const char* name;
    } pavings[] = {{engine::Paving::Flagstones, "look-far-flagstones"},
                   {engine::Paving::Path, "look-far-path"},
                   {engine::Paving::Sand, "look-far-sand"}};
    for (const auto& c : pavings) {
        SCOPED_TRACE(c.name);
        const Frame f = Stage(c.name, [&](engine::Scene& scene) {
            AddCamera(scene, {0.f, 9.f, -8.f}, {0.f, 0.f, 0.f}, 55.f);
            engine::SceneObject& ground = scene.CreateObject("Ground");
            ground.localPosition = {0.f, 0.f, 60.f};
            auto& v = AddShape(ground, engine::Primitive::Plane, {40.f, 0.f, 160.f},
                               {0.45f, 0.45f, 0.38f, 1.f});
            v.paving = c.paving;
            v.castShadow = false;
        });
        // The band: the top tenth of the picture, the middle four fifths across.
        double sum = 0.0, sumSquares = 0.0, across = 0.0, down = 0.0;
        int n = 0, steps = 0;
        for (int y = 2; y < kSize.y / 10; ++y)
            for (int x = kSize.x / 10; x < kSize.x * 9 / 10; ++x) {
                const float l = f.Lum(x, y);
                sum += l;
                sumSquares += double(l) * l;
                ++n;
                across += std::abs(f.Lum(x + 1, y) - l);
                down += std::abs(f.Lum(x, y + 1) - l);
                ++steps;
            }
        const double mean = sum / n;
        const double spread = std::sqrt(std::max(sumSquares / n - mean * mean, 0.0));
        const double neighbour = std::max(across, down) / steps;
        EXPECT_GT(spread / mean, 0.05) << "contrast " << spread / mean << " far off";
        EXPECT_LT(neighbour, 0.35 * spread)
            << "pixel to pixel " << neighbour << " of a spread of " << spread;
    }
}

// Each place has a grade of its own, and it is on every world pixel: the sky (or the clear
// colour), the ground and what stands on it, each exactly the grade of what is drawn without.
TEST_F(Look, EachPlaceIsGradedItsOwnWayOverAllOfItsWorld) {
    const char* places[] = {"GamePlay", "Scene1", "Scene2", "MainMenu"};
    std::vector<engine::ColorGrade> grades;
    for (const char* place : places) {
        ASSERT_TRUE(runtime.LoadSceneNow(place)) << place;
        runtime.Step(1.f / 60.f);
        grades.push_back(engine::Grading::Current(runtime));
    }
    const auto apart = [](const engine::ColorGrade& a, const engine::ColorGrade& b) {
        return glm::distance(a.gain, b.gain) + std::abs(a.saturation - b.saturation) +
               glm::distance(a.lift, b.lift);
    };
    for (size_t i = 0; i < grades.size(); ++i) {
        EXPECT_GT(apart(grades[i], engine::ColorGrade{}), 0.05f) << places[i] << " is graded";
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT(apart(grades[i], grades[j]), 0.05f) << places[i] << " and " << places[j];
    }

    // The same stage plain and under each place's grade.
    const auto stage = [&](const std::string& name, const engine::ColorGrade* grade) {
        return Stage(name, [grade](engine::Scene& scene) {
            AddCamera(scene, {0.f, 2.f, -6.f}, {0.f, 1.2f, 0.f}, 60.f);
            AddShape(scene.CreateObject("Ground"), engine::Primitive::Plane, {30.f, 0.f, 30.f},
                     {0.45f, 0.45f, 0.38f, 1.f});
            engine::SceneObject& box = scene.CreateObject("Box");
            box.localPosition = {0.f, 0.6f, 0.f};
            AddShape(box, engine::Primitive::Box, glm::vec3(1.2f), {0.7f, 0.25f, 0.2f, 1.f});
            if (grade) scene.CreateObject("Light").Add<engine::Grading>().grade = *grade;
        });
    };
    const Frame plain = stage("look-grade-none", nullptr);
    const glm::ivec2 points[] = {
        {640, 60}, {640, 330}, {200, 600}, {1100, 650}};  // sky, box, ground
    for (size_t i = 0; i < grades.size(); ++i) {
        SCOPED_TRACE(places[i]);
        const Frame graded = stage(std::string("look-grade-") + places[i], &grades[i]);
        for (glm::ivec2 p : points) {
            const glm::vec3 expected =
                glm::clamp(app::Graded(grades[i], plain.At(p.x, p.y)), 0.f, 1.f);
            EXPECT_LT(glm::distance(graded.At(p.x, p.y), expected), 0.025f)
                << "at " << p.x << "," << p.y;
        }
    }
}

// The front end's screens stand in the dusk of their grade: just over the horizon, all along it,
// the sky is the rose of dusk and nowhere the blue of a day.
TEST_F(Look, TheFrontEndsSkyIsDuskAlongItsHorizon) {
    for (const char* screen : {"MainMenu", "TankSelection", "Menu"}) {
        SCOPED_TRACE(screen);
        ASSERT_TRUE(runtime.LoadSceneNow(screen));
        // Past the curtain the second path's menu rises out of.
        for (int i = 0; i < 180; ++i) runtime.Step(1.f / 60.f);
        const Frame f{DrawPicture(std::string("look-sky-") + screen)};
        const engine::Camera* camera = engine::Camera::Main(runtime);
        ASSERT_NE(camera, nullptr);
        const engine::SceneObject& eye = camera->Object();
        const glm::vec3 ahead = glm::normalize(glm::vec3(eye.Forward().x, 0.f, eye.Forward().z));
        const int row = int(OnScreen(eye.Position() + ahead * 1000.f).y) - 6;
        ASSERT_GT(row, 0) << "the horizon is in the picture";
        int blue = 0;
        for (int x = 0; x < kSize.x; ++x) {
            const glm::vec3 c = f.At(x, row);
            blue += c.b > c.r + 0.1f ? 1 : 0;
        }
        EXPECT_LT(blue, kSize.x / 20) << blue << " pixels of day-blue sky at row " << row;
    }
}

// A character on a ground of his own colour, seen from above as in a fight: the ink round
// him is what tells them apart; without it neither edge is as dark.
TEST_F(Look, AnOutlineSeparatesACharacterFromAGroundOfItsOwnColour) {
    const glm::vec4 colour{0.5f, 0.48f, 0.4f, 1.f};
    for (bool outline : {true, false}) {
        SCOPED_TRACE(outline ? "outlined" : "plain");
        const Frame f =
            Stage(outline ? "look-outline" : "look-no-outline", [&](engine::Scene& scene) {
                AddCamera(scene, {6.f, 6.f, 0.f}, {0.f, 0.9f, 0.f}, 50.f);
                auto& ground = AddShape(scene.CreateObject("Ground"), engine::Primitive::Plane,
                                        {30.f, 0.f, 30.f}, colour);
                ground.paving = engine::Paving::Sand;
                engine::SceneObject& body = scene.CreateObject("Body");
                body.localPosition = {0.f, 0.9f, 0.f};
                AddShape(body, engine::Primitive::Capsule, {0.6f, 1.8f, 0.6f}, colour).outline =
                    outline;
            });
        // Across each side of him, halfway up: the darkest in a band round the edge against
        // the darker of the body inside it and the ground outside it.
        float worst = 0.f;
        for (float side : {-0.3f, 0.3f}) {
            const glm::vec2 at = OnScreen({0.f, 0.9f, side});
            const glm::vec2 centre = OnScreen({0.f, 0.9f, 0.f});
            const int out = at.x > centre.x ? 1 : -1;
            const int edge = int(std::lround(at.x)), row = int(std::lround(at.y));
            float darkest = 1.f;
            for (int x = edge - 6; x <= edge + 6; ++x) darkest = std::min(darkest, f.Lum(x, row));
            const float lighter =
                std::min(f.Lum(edge - 16 * out, row), f.Lum(edge + 16 * out, row));
            worst = std::max(worst, darkest / std::max(lighter, 1e-3f));
        }
        if (outline)
            EXPECT_LT(worst, 0.5f) << "ink on both sides";
        else
            EXPECT_GT(worst, 0.6f) << "a side with no dark edge";
    }
}

// Seen from the fight's camera, a body's side turned to it stands in the sun as its top does,
// not in the shade behind a light that comes from in front of the player.
TEST_F(Look, ABodyTurnedToTheFightCameraIsLitAsItsTopIs) {
    const Frame f = Stage("look-front-lit", [](engine::Scene& scene) {
        AddCamera(scene, {0.f, 9.f, -8.f}, {0.f, 0.f, 0.f}, 55.f);
        AddShape(scene.CreateObject("Ground"), engine::Primitive::Plane, {30.f, 0.f, 30.f},
                 {0.45f, 0.45f, 0.38f, 1.f});
        engine::SceneObject& body = scene.CreateObject("Body");
        body.localPosition = {0.f, 1.f, 0.f};
        AddShape(body, engine::Primitive::Box, {1.2f, 2.f, 1.2f}, {0.7f, 0.25f, 0.2f, 1.f});
    });
    // Well inside each face (away from the rim on its edges and the ground's contact shade).
    const glm::vec2 top = OnScreen({0.f, 2.f, 0.f}), front = OnScreen({0.f, 1.2f, -0.6f});
    const float ratio =
        f.Lum(int(front.x), int(front.y)) / std::max(f.Lum(int(top.x), int(top.y)), 1e-3f);
    EXPECT_GT(ratio, 0.75f) << "the front " << ratio << " of the top";
}

// What casts no shadow into the picture is left out of the shadow map: a box behind the
// camera, its shadow falling away from the view, costs the frame nothing. One high above the
// view, out of it, still darkens the ground in it.
TEST_F(Look, OnlyCastersWhoseShadowCanBeSeenAreDrawnIntoTheShadowMap) {
    // The camera looks against the sun's way along z, so shadows fall back behind it.
    const float back = app::kSunDirection.z < 0.f ? -1.f : 1.f;
    const glm::vec3 onGround{0.f, 0.f, 2.f * back};
    const glm::vec3 high = onGround - app::kSunDirection * (12.f / -app::kSunDirection.y);
    const struct {
        const char* name;
        std::optional<glm::vec3> box;
    } stages[] = {{"shadow-none", std::nullopt},
                  {"shadow-behind", glm::vec3(0.f, 0.5f, 14.f * back)},
                  {"shadow-from-above", high}};
    long triangles[3] = {};
    Frame frames[3];
    for (int i = 0; i < 3; ++i) {
        frames[i] = Stage(stages[i].name, [&](engine::Scene& scene) {
            AddCamera(scene, {0.f, 6.f, 8.f * back}, {0.f, 0.f, 0.f}, 50.f);
            AddShape(scene.CreateObject("Ground"), engine::Primitive::Plane, {60.f, 0.f, 60.f},
                     {0.6f, 0.6f, 0.55f, 1.f});
            if (stages[i].box) {
                engine::SceneObject& box = scene.CreateObject("Box");
                box.localPosition = *stages[i].box;
                AddShape(box, engine::Primitive::Box, glm::vec3(1.f), {0.5f, 0.3f, 0.2f, 1.f});
            }
        });
        triangles[i] = renderer.Triangles();
    }
    ASSERT_LT(OnScreen(high).y, 0.f) << "the high box is above the picture";
    EXPECT_EQ(triangles[1], triangles[0]) << "the box behind the camera is not drawn at all";
    const glm::vec2 shade = OnScreen(onGround);
    const int x = int(shade.x), y = int(shade.y);
    EXPECT_LT(frames[2].Lum(x, y), frames[0].Lum(x, y) * 0.8f) << "the high box's shadow shows";
}

// A frame in which no caster moved reuses the last shadow map: it draws fewer triangles, and
// the same picture. One that moves draws the map again, its shadow where it now stands.
TEST_F(Look, TheShadowMapIsDrawnAgainOnlyWhenACasterMoves) {
    // Seen from the side its shadow falls to.
    const float front = app::kSunDirection.z < 0.f ? -1.f : 1.f;
    engine::SceneObject* box = nullptr;
    const Frame first = Stage("shadow-kept", [&](engine::Scene& scene) {
        AddCamera(scene, {0.f, 6.f, 8.f * front}, {0.f, 0.f, 0.f}, 50.f);
        AddShape(scene.CreateObject("Ground"), engine::Primitive::Plane, {60.f, 0.f, 60.f},
                 {0.6f, 0.6f, 0.55f, 1.f});
        box = &scene.CreateObject("Box");
        box->localPosition = {0.f, 1.f, 0.f};
        AddShape(*box, engine::Primitive::Box, glm::vec3(1.f), {0.5f, 0.3f, 0.2f, 1.f});
    });
    const long drawn = renderer.Triangles();
    const Frame again{DrawPicture("shadow-kept-again")};
    EXPECT_LT(renderer.Triangles(), drawn) << "the map is not drawn again";
    EXPECT_EQ(again.rgba, first.rgba) << "and the picture is the same";

    // The ground down the sun from its middle.
    const glm::vec3 shadowAt =
        glm::vec3(0.f, 1.f, 0.f) + app::kSunDirection * (1.f / -app::kSunDirection.y);
    const glm::vec2 before = OnScreen(shadowAt);
    box->localPosition = {4.f, 1.f, 0.f};
    const Frame moved{DrawPicture("shadow-moved")};
    EXPECT_EQ(renderer.Triangles(), drawn) << "moved, the map is drawn again";
    const int x = int(before.x), y = int(before.y);
    EXPECT_GT(moved.Lum(x, y), first.Lum(x, y) * 1.25f) << "and its old shadow is gone";
}

// The colour is cleared only when the world may leave some of it showing. Over what the
// last frame left (magenta here) no pixel of it stays: where the sky is in view, where a
// ground fills the whole view, and round a small ground seen from above, in the haze.
TEST_F(Look, NoPixelKeepsTheLastFramesColourWhereverTheClearIsSpared) {
    const struct {
        const char* name;
        glm::vec3 eye, lookAt;
        float ground;  // the ground's side, in metres
        bool haze;     // some of the view is neither ground nor sky
    } cases[] = {
        {"clear-sky", {0.f, 2.f, -10.f}, {0.f, 2.f, 0.f}, 60.f, false},
        {"clear-ground", {0.f, 9.f, -8.f}, {0.f, 0.f, 0.f}, 60.f, false},
        {"clear-haze", {0.f, 20.f, -1.f}, {0.f, 0.f, 0.f}, 4.f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.AddScene(c.name, [&](engine::Scene& scene) {
            AddCamera(scene, c.eye, c.lookAt, 50.f);
            AddShape(scene.CreateObject("Ground"), engine::Primitive::Plane,
                     {c.ground, 0.f, c.ground}, {0.6f, 0.6f, 0.55f, 1.f});
        });
        ASSERT_TRUE(runtime.LoadSceneNow(c.name));
        runtime.Step(1.f / 60.f);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(1.f, 0.f, 1.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        const Frame f{DrawPicture(c.name)};
        int left = 0;
        for (size_t i = 0; i < f.rgba.size(); i += 4)
            left += f.rgba[i] > 250 && f.rgba[i + 1] < 5 && f.rgba[i + 2] > 250;
        EXPECT_EQ(left, 0) << "pixels of the last frame";
        if (c.haze) {
            EXPECT_NE(f.At(2, 2), f.At(kSize.x / 2, kSize.y / 2)) << "haze round the ground";
        }
    }
}

// The ground looks up the shadow map only where a caster's shadow can fall: a tall mast's
// shadow reaches far from its foot, and falls there whole, to its tip.
TEST_F(Look, ATallMastsShadowFallsWholeFarFromItsFoot) {
    constexpr float kHeight = 8.f;
    const Frame f = Stage("look-mast-shadow", [](engine::Scene& scene) {
        AddCamera(scene, {0.f, 9.f, -8.f}, {0.f, 0.f, 2.f}, 55.f);
        AddShape(scene.CreateObject("Ground"), engine::Primitive::Plane, {40.f, 0.f, 40.f},
                 {0.45f, 0.45f, 0.38f, 1.f});
        engine::SceneObject& mast = scene.CreateObject("Mast");
        mast.localPosition = {0.f, kHeight * 0.5f, 0.f};
        AddShape(mast, engine::Primitive::Box, {0.3f, kHeight, 0.3f}, {0.3f, 0.2f, 0.1f, 1.f});
    });
    const glm::vec3 sun = app::kSunDirection;
    const glm::vec3 along = glm::vec3(sun.x, 0.f, sun.z) / -sun.y;  // per metre of height
    const glm::vec3 side = glm::normalize(glm::vec3(-along.z, 0.f, along.x));
    for (float up : {0.3f, 0.6f, 0.9f}) {
        const glm::vec3 shade = along * (kHeight * up);
        const glm::vec2 in = OnScreen(shade), out = OnScreen(shade + side * 0.8f);
        EXPECT_LT(f.Lum(int(in.x), int(in.y)) / std::max(f.Lum(int(out.x), int(out.y)), 1e-3f),
                  0.8f)
            << "shade " << up * kHeight << " m up the mast's shadow";
    }
}

}  // namespace
