// Layouts that hold on 4:3, 16:9 and 21:9 screens: dialogs in the middle, the HUD round the
// edges and no panel of a play scene over a widget of its HUD (while a modal one is up the HUD
// is dead but still the player's bearings; a plain one, like the shop's, sits over a live
// HUD); menu screens that hide whole buttons or none; widgets by an edge hanging from it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/Widget.h"
#include "tests/content/scenes/GamePlayFixture.h"

namespace {

using ::testing::IsEmpty;

class HudLayoutTest : public GamePlayFixture {
  protected:
    // One line per fault: a cover outside the screen, or over one of the HUD's widgets (those
    // live under `hud`, not part of a cover, not a backdrop), on each screen shape.
    std::vector<std::string> Faults(const std::string& hudPath,
                                    const std::vector<const ui::Widget*>& covers) {
        std::vector<std::string> faults;
        engine::SceneObject* hud = runtime.Find(hudPath);
        if (!hud) return {"no " + hudPath};
        const auto under = [](const engine::SceneObject& o, const engine::SceneObject& top) {
            for (const engine::SceneObject* a = &o; a; a = a->Parent())
                if (a == &top) return true;
            return false;
        };
        std::vector<ui::Widget*> widgets;
        hud->GetAllInChildren(widgets);
        std::erase_if(widgets, [&](const ui::Widget* w) {
            for (const ui::Widget* c : covers)
                if (under(w->Object(), c->Object()) || under(c->Object(), w->Object()))
                    return true;  // its own parts, or what it is part of
            return w->fillsScreen || w->color.a <= 0.f;
        });
        if (widgets.size() < 10) faults.push_back("the HUD has only a few widgets");

        auto& screen = runtime.GetService<ui::UiScreen>();
        for (const glm::vec2 size :
             {glm::vec2{1280, 960}, glm::vec2{1280, 720}, glm::vec2{1680, 720}}) {
            screen.size = size;
            for (const ui::Widget* cover : covers) {
                const ui::Rect d = cover->ScreenRect();
                std::ostringstream at;
                at << " at " << size.x << "x" << size.y;
                if (d.min.x < 0.f || d.min.y < 0.f || d.max.x > size.x || d.max.y > size.y)
                    faults.push_back(cover->Object().name + " leaves the screen" + at.str());
                for (const ui::Widget* w : widgets) {
                    const ui::Rect r = w->ScreenRect();
                    if (r.max.x <= d.min.x || r.min.x >= d.max.x || r.max.y <= d.min.y ||
                        r.min.y >= d.max.y)
                        continue;
                    faults.push_back(cover->Object().name + " covers " +
                                     w->Object().Parent()->name + "/" + w->Object().name +
                                     at.str());
                }
            }
        }
        screen.size = ui::kReferenceSize;
        return faults;
    }

    const ui::Widget* WidgetAt(const std::string& path) {
        engine::SceneObject* o = runtime.FindIncludingInactive(path);
        const ui::Widget* w = o ? o->Get<ui::Widget>() : nullptr;
        EXPECT_NE(w, nullptr) << path;
        return w;
    }
};

TEST_F(HudLayoutTest, TheLevelsPanelsLeaveItsHudUncovered) {
    Play(2);
    const std::string panels = "UI Root/Camera/Anchor-Center/Panels/";
    std::vector<const ui::Widget*> covers;
    for (std::string path :
         {panels + "WinPanel", panels + "FailPanel", panels + "PausePanel",
          panels + "ObjectivePanel", panels + "RatePanel", panels + "PausePanel/ControlsPanel",
          panels + "PausePanel/SettingsPanel", panels + "PausePanel/ControlsPanel/CapturePanel",
          std::string("Rewarded UI Root/RewardedPanel")})
        if (const ui::Widget* w = WidgetAt(path)) covers.push_back(w);
    ASSERT_EQ(covers.size(), 9u);
    EXPECT_THAT(Faults("UI Root", covers), IsEmpty());
}

// The world's menus, its shop, its messages and the victory banner, and the boss's bar across
// the top.
TEST_F(HudLayoutTest, TheWorldsPanelsAndTheBossBarLeaveItsHudUncovered) {
    ASSERT_TRUE(runtime.LoadSceneNow("Scene1"));
    Frames(1);
    engine::SceneObject* center = runtime.Find("UI Root/Camera/Anchor-Center");
    ASSERT_NE(center, nullptr);
    std::vector<ui::Panel*> panels;
    center->GetAllInChildren(panels, true);
    std::vector<const ui::Widget*> covers;
    for (const ui::Panel* p : panels)
        if (!p->fillsScreen) covers.push_back(p);
    ASSERT_GE(covers.size(), 10u);
    for (const char* path :
         {"UI Root/Camera/Anchor-Top/BossBar", "UI Root/Camera/Anchor-Top/BossBar/Frame"}) {
        const ui::Widget* bar = WidgetAt(path);
        ASSERT_NE(bar, nullptr);
        covers.push_back(bar);
    }
    EXPECT_THAT(Faults("UI Root", covers), IsEmpty());
}

// The screens that open over the world's pause menu, which stays up under them, are drawn in
// front of all of it: none of its buttons or titles shows through them.
TEST_F(HudLayoutTest, TheWorldsPauseScreensStandInFrontOfThePauseMenu) {
    ASSERT_TRUE(runtime.LoadSceneNow("Scene1"));
    Frames(1);
    const std::string center = "UI Root/Camera/Anchor-Center/";
    engine::SceneObject* menu = runtime.FindIncludingInactive(center + "InstallPanel");
    ASSERT_NE(menu, nullptr);
    std::vector<ui::Widget*> under;
    menu->GetAllInChildren(under, true);
    // Its own controls screen is one of its parts, above it already.
    std::erase_if(under, [&](const ui::Widget* w) {
        for (const engine::SceneObject* o = &w->Object(); o != menu; o = o->Parent())
            if (o->Get<ui::Panel>()) return true;
        return false;
    });
    under.push_back(menu->Get<ui::Widget>());
    ASSERT_GE(under.size(), 10u);
    for (const char* name :
         {"HelpPanel", "InstallPanel/SettingsPanel", "AttributePanel", "QuitPanel"}) {
        SCOPED_TRACE(name);
        const ui::Widget* screen = WidgetAt(center + name);
        ASSERT_NE(screen, nullptr);
        for (const ui::Widget* w : under)
            EXPECT_GT(screen->depth, w->depth) << w->Object().name << " shows through";
    }
}

}  // namespace

