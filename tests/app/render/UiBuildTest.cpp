/*
 * Builds small UI scenes, turns them into a flat list of coloured triangles and checks the
 * positions, colours, order and number of the vertices. A scene test creates its widgets inside
 * Load, keeps pointers to them, changes them live and calls Build again to see what the change
 * does to the picture. Positions are in reference pixels with y up, on a screen 1280 wide and 720
 * high, so its middle is at 640, 360. One font atlas, loaded before the first scene test, serves
 * them all, while the closing tests load atlases of their own to check fallback and failure.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/render/FontAtlas.h"
#include "app/render/UiRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Volume.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/SceneFixture.h"

using engine::SceneObject;

namespace {

// The UI as triangles, from scenes built by each test, with the system font baked.
class UiBuild : public testing_support::SceneFixture {
  protected:
    // Runs once for the whole suite, so the font is baked a single time and not again for each
    // test.
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(font().Load(app::FontAtlas::kDefaultFont, error)) << error;
    }
    // The atlas is made on the first call and lives until the program ends. The tests share it, so
    // one that loaded another font into it would change what the later ones measure.
    static app::FontAtlas& font() {
        static app::FontAtlas atlas;
        return atlas;
    }
    // Starts from an empty vector each time, so a count is that of one build alone. There is no
    // index list: a rect or a letter takes two triangles, six vertices.
    std::vector<app::UiVertex> Build() {
        std::vector<app::UiVertex> out;
        app::BuildUi(runtime, font(), out);
        return out;
    }
    // The size is fixed at 100 by 20, which the expected edges rely on. The anchor is left at its
    // default, from which a zero offset puts the sprite in the middle of the screen.
    static ui::Sprite& AddSprite(SceneObject& parent, const char* name, glm::vec2 offset,
                                 glm::vec4 color, int depth = 0) {
        auto& sprite = parent.AddChild(name).Add<ui::Sprite>();
        sprite.offset = offset;
        sprite.size = {100.f, 20.f};
        sprite.color = color;
        sprite.depth = depth;
        return sprite;
    }
};

// Starts inside out, so the first vertex sets both corners. An empty range leaves it that way,
// with min above max.
struct Box {
    glm::vec2 min{1e9f}, max{-1e9f};
};
// Takes the vertices from `from` up to but not including `to`, which must not pass the end of the
// list. With six vertices a glyph, 0 to 6 is the first letter and 6 to 12 the second.
Box Bounds(const std::vector<app::UiVertex>& v, size_t from, size_t to) {
    Box b;
    for (size_t i = from; i < to; ++i) {
        b.min = glm::min(b.min, v[i].position);
        b.max = glm::max(b.max, v[i].position);
    }
    return b;
}

TEST_F(UiBuild, FillShowsFromTheLeftAndPanelAlphaReachesEveryDescendant) {
    ui::Sprite* bar = nullptr;
    ui::Panel* outer = nullptr;
    Load([&](engine::Scene& s) {
        SceneObject& root = s.CreateObject("UI Root");
        outer = &root.AddChild("Outer").Add<ui::Panel>();
        // A panel's colour is its own and does not reach its children, unlike SetAlpha: were this
        // zero alpha passed down, the bar would vanish too.
        outer->color = {0, 0, 0, 0};  // an invisible group
        auto& inner = outer->Object().AddChild("Inner").Add<ui::Panel>();
        inner.color = {0, 0, 0, 0};
        inner.SetAlpha(0.5f);
        bar = &AddSprite(inner.Object(), "Bar", {0, 0}, {1, 0, 0, 0.8f});
    });
    outer->SetAlpha(0.5f);
    bar->SetFillAmount(0.6f);

    const auto v = Build();
    ASSERT_EQ(v.size(), 6u) << "two transparent panels draw nothing, the bar one rect";
    const Box b = Bounds(v, 0, v.size());
    // The bar is 100 wide about 640, so it runs from 590 to 690. Filled to 0.6 it keeps its left
    // edge at 590 and ends at 650.
    EXPECT_FLOAT_EQ(b.min.x, 640.f - 50.f);
    EXPECT_FLOAT_EQ(b.max.x, 640.f - 50.f + 60.f);
    EXPECT_FLOAT_EQ(b.max.y - b.min.y, 20.f);
    // The bar's own alpha times that of both panels above it: 0.8 * 0.5 * 0.5 = 0.2.
    for (const auto& vertex : v) EXPECT_FLOAT_EQ(vertex.color.a, 0.8f * 0.5f * 0.5f);

    outer->SetAlpha(0.f);
    EXPECT_TRUE(Build().empty()) << "a fully faded panel hides its children";
}

// A panel is a widget too: a coloured one is drawn as its rect while it is active.
TEST_F(UiBuild, AColouredPanelDrawsItsRectWhileActive) {
    ui::Panel* panel = nullptr;
    Load([&](engine::Scene& s) {
        panel = &s.CreateObject("UI Root").AddChild("Backdrop").Add<ui::Panel>();
        panel->size = {200.f, 100.f};
        panel->color = {0.2f, 0.3f, 0.4f, 1.f};
    });
    auto v = Build();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].color, panel->color);
    const Box b = Bounds(v, 0, v.size());
    EXPECT_FLOAT_EQ(b.max.x - b.min.x, 200.f);
    // Switching off the object, not the component, is enough to take the panel out of the next
    // build.
    panel->Object().SetActive(false);
    EXPECT_TRUE(Build().empty());
    panel->Object().SetActive(true);
    EXPECT_EQ(Build().size(), 6u);
}

TEST_F(UiBuild, BackToFrontByDepthThenSceneOrderAndOnlyLiveWidgets) {
    SceneObject* hidden = nullptr;
    Load([&](engine::Scene& s) {
        SceneObject& root = s.CreateObject("UI Root");
        // Created first but with the highest depth of the live sprites, so scene order alone would
        // wrongly put it at the back.
        AddSprite(root, "Front", {0, 0}, {0, 0, 1, 1}, 5);
        AddSprite(root, "First", {0, 0}, {1, 0, 0, 1});
        AddSprite(root, "Second", {0, 0}, {0, 1, 0, 1});
        hidden = &AddSprite(root, "Hidden", {0, 0}, {1, 1, 1, 1}, 9).Object();
    });
    hidden->SetActive(false);
    auto v = Build();
    ASSERT_EQ(v.size(), 18u);
    // Each sprite is six vertices, so 0, 6 and 12 are the first vertices of the sprites drawn
    // first, second and third, and the colours tell which is which.
    EXPECT_EQ(v[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(v[6].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(v[12].color, glm::vec4(0, 0, 1, 1)) << "highest depth drawn last";

    // Order is the scene's, not the order widgets went live in; depth changes count at once.
    SceneObject* first = runtime.Find("UI Root/First");
    // The build in between sees the scene without this sprite. If order followed activation, it
    // would then come back behind "Second" in the list and not ahead of it.
    first->SetActive(false);
    Build();
    first->SetActive(true);
    hidden->SetActive(true);
    hidden->Get<ui::Sprite>()->depth = -1;
    v = Build();
    ASSERT_EQ(v.size(), 24u);
    EXPECT_EQ(v[0].color, glm::vec4(1, 1, 1, 1)) << "moved behind everything";
    EXPECT_EQ(v[6].color, glm::vec4(1, 0, 0, 1)) << "back in its place in the scene";
    EXPECT_EQ(v[12].color, glm::vec4(0, 1, 0, 1));
}

TEST_F(UiBuild, LabelTextIsCentredOnItsRectAtItsFontSize) {
    ui::Label* label = nullptr;
    Load([&](engine::Scene& s) {
        label = &s.CreateObject("UI Root").AddChild("Title").Add<ui::Label>();
        label->anchor = ui::Anchor::TopLeft;
        label->offset = {300.f, -100.f};
        label->size = {400.f, 80.f};
        label->text = "HOME";
        label->fontSize = 40;
    });
    auto v = Build();
    ASSERT_EQ(v.size(), 4u * 6u) << "one quad a letter";
    Box b = Bounds(v, 0, v.size());
    const glm::vec2 centre = (b.min + b.max) * 0.5f;
    EXPECT_NEAR(centre.x, 300.f, 2.f);
    // The label hangs 100 below the top of a screen 720 high, and y runs up, so its centre is at
    // 620.
    EXPECT_NEAR(centre.y, 620.f, 3.f);
    EXPECT_NEAR(b.max.y - b.min.y, 40.f * 0.73f, 4.f) << "capital height of a 40 px font";
    EXPECT_NEAR(b.max.x - b.min.x, font().Measure("HOME", 40.f), 6.f);

    // The line break draws no quad of its own: three characters, two letters, twelve vertices.
    label->text = "A\nB";
    v = Build();
    ASSERT_EQ(v.size(), 12u);
    const Box a = Bounds(v, 0, 6), bb = Bounds(v, 6, 12);
    EXPECT_GT(a.min.y, bb.max.y) << "the second line goes below the first";
    EXPECT_NEAR((a.max.y + bb.min.y) * 0.5f, 620.f, 6.f) << "the block stays centred";
}

TEST_F(UiBuild, ALabelsGlyphsStayInsideItsRect) {
    ui::Label* label = nullptr;
    Load([&](engine::Scene& s) {
        label = &s.CreateObject("UI Root").AddChild("Terms").Add<ui::Label>();
        label->size = {300.f, 120.f};
        // Far too long for one line of 300 at this size, so the text has to be fitted to the rect
        // for the checks below to hold.
        label->text = "You can change your answer at any time with the Privacy button of the menu.";
        label->fontSize = 26;
    });
    const auto v = Build();
    ASSERT_FALSE(v.empty());
    const Box b = Bounds(v, 0, v.size());
    const ui::Rect r = label->ScreenRect();
    EXPECT_GE(b.min.x, r.min.x);
    EXPECT_LE(b.max.x, r.max.x);
    EXPECT_GE(b.min.y, r.min.y - 0.3f * 26.f) << "descenders may dip under the em box, no more";
    EXPECT_LE(b.max.y, r.max.y);
}

// Mean colour of the vertices, weighted alike, and how far the grey of it strays from it.
struct Tone {
    glm::vec4 mean{0.f};
    float saturation = 0.f;
};
// Saturation is the largest channel of the mean less the smallest, alpha left out: the button's
// 0.85, 0.3, 0.2 would give 0.65, and a pure grey 0. An empty list is divided by one, not zero,
// and gives a mean of zero.
Tone ToneOf(const std::vector<app::UiVertex>& v) {
    Tone t;
    for (const auto& vertex : v) t.mean += vertex.color;
    t.mean /= float(std::max<size_t>(v.size(), 1));
    const glm::vec3 c(t.mean);
    t.saturation = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
    return t;
}

// A button idle, held down and disabled are three different pictures; disabled, it takes no
// tap and does not sink under a finger.
TEST_F(UiBuild, AButtonShowsWhetherItIsHeldOrDisabledAndADisabledOneRefusesTaps) {
    ui::Button* button = nullptr;
    int clicks = 0;
    Load([&](engine::Scene& s) {
        SceneObject& root = s.CreateObject("UI Root");
        SceneObject& o = root.AddChild("Play");
        button = &o.Add<ui::Button>();
        button->size = {200.f, 60.f};
        button->color = {0.85f, 0.3f, 0.2f, 1.f};
        o.Add<engine::BoxVolume>().size = {200.f, 60.f, 1.f};
        button->onClick.push_back([&clicks] { ++clicks; });
        auto& caption = o.AddChild("Label").Add<ui::Label>();
        caption.size = button->size;
        caption.text = "Play";
        // A play screen's stick, far to the right: the keyboard focus stays off, so what is
        // drawn is the button alone.
        auto& stick = root.AddChild("Stick").Add<ui::Joystick>();
        stick.offset = {560.f, -260.f};
    });
    runtime.GetService<ui::UiSystem>();
    auto& input = runtime.GetService<engine::Input>();
    const glm::vec2 centre = button->ScreenRect().Center();
    // The frame after the pointer is set lets the UI take in the change. A tap is therefore two
    // calls, down and then up.
    const auto hold = [&](bool down) {
        input.SetPointer(centre, down);
        Frames(1);
    };
    // The button's shapes, and its caption's letters.
    const auto caption = [](std::vector<app::UiVertex> v) {
        std::erase_if(v, [](const app::UiVertex& vertex) { return vertex.uv.x < 0.f; });
        return v;
    };
    const auto shapes = [](std::vector<app::UiVertex> v) {
        std::erase_if(v, [](const app::UiVertex& vertex) { return vertex.uv.x >= 0.f; });
        // The button spans 540 to 740, well short of this cut. Vertices go one at a time while
        // `layers` reads them in threes, so the cut must never pass through a triangle.
        std::erase_if(v, [](const app::UiVertex& vertex) { return vertex.position.x > 900.f; });
        return v;
    };
    const auto top = [](const std::vector<app::UiVertex>& v) {
        float y = -1e9f;
        for (const auto& vertex : v) y = std::max(y, vertex.position.y);
        return y;
    };

    const std::vector<app::UiVertex> idleAll = Build();
    const auto idle = shapes(idleAll);
    hold(true);
    const auto held = shapes(Build());
    hold(false);
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(top(held), top(idle)) << "held down, its face sinks";
    // Compares the largest red, the button's strongest channel, so the answer does not depend on
    // how many vertices each state draws.
    const auto brightest = [](const std::vector<app::UiVertex>& v) {
        float r = 0.f;
        for (const auto& vertex : v) r = std::max(r, vertex.color.r);
        return r;
    };
    EXPECT_LT(brightest(held), brightest(idle) - 0.05f) << "and darkens";
    // Opaque, its face hides most of the lip and the shadow under it: those are drawn only
    // where they show, for every pixel drawn twice costs a fill-bound GPU.
    const auto layers = [](const std::vector<app::UiVertex>& v, glm::vec2 p) {
        int n = 0;
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            const glm::vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
            const auto side = [&](glm::vec2 u, glm::vec2 w) {
                return (w.x - u.x) * (p.y - u.y) - (w.y - u.y) * (p.x - u.x);
            };
            const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
            n += (s1 > 0 && s2 > 0 && s3 > 0) || (s1 < 0 && s2 < 0 && s3 < 0);
        }
        return n;
    };
    // Half a pixel off the centre, since a point on an edge shared by two triangles would count
    // for neither.
    EXPECT_EQ(layers(idle, centre + glm::vec2(0.5f, 0.5f)), 2) << "its shadow and its face";
    // With y up, min.y is the button's lower edge, so this point is 1.5 above it, low enough to
    // miss the raised face.
    const glm::vec2 foot{centre.x + 0.5f, button->ScreenRect().min.y + 1.5f};
    EXPECT_EQ(layers(idle, foot), 2) << "its shadow and, under the face, its lip";

    button->interactable = false;
    // Taken with the pointer up, as the picture that the pressed one below must match in both size
    // and colour.
    const auto disabled = shapes(Build());
    EXPECT_LT(ToneOf(disabled).saturation, ToneOf(idle).saturation * 0.5f) << "greyed";
    EXPECT_LT(disabled.size(), idle.size()) << "and flat: no lip, shadow or highlight";
    EXPECT_NEAR(ToneOf(caption(Build())).mean.a, 0.45f, 0.01f) << "its caption faded";
    EXPECT_EQ(ToneOf(caption(idleAll)).mean.a, 1.f);
    hold(true);
    EXPECT_EQ(shapes(Build()).size(), disabled.size()) << "a finger on it changes nothing";
    EXPECT_EQ(ToneOf(shapes(Build())).mean, ToneOf(disabled).mean);
    hold(false);
    EXPECT_EQ(clicks, 1) << "a disabled button refuses the tap";
}

// A framed panel is a dialog: its shadow reaches past its rect, below and to the right.
TEST_F(UiBuild, AFramedPanelCastsAShadowAndAPlainOneIsItsRect) {
    ui::Panel* panel = nullptr;
    Load([&](engine::Scene& s) {
        panel = &s.CreateObject("UI Root").AddChild("Dialog").Add<ui::Panel>();
        panel->size = {400.f, 200.f};
        panel->color = {0.1f, 0.1f, 0.12f, 1.f};
    });
    const ui::Rect r = panel->ScreenRect();
    // Read before `framed` is set, while the panel's first six vertices are still its bare rect.
    Box plain = Bounds(Build(), 0, 6);
    EXPECT_EQ(plain.min, r.min);
    panel->framed = true;
    const auto v = Build();
    const Box framed = Bounds(v, 0, v.size());
    EXPECT_GT(framed.max.x, r.max.x);
    EXPECT_LT(framed.min.y, r.min.y);
    EXPECT_EQ(framed.max.y, r.max.y) << "lit from the top left: no shadow above it";
}

TEST(FontAtlas, TitlesHaveAFaceOfTheirOwnAndFallBackToTheBodyFace) {
    std::string error, titleError;
    app::FontAtlas both;
    ASSERT_TRUE(
        both.Load(app::FontAtlas::kDefaultFont, app::FontAtlas::kTitleFont, error, titleError))
        << error;
    EXPECT_EQ(titleError, "");
    // Different widths for the same word at the same size show that the title face was really
    // loaded and not replaced by the body's.
    EXPECT_NE(both.Measure("Settings", 40.f, ui::Face::Title), both.Measure("Settings", 40.f));

    app::FontAtlas fallback;
    ASSERT_TRUE(
        fallback.Load(app::FontAtlas::kDefaultFont, "/nonexistent/title.otf", error, titleError))
        << "a missing title face is no failure";
    EXPECT_NE(titleError.find("/nonexistent/title.otf"), std::string::npos) << titleError;
    EXPECT_EQ(fallback.Measure("Settings", 40.f, ui::Face::Title),
              fallback.Measure("Settings", 40.f));
    std::vector<app::UiVertex> title, body;
    fallback.Append(title, "Settings", {0, 0}, 40.f, glm::vec4(1.f), ui::Face::Title);
    fallback.Append(body, "Settings", {0, 0}, 40.f, glm::vec4(1.f));
    ASSERT_EQ(title.size(), body.size());
    // Equal texture positions mean the very same glyphs in the atlas, which equal widths alone
    // would not prove.
    for (size_t i = 0; i < title.size(); ++i) EXPECT_EQ(title[i].uv, body[i].uv);
}

TEST(FontAtlas, MissingFileIsAnErrorNamingIt) {
    app::FontAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.Load("/nonexistent/font.ttf", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_FALSE(atlas.Loaded());
    std::vector<app::UiVertex> out;
    // With no font loaded, Append adds nothing, so text is left out of the picture and the caller
    // needs no check of its own.
    atlas.Append(out, "text", {0, 0}, 20.f, glm::vec4(1.f));
    EXPECT_TRUE(out.empty());
}

}  // namespace
