#include <gtest/gtest.h>

#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include "app/render/UiIcons.h"

namespace {

float Area(const std::vector<app::UiVertex>& v) {
    float area = 0.f;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const glm::vec2 a = v[i + 1].position - v[i].position,
                        b = v[i + 2].position - v[i].position;
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

// The cover is what is left of the cooldown: its area follows the time left, and the part
// uncovered is the one a clock hand has swept from twelve o'clock.
TEST(CooldownWipe, CoversTheTimeLeftAndUncoversClockwiseFromTwelve) {
    const glm::vec2 c{100.f, 100.f};
    const float r = 50.f, disc = glm::pi<float>() * r * r;
    const struct {
        float fill;
        glm::vec2 uncovered;  // a point the hand has passed (none for a full cover)
        glm::vec2 covered;    // a point still under the cover (none when done)
    } cases[] = {
        {1.f, {}, {-20, 20}},
        {0.75f, {20, 20}, {-20, -20}},   // a quarter gone: the top right is clear
        {0.25f, {-20, -20}, {-20, 20}},  // three quarters gone: only the top left is covered
        {0.f, {20, 20}, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.fill);
        std::vector<app::UiVertex> v;
        app::AppendCooldownWipe(v, c, r, k.fill, glm::vec4(1.f));
        EXPECT_NEAR(Area(v), k.fill * disc, disc * 0.01f);
        auto inside = [&](glm::vec2 offset) {
            const glm::vec2 p = c + offset;
            for (size_t i = 0; i + 2 < v.size(); i += 3) {
                const glm::vec2 a = v[i].position, b = v[i + 1].position, d = v[i + 2].position;
                auto side = [&](glm::vec2 u, glm::vec2 w) {
                    return (w.x - u.x) * (p.y - u.y) - (w.y - u.y) * (p.x - u.x);
                };
                const float s1 = side(a, b), s2 = side(b, d), s3 = side(d, a);
                if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
            }
            return false;
        };
        if (k.uncovered != glm::vec2(0.f)) {
            EXPECT_FALSE(inside(k.uncovered));
        }
        if (k.covered != glm::vec2(0.f)) {
            EXPECT_TRUE(inside(k.covered));
        }
    }
}

TEST(UiIcons, EveryPictureStaysInsideItsRect) {
    const ui::Rect rect{{200.f, 100.f},
                        {300.f, 160.f}};  // not square: drawn in the inscribed circle
    for (const char* name : {"AttackButton", "Skill1",         "Skill2",      "Skill3",
                             "attack_ring",  "cooldown_cover", "radar",       "blip",
                             "Coins",        "Stones",         "Key",         "potion",
                             "pill",         "ad-mountain",    "ad-rocket",   "ad-gem",
                             "ad-teacup",    "ad-koi",         "ad-planet",   "icon-play",
                             "icon-back",    "icon-next",      "icon-close",  "icon-check",
                             "icon-gear",    "icon-pad",       "icon-shield", "icon-restart",
                             "icon-home"}) {
        SCOPED_TRACE(name);
        std::vector<app::UiVertex> v;
        ASSERT_TRUE(app::AppendIcon(v, name, rect, {0.5f, 0.4f, 0.3f, 1.f}, 0.6f));
        ASSERT_FALSE(v.empty());
        for (const app::UiVertex& p : v) {
            EXPECT_GE(p.position.x, rect.min.x - 0.01f);
            EXPECT_LE(p.position.x, rect.max.x + 0.01f);
            EXPECT_GE(p.position.y, rect.min.y - 0.01f);
            EXPECT_LE(p.position.y, rect.max.y + 0.01f);
        }
    }
    std::vector<app::UiVertex> v;
    EXPECT_FALSE(app::AppendIcon(v, "health_fill", rect, glm::vec4(1.f), 1.f))
        << "a name without a drawing is left to the plain fill";
    EXPECT_TRUE(v.empty());
}

// The hurt flash reddens the screen's edges, corners included, over a band round them: the
// middle has nothing drawn in it, so it costs nothing there.
TEST(UiIcons, TheHurtFlashIsABandRedAtTheEdgesFadingInwards) {
    const ui::Rect screen{{0.f, 0.f}, {1706.f, 720.f}};
    std::vector<app::UiVertex> v;
    app::AppendIcon(v, "hurt", screen, {0.9f, 0.f, 0.f, 0.6f}, 1.f);
    const float band = 0.13f * 720.f;
    int corners = 0;
    for (const app::UiVertex& p : v) {
        const glm::vec2 d = glm::abs(p.position - screen.Center()) / (screen.Size() * 0.5f);
        if (d.x > 0.999f && d.y > 0.999f) {
            ++corners;
            EXPECT_FLOAT_EQ(p.color.a, 0.6f);
        }
        const glm::vec2 fromEdge = screen.Size() * 0.5f - glm::abs(p.position - screen.Center());
        EXPECT_LE(std::min(fromEdge.x, fromEdge.y), band + 0.01f) << "within the band";
        if (std::min(fromEdge.x, fromEdge.y) > band - 0.01f) {
            EXPECT_EQ(p.color.a, 0.f);
        }
    }
    EXPECT_GE(corners, 4) << "the outer edge reaches all four corners";
    const glm::vec2 s = screen.Size();
    EXPECT_NEAR(Area(v), s.x * s.y - (s.x - 2.f * band) * (s.y - 2.f * band), s.x * s.y * 0.001f)
        << "the band round the edges, and no more";
}

// Three skills, three pictures: no two glyphs are the same shape.
TEST(UiIcons, TheSkillsAreDrawnDifferently) {
    const ui::Rect rect{{0.f, 0.f}, {100.f, 100.f}};
    std::vector<float> areas;
    for (const char* name : {"Skill1", "Skill2", "Skill3", "AttackButton"}) {
        std::vector<app::UiVertex> v;
        app::AppendIcon(v, name, rect, glm::vec4(1.f), 1.f);
        areas.push_back(Area(v));
    }
    for (size_t i = 0; i < areas.size(); ++i)
        for (size_t j = i + 1; j < areas.size(); ++j)
            EXPECT_GT(std::abs(areas[i] - areas[j]), 50.f);
}

}  // namespace
