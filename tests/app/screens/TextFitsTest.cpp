// Every text a player reads, in the game's own font: it fits its box without overflowing, its
// box lies inside the panel or button that carries it, at 4:3, 16:9 and 21:9, it is tall
// enough to read in the smallest window the game opens, and it stands out of the button it is
// written on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/Options.h"
#include "app/render/FontAtlas.h"
#include "app/render/UiStyle.h"
#include "app/render/UiViewport.h"
#include "app/window/WindowSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiScreen.h"
#include "game/ads/RewardedHandler.h"
#include "game/enemies/EnemyHealth.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/SettingChoice.h"
#include "game/frontend/TankSelection.h"
#include "game/level/GamePlayController.h"
#include "game/level/GamePlayUIController.h"
#include "game/level/TimeController.h"
#include "game/player/PlayerHealth.h"
#include "game/state/Tags.h"
#include "tests/support/TempDir.h"

namespace {

// Glyphs of fewer pixels than this are a strain to read.
constexpr float kReadablePixels = 10.f;
// Captions are large text (over 18 points): three to one is the least that reads at a glance.
constexpr float kCaptionContrast = 3.f;

class TextFits : public ::testing::Test {
  protected:
    // Declared before the runtime so that it is destroyed after it: the save directory outlasts
    // everything that was set up to use it.
    testing_support::TempDir data;
    engine::Runtime runtime;
    app::FontAtlas font;

    void SetUp() override {
        engine::SetLogEcho(false);
        std::string error;
        std::string titleError;
        ASSERT_TRUE(
            font.Load(app::FontAtlas::kDefaultFont, app::FontAtlas::kTitleFont, error, titleError))
            << error;
        ASSERT_EQ(titleError, "") << "the title face is installed (scripts/install-deps)";
        app::Options options;
        options.headless = true;
        options.dataDir = data.path().string();
        ASSERT_TRUE(app::Boot(runtime, options, error)) << error;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(1.f / 60.f);
    }

    // Every T on the loaded scenes, shown or not.
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> found;
        for (engine::Scene* scene : runtime.LoadedScenes())
            for (const auto& root : scene->Roots()) root->GetAllInChildren(found, true);
        return found;
    }

    // The text as drawn: fitted into its box, no wider or taller than it, and near the size it
    // was written at (the renderer shrinks what would overflow; a box that needs much of that
    // is too small, and its text stands out from the rest of the screen).
    void ExpectFits(const ui::Label& label, const std::string& where) {
        const glm::vec2 box = label.size;
        const app::FittedText fit = font.Fit(label.text, box, float(label.fontSize), label.face);
        int lines = 1;
        for (char c : fit.text) lines += c == '\n';
        const float height = float(lines - 1) * font.LineHeight(fit.size, label.face) + fit.size;
        EXPECT_LE(font.Measure(fit.text, fit.size, label.face), box.x + 0.5f)
            << where << " \"" << label.text << "\" overflows its width " << box.x;
        EXPECT_LE(height, box.y + 0.5f)
            << where << " \"" << label.text << "\" overflows its height " << box.y;
        EXPECT_GE(fit.size, 0.8f * float(label.fontSize))
            << where << " \"" << label.text << "\" shrinks to " << fit.size << " to fit";
        const float smallest = app::UiViewport::Fit({float(app::WindowSettings::kMinWidth),
                                                     float(app::WindowSettings::kMinHeight)})
                                   .scale;
        EXPECT_GE(fit.size * smallest, kReadablePixels)
            << where << " \"" << label.text << "\" is " << fit.size * smallest
            << " px tall in the smallest window";
    }