namespace {

// A modal screen over a menu hides each of the menu's buttons wholly or leaves it wholly in
// sight: a button cut by a dialog's edge reads as part of the dialog, yet does not answer.
TEST_F(HudLayoutTest, MenuScreensCoverTheButtonsUnderThemWhollyOrNotAtAll) {
    const struct {
        const char* scene;
        const char* screen;
        const char* menu;  // the buttons under it: those below this object, outside any panel
    } cases[] = {
        {"MainMenu", "UI Root/ExitPanel", "UI Root/Menu"},
        {"MainMenu", "UI Root/TermsPanel", "UI Root/Menu"},
        {"MainMenu", "UI Root/SettingsPanel", "UI Root/Menu"},
        {"MainMenu", "UI Root/ControlsPanel", "UI Root/Menu"},
        {"Menu", "UI Root/Camera/Anchor-Center/HelpPanel", "UI Root/Camera/Anchor-Center"},
        {"Menu", "UI Root/Camera/Anchor-Center/OptionPanel", "UI Root/Camera/Anchor-Center"},
        {"Menu", "UI Root/Camera/Anchor-Center/SoundPanel", "UI Root/Camera/Anchor-Center"},
        {"Menu", "UI Root/Camera/Anchor-Center/AttributePanel", "UI Root/Camera/Anchor-Center"},
        {"Menu", "UI Root/Camera/Anchor-Center/QuitPanel", "UI Root/Camera/Anchor-Center"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + ": " + c.screen);
        ASSERT_TRUE(runtime.LoadSceneNow(c.scene));
        Frames(1);
        const ui::Widget* dialog = WidgetAt(c.screen);
        engine::SceneObject* menu = runtime.Find(c.menu);
        ASSERT_TRUE(dialog && menu);
        std::vector<ui::Button*> buttons;
        menu->GetAllInChildren(buttons);
        std::erase_if(buttons, [](const ui::Button* b) {
            for (const engine::SceneObject* o = b->Object().Parent(); o; o = o->Parent())
                if (o->Get<ui::Panel>()) return true;
            return false;
        });
        ASSERT_GE(buttons.size(), 3u);
        auto& screen = runtime.GetService<ui::UiScreen>();
        for (const glm::vec2 size :
             {glm::vec2{1280, 960}, glm::vec2{1280, 720}, glm::vec2{1680, 720}}) {
            screen.size = size;
            const ui::Rect d = dialog->ScreenRect();
            for (const ui::Button* b : buttons) {
                const ui::Rect r = b->ScreenRect();
                const bool apart = r.max.x <= d.min.x || r.min.x >= d.max.x || r.max.y <= d.min.y ||
                                   r.min.y >= d.max.y;
                const bool covered = r.min.x >= d.min.x && r.max.x <= d.max.x &&
                                     r.min.y >= d.min.y && r.max.y <= d.max.y;
                EXPECT_TRUE(apart || covered)
                    << "it cuts " << b->Object().name << " at " << size.x << "x" << size.y;
            }
        }
        screen.size = ui::kReferenceSize;
    }
}

}  // namespace
namespace {

// A widget laid out against an edge of the 1280×720 layout hangs from that edge, so that on
// a taller or wider screen it stays there instead of drifting towards the middle.
TEST_F(HudLayoutTest, WidgetsNearAnEdgeHangFromIt) {
    using ui::Anchor;
    for (const char* scene :
         {"Consent", "MainMenu", "TankSelection", "Loading", "Menu", "GamePlay", "Scene1"}) {
        ASSERT_TRUE(runtime.LoadSceneNow(scene));
        Frames(1);
        std::vector<ui::Widget*> widgets;
        for (engine::Scene* s : runtime.LoadedScenes())
            for (const auto& root : s->Roots()) root->GetAllInChildren(widgets, true);
        for (const ui::Widget* w : widgets) {
            if (w->fillsScreen) continue;
            const glm::vec2 p = w->ScreenPosition() - ui::kReferenceSize * 0.5f;
            const glm::vec2 reach = glm::abs(p) + w->size * 0.5f;  // how far out it spans
            const Anchor a = w->anchor;
            const bool hangsSideways =
                a != Anchor::Center && a != Anchor::Top && a != Anchor::Bottom;
            const bool hangsUpOrDown =
                a != Anchor::Center && a != Anchor::Left && a != Anchor::Right;
            EXPECT_FALSE(reach.x > 560.f && !hangsSideways)
                << scene << ": " << w->Object().Parent()->name << "/" << w->Object().name
                << " lies by a side edge but hangs from the middle";
            EXPECT_FALSE(reach.y > 300.f && !hangsUpOrDown)
                << scene << ": " << w->Object().Parent()->name << "/" << w->Object().name
                << " lies by the top or bottom edge but hangs from the middle";
        }
    }
}

}  // namespace
