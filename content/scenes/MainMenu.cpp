#include "game/frontend/mainmenu.h"

#include <string>
#include <vector>

#include "content/scenes/ControlsScreen.h"
#include "content/scenes/FrontEnd.h"
#include "content/scenes/GamePlay.h"
#include "content/scenes/HudKit.h"
#include "content/scenes/MenuBackdrop.h"
#include "content/scenes/SettingsScreen.h"
#include "content/scenes/Tables.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/ContentDirectory.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "game/ads/AdsPlugin.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/UserConsentManager.h"
#include "game/state/SceneNames.h"
#include "game/world/KeptMusicVolume.h"

namespace content {

using gameplay::AddButton;
using gameplay::AddKeys;
using gameplay::AddLabel;
using gameplay::AddWidget;
using gameplay::UiObject;
using gameplay::WithIcon;
using ui::Anchor;

namespace {

constexpr const char* kMoreGamesUrl = "https://ronin-game.example/more-games";
constexpr const char* kRateUrl = "https://ronin-game.example/rate";

const glm::vec4 kBright{0.85f, 0.3f, 0.2f, 1.f};
const glm::vec4 kPlain{0.2f, 0.22f, 0.28f, 1.f};

void Show(ui::Button& button, engine::SceneObject& show, engine::SceneObject& hide) {
    button.onClick.push_back([on = engine::Ref<engine::SceneObject>(&show),
                              off = engine::Ref<engine::SceneObject>(&hide)] {
        if (off) off->SetActive(false);
        if (on) on->SetActive(true);
    });
}

// One button per level of the level table, five to a row: each with its number and, as its
// second child, the lock that marks it closed. Closed as authored; the screen opens them.
void LevelButtons(engine::SceneObject& screen, LevelSelection& selection, int levels) {
    engine::SceneObject& grid = UiObject(screen, "Levels");
    for (int i = 0; i < levels; ++i) {
        const glm::vec2 at{-360.f + 180.f * float(i % 5), 185.f - 110.f * float(i / 5)};
        const std::string number = std::to_string(i + 1);
        ui::Button& button =
            AddButton(grid, "Level" + number, {Anchor::Center, at, {140.f, 90.f}, 12}, number,
                      {0.25f, 0.3f, 0.4f, 1.f});
        button.interactable = false;
        button.Bind(&selection, "OnBtnLevel", i + 1);
        AddWidget<ui::Image>(UiObject(button.Object(), "Lock"),
                             {Anchor::Center, at + glm::vec2(0.f, -28.f), {44.f, 30.f}, 14},
                             {0.1f, 0.1f, 0.1f, 0.9f})
            .spriteName = "lock";
        selection.levelBtn.push_back(&button.Object());
    }
}

engine::SceneObject& LevelSelectionScreen(engine::SceneObject& ui, const engine::ClipPtr& click,
                                          int levels) {
    engine::SceneObject& screen = UiObject(ui, "LevelSelection");
    AddWidget<ui::Panel>(screen, {Anchor::Center, {0.f, 0.f}, {1280.f, 720.f}, 10},
                         {0.07f, 0.08f, 0.11f, 1.f})
        .fillsScreen = true;
    screen.Add<engine::SoundSource>();
    auto& selection = screen.Add<LevelSelection>();
    selection.bsound = click;
    // Below the menu's banner ad, which takes the top 50 pixels.
    AddLabel(screen, "Title", {Anchor::Top, {0.f, -92.f}, {600.f, 60.f}, 11}, "Choose a level", 40)
        .face = ui::Face::Title;
    LevelButtons(screen, selection, levels);

    ui::Button& next =
        WithIcon(AddButton(screen, "Next", {Anchor::BottomRight, {-150.f, 60.f}, {240.f, 70.f}, 12},
                           "Next", kBright),
                 "icon-next");
    next.Bind(&selection, "Select");
    next.Object().SetActive(false);
    selection.showNextBtn = &next.Object();

    ui::Button& back =
        // Above the consent screen's privacy button, which stays in that corner.
        WithIcon(AddButton(screen, "Back", {Anchor::BottomLeft, {130.f, 130.f}, {200.f, 70.f}, 12},
                           "Back"),
                 "icon-back");
    back.Bind(&selection, "OnBtnBack");
    AddKeys(back.Object(), {"escape"});
    AddButton(screen, "SkipLevel", {Anchor::Bottom, {0.f, 60.f}, {320.f, 70.f}, 12},
              "Open next level (video)", {0.3f, 0.45f, 0.2f, 1.f})
        .Bind(&selection, "SkipLevel");

    engine::SceneObject& loading = UiObject(screen, "Loading");
    AddWidget<ui::Panel>(loading, {Anchor::Center, {0.f, 0.f}, {1280.f, 720.f}, 30},
                         {0.f, 0.f, 0.f, 0.85f})
        .fillsScreen = true;
    AddLabel(loading, "Text", {Anchor::Center, {0.f, 0.f}, {600.f, 60.f}, 31}, "Loading...", 36);
    loading.SetActive(false);
    selection.loading = &loading;

    screen.SetActive(false);
    return screen;
}

engine::SceneObject& ExitPanel(engine::SceneObject& ui, mainmenu& menu) {
    engine::SceneObject& exit = UiObject(ui, "ExitPanel");
    // Over the whole column of the menu's buttons, below the title.
    auto& panel = AddWidget<ui::Panel>(exit, {Anchor::Center, {0.f, -110.f}, {680.f, 340.f}, 50},
                                       {0.1f, 0.1f, 0.14f, 0.97f});
    panel.modal = panel.framed = true;
    AddLabel(exit, "Text", {Anchor::Center, {0.f, -10.f}, {560.f, 60.f}, 51}, "Leave the game?",
             34);
    AddButton(exit, "Quit", {Anchor::Center, {-140.f, -160.f}, {220.f, 70.f}, 52}, "Yes", kBright)
        .Bind(&menu, "Quit");
    ui::Button& no =
        AddButton(exit, "No", {Anchor::Center, {140.f, -160.f}, {220.f, 70.f}, 52}, "No");
    no.Bind(&menu, "No");
    AddKeys(no.Object(), {"escape"});
    no.onClick.push_back([panel = engine::Ref<engine::SceneObject>(&exit)] {
        if (panel) panel->SetActive(false);
    });
    exit.SetActive(false);
    return exit;
}

}  // namespace

void BuildMainMenu(engine::Scene& scene) {
    const std::filesystem::path data = engine::ContentDirectory() / "data";
    std::vector<std::string> errors;
    const std::vector<LevelEntry> levelTable = LoadLevels(data, errors);
    const engine::ClipPtr click = LoadSound("click", data, errors);
    const engine::ClipPtr score = LoadSound("music_menu", data, errors);
    if (!errors.empty()) {
        BuildErrorScene(scene, errors);
        return;
    }
    engine::SceneObject& ui = scene.CreateObject("UI Root");
    ui.layer = layers::kUi;
    auto& menu = scene.CreateObject("MainMenu").Add<mainmenu>();
    engine::SceneObject& music = scene.CreateObject("Music");
    auto& source = music.Add<engine::SoundSource>();
    source.clip = score;
    source.loop = true;
    source.playOnStart = true;
    music.Add<KeptMusicVolume>();

    // The courtyard shows through, dimmed so the menu reads over it.
    AddMenuBackdrop(scene);
    AddWidget<ui::Panel>(UiObject(ui, "Background"),
                         {Anchor::Center, {0.f, 0.f}, {1280.f, 720.f}, 0},
                         {0.06f, 0.05f, 0.07f, 0.35f})
        .fillsScreen = true;
    engine::SceneObject& home = UiObject(ui, "Menu");
    AddLabel(home, "Title", {Anchor::Top, {0.f, -150.f}, {800.f, 120.f}, 1}, "RONIN", 96, kBright)
        .face = ui::Face::Title;
    ui::Button& play = WithIcon(
        AddButton(home, "Play", {Anchor::Center, {0.f, -20.f}, {320.f, 90.f}, 2}, "Play", kBright),
        "icon-play");
    AddButton(home, "MoreGames", {Anchor::Center, {-170.f, -140.f}, {300.f, 64.f}, 2}, "More games",
              kPlain)
        .Bind(&menu, "MoreApps", std::string(kMoreGamesUrl));
    AddButton(home, "Rate", {Anchor::Center, {170.f, -140.f}, {300.f, 64.f}, 2}, "Rate us", kPlain)
        .Bind(&menu, "MoreApps", std::string(kRateUrl));
    // The second path has its own menu scene; this is the way there from the game's front door.
    ui::Button& journey =
        AddButton(home, "Journey", {Anchor::Center, {0.f, -230.f}, {320.f, 64.f}, 2},
                  "The road to the boss", kPlain);
    journey.onClick.push_back([object = &journey.Object(), click] {
        if (click) object->Engine().GetService<engine::Mixer>().PlayOneShot(click);
        // The menu's banner would otherwise stay over every screen of the second path.
        if (AdsPlugin* ads = AdsPlugin::Instance(object->Engine())) ads->hideBannerAd();
        object->Engine().LoadScene(SceneNames::menu);
    });
    // Both over the whole column of the menu's buttons: none shows cut at its edge.
    AddControlsScreen(ui, 60,
                      WithIcon(AddButton(home, "Controls",
                                         {Anchor::BottomRight, {-130.f, 40.f}, {220.f, 50.f}, 2},
                                         "Controls", kPlain),
                               "icon-pad"),
                      {700.f, 580.f});
    AddSettingsScreen(ui, 60,
                      WithIcon(AddButton(home, "Settings",
                                         {Anchor::BottomRight, {-130.f, 100.f}, {200.f, 50.f}, 2},
                                         "Settings", kPlain),
                               "icon-gear"),
                      {700.f, 580.f});
    // Light enough to read on the courtyard's ground as well as on a dark screen.
    AddLabel(home, "Hint", {Anchor::Bottom, {0.f, 40.f}, {600.f, 30.f}, 1}, "Esc: leave the game",
             20, {0.9f, 0.9f, 0.85f, 1.f});

    // The play button shows the interstitial and, as the scene's own wiring, the level
    // selection in place of the menu.
    engine::SceneObject& levels =
        LevelSelectionScreen(ui, click, static_cast<int>(levelTable.size()));
    play.Bind(&menu, "Play");
    Show(play, levels, home);

    menu.exitPanel = &ExitPanel(ui, menu);
    menu.homeMenu = &home;

    auto& consent = scene.CreateObject("Privacy").Add<UserConsentManager>();
    // The privacy button belongs to the menu proper: it goes when the level selection comes.
    AddConsentControls(ui, home, consent, Terms::Reopened);
}

}  // namespace content