    // Its box inside the nearest panel or button above it, on each screen shape.
    void ExpectInsideItsCarrier(const ui::Label& label, const std::string& where) {
        // The climb starts at the parent and stops at the first panel or button; a widget of
        // another kind on the way is passed over.
        const ui::Widget* carrier = nullptr;
        for (const engine::SceneObject* o = label.Object().Parent(); o && !carrier; o = o->Parent())
            if (const ui::Widget* w = o->Get<ui::Widget>();
                w && (dynamic_cast<const ui::Panel*>(w) || dynamic_cast<const ui::Button*>(w)))
                carrier = w;
        // A label with no panel or button above it has nothing to stick out of and passes.
        if (!carrier) return;
        auto& screen = runtime.GetService<ui::UiScreen>();
        // The reference-pixel screens for 4:3, 16:9 and 21:9: the tighter side stays at 1280 or
        // 720 and the other grows, as in 720 * 21 / 9 = 1680.
        for (const glm::vec2 size :
             {glm::vec2{1280, 960}, glm::vec2{1280, 720}, glm::vec2{1680, 720}}) {
            screen.size = size;
            // Both rectangles are read after the size is set, so they belong to the same screen
            // shape.
            const ui::Rect r = label.ScreenRect(), c = carrier->ScreenRect();
            EXPECT_TRUE(r.min.x >= c.min.x - 0.5f && r.min.y >= c.min.y - 0.5f &&
                        r.max.x <= c.max.x + 0.5f && r.max.y <= c.max.y + 0.5f)
                << where << " sticks out of " << carrier->Object().name << " at " << size.x << "x"
                << size.y;
        }
        screen.size = ui::kReferenceSize;
    }

    // On a button that takes taps (a disabled one greys its caption itself), the caption
    // against the button's face.
    void ExpectContrastsWithItsButton(const ui::Label& label, const std::string& where) {
        const engine::SceneObject* parent = label.Object().Parent();
        const ui::Button* button = parent ? parent->Get<ui::Button>() : nullptr;
        if (!button || !button->interactable) return;
        EXPECT_GE(ui::Contrast(glm::vec3(label.color), glm::vec3(button->color)), kCaptionContrast)
            << where << " \"" << label.text << "\" does not stand out of its button";
    }

    void CheckEveryLabel(const std::string& scene) {
        for (const ui::Label* label : All<ui::Label>()) {
            if (label->text.empty()) continue;
            std::string where = label->Object().name;
            for (const engine::SceneObject* o = label->Object().Parent(); o; o = o->Parent())
                where = o->name + "/" + where;
            where = scene + ": " + where;
            ExpectFits(*label, where);
            ExpectInsideItsCarrier(*label, where);
            ExpectContrastsWithItsButton(*label, where);
        }
    }
};

TEST_F(TextFits, EveryScreensTextFitsItsBoxAndItsPanel) {
    for (const char* scene :
         {"Consent", "MainMenu", "TankSelection", "Loading", "Menu", "Scene1", "Scene2"}) {
        ASSERT_TRUE(runtime.LoadSceneNow(scene));
        // Half a second of play before the texts are read.
        Frames(30);
        CheckEveryLabel(scene);
    }
}

// Every dialog (a modal panel that leaves the screen round it in sight) wears the frame and the
// shadow that set it off what it opens over, and its buttons stand clear of that frame, their
// shadows too, on every screen shape: one that touches it reads as part of the frame.
TEST_F(TextFits, EveryDialogIsFramedAndItsButtonsStandClearOfTheFrame) {
    constexpr float kClear = 8.f;  // reference pixels between a button's shadow and the frame
    namespace s = app::ui_style;
    for (const char* scene :
         {"Consent", "MainMenu", "TankSelection", "GamePlay", "Menu", "Scene1"}) {
        ASSERT_TRUE(runtime.LoadSceneNow(scene));
        Frames(2);
        for (const ui::Panel* panel : All<ui::Panel>())
            EXPECT_TRUE(panel->framed || !panel->modal || panel->fillsScreen)
                << scene << ": " << panel->Object().name;
        for (const ui::Button* button : All<ui::Button>()) {
            const ui::Panel* dialog = nullptr;
            for (const engine::SceneObject* o = button->Object().Parent(); o && !dialog;
                 o = o->Parent())
                if (const auto* p = o->Get<ui::Panel>(); p && p->framed) dialog = p;
            if (!dialog) continue;
            auto& screen = runtime.GetService<ui::UiScreen>();
            for (const glm::vec2 size :
                 {glm::vec2{1280, 960}, glm::vec2{1280, 720}, glm::vec2{1680, 720}}) {
                screen.size = size;
                const ui::Rect b = button->ScreenRect(), d = dialog->ScreenRect();
                const glm::vec2 low = glm::min(b.min, b.min + s::kButtonShadowOffset),
                                high = glm::max(b.max, b.max + s::kButtonShadowOffset);
                const float inner = s::kFrameWidth + kClear;
                EXPECT_TRUE(low.x >= d.min.x + inner && low.y >= d.min.y + inner &&
                            high.x <= d.max.x - inner && high.y <= d.max.y - inner)
                    << scene << ": " << button->Object().name << " comes within " << kClear
                    << " of " << dialog->Object().name << "'s frame at " << size.x << "x" << size.y;
            }
            screen.size = ui::kReferenceSize;
        }
    }
}

// The level's texts that only a turn of play writes: every objective, both ways to fail, the
// win with its reward, and each offer of the reward flow.
TEST_F(TextFits, TheLevelsMessagesFitTheirPanels) {
    engine::Store::Of(runtime).SetInt("LevelNo", 20);
    ASSERT_TRUE(app::StartScene(runtime, "GamePlay"));
    Frames(2);
    CheckEveryLabel("GamePlay");
    const std::string panels = "UI Root/Camera/Anchor-Center/Panels/";
    const auto label = [&](const std::string& path) {
        engine::SceneObject* o = runtime.FindIncludingInactive(path);
        ui::Label* l = o ? o->Get<ui::Label>() : nullptr;
        EXPECT_NE(l, nullptr) << path;
        return l;
    };
    ui::Label* objective = label(panels + "ObjectivePanel/Message");
    ui::Label* fail = label(panels + "FailPanel/Message");
    ui::Label* win = label(panels + "WinPanel/Message");
    ui::Label* offer =
        RewardedHandler::_Instance ? RewardedHandler::_Instance->RwdMsg.Get() : nullptr;
    ASSERT_TRUE(objective && fail && win && offer);

    std::vector<std::pair<ui::Label*, std::string>> texts;
    std::vector<GamePlayUIController*> controllers;
    for (engine::Scene* s : runtime.LoadedScenes())
        for (const auto& root : s->Roots()) root->GetAllInChildren(controllers, true);
    ASSERT_EQ(controllers.size(), 1u);
    ASSERT_FALSE(controllers[0]->Objectives.empty());
    for (const std::string& text : controllers[0]->Objectives) texts.emplace_back(objective, text);
    texts.emplace_back(fail, PlayerHealth::kFailMessage);
    texts.emplace_back(fail, TimeController::kTimeUpMessage);
    for (const char* text : {GamePlayController::kDoubleRewardOffer,
                             TimeController::kExtraTimeOffer, TankSelection::kFreeCoinsOffer,
                             LevelSelection::kSkipLevelOffer, RewardedHandler::kApology})
        texts.emplace_back(offer, text);

    // A won level writes its own message, reward included.
    for (engine::SceneObject* enemy : runtime.FindAllByTag(Tags::enemy))
        if (auto* health = enemy->Get<EnemyHealth>()) health->EnemyTakeBlood(100000.f);
    Frames(5 * 60);
    ASSERT_FALSE(win->text.empty()) << "the level was won";
    texts.emplace_back(win, win->text);

    for (auto& [l, text] : texts) {
        l->text = text;
        ExpectFits(*l, l->Object().Parent()->name);
        ExpectInsideItsCarrier(*l, l->Object().Parent()->name);
    }
}

// The settings screen's buttons read what the store holds only while they are up: each of their
// texts, in every state, fits its button.
TEST_F(TextFits, EverySettingsStateFitsItsButton) {
    ASSERT_TRUE(runtime.LoadSceneNow("MainMenu"));
    Frames(2);
    std::vector<SettingChoice*> choices;
    for (engine::Scene* scene : runtime.LoadedScenes())
        for (const auto& root : scene->Roots()) root->GetAllInChildren(choices, true);
    ASSERT_EQ(choices.size(), 6u);
    for (SettingChoice* choice : choices) {
        ui::Label* label = choice->label.Get();
        ASSERT_NE(label, nullptr) << choice->caption;
        std::vector<std::string> names = choice->names;
        names.push_back(choice->unsetName);
        for (const std::string& name : names) {
            label->text = choice->caption + ": " + name;
            ExpectFits(*label, "Settings/" + choice->Object().name);
            ExpectInsideItsCarrier(*label, "Settings/" + choice->Object().name);
        }
    }
}

}  // namespace
