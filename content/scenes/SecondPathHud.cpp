/*
 * Builds the second path's HUD: the shop, the pause menus, door messages, the boss's bar, the
 * objective line and the end screens. Screens and messages are created once and start hidden;
 * components on the buttons get references to the panels they work on. Positions count from the
 * screen anchor and not from the parent object, and depth decides what covers what. The functions
 * share their results through Parts, so order matters: WireGameAgain comes last, because it reads
 * what the menus, the victory and fail screens and the boss have left there.
 */
#include "content/scenes/ControlsScreen.h"
#include "content/scenes/HudKit.h"
#include "content/scenes/OverlayKit.h"
#include "content/scenes/SecondPathParts.h"
#include "content/scenes/SettingsScreen.h"
#include "engine/physics/Volume.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/StoredSlider.h"
#include "game/enemies/BossHealthBar.h"
#include "game/overlays/Radar.h"
#include "game/player/PlayerHealth.h"
#include "game/state/StoreKeys.h"
#include "game/world/KeptMusicVolume.h"
#include "game/world/MenuButtons.h"
#include "game/world/MusicControl.h"
#include "game/world/NumLabel.h"
#include "game/world/PAuseTest.h"
#include "game/world/SaleNumPanelCloseButton.h"
#include "game/world/ShopConfirms.h"
#include "game/world/ShopNumButtons.h"
#include "game/world/ShopTabs.h"
#include "game/world/Soundcontrol.h"
#include "game/world/WorldFail.h"
#include "game/world/WorldObjective.h"

namespace content::secondpath {

using gameplay::AddButton;
using gameplay::AddKeys;
using gameplay::AddLabel;
using gameplay::AddWidget;
using gameplay::Place;
using gameplay::UiObject;
using ui::Anchor;

// Makes a framed, hidden screen with its title 40 below the top edge. A screen of 560 by 420 at
// the centre gets its title at y = 170, 530 wide. The panel takes the given depth and the title
// the next one, so callers put their own content at depth + 1 or above.
engine::SceneObject& Screen(engine::SceneObject& parent, const char* name, const char* title,
                            glm::vec2 centre, glm::vec2 size, int depth, bool modal) {
    engine::SceneObject& o = UiObject(parent, name);
    // Near opaque: the menu's own buttons under a screen must not show through its text.
    auto& panel =
        AddWidget<ui::Panel>(o, {Anchor::Center, centre, size, depth}, {0.08f, 0.08f, 0.1f, 0.97f});
    panel.modal = modal;
    panel.framed = true;
    AddLabel(o, "Title",
             {Anchor::Center,
              centre + glm::vec2(0.f, size.y * 0.5f - 40.f),
              {size.x - 30.f, 44.f},
              depth + 1},
             title, 32)
        .face = ui::Face::Title;
    o.SetActive(false);
    return o;
}

namespace {

// A button whose click runs `Component.OnClick`.
template <class C>
C& Clicks(engine::SceneObject& parent, const char* name, glm::vec2 at, glm::vec2 size, int depth,
          const char* caption) {
    // The component lives on the button's own object, so the two share one lifetime. The method is
    // bound by its name as text: C must offer it as "OnClick".
    ui::Button& b = AddButton(parent, name, {Anchor::Center, at, size, depth}, caption);
    C& c = b.Object().Add<C>();
    b.Bind(&c, "OnClick");
    return c;
}
// A button of the menus' standard size. The depth to pass is the screen's own; the 2 is added
// here. Columns at x = -110 and 110 leave a gap of 30 between buttons 190 wide.
template <class C>
C& Row(engine::SceneObject& parent, const char* name, float x, float y, int depth,
       const char* caption) {
    return Clicks<C>(parent, name, {x, y}, {190.f, 60.f}, depth + 2, caption);
}

// One of the shop's three number panels: the quantity at "<panel>/NumSprite/Label", plus,
// minus, confirm and close.
template <class Plus, class Minus, class Confirm>
engine::SceneObject& NumberPanel(Parts& p, const char* name, const char* title) {
    // The panel is at 32, the number's background at 33, and the number and buttons at 34, all
    // above the tabs' panel at 30.
    constexpr int kDepth = 32;
    // Every child adds this centre itself, since positions do not follow the parent: Minus, at
    // centre + (-130, 20), ends up at (-130, -20).
    const glm::vec2 centre{0.f, -40.f};
    // Over the tabs' panel, modal as it is: the keys and the pad work the number first.
    engine::SceneObject& panel =
        Screen(*p.center, name, title, centre, {520.f, 300.f}, kDepth, true);
    engine::SceneObject& sprite = UiObject(panel, "NumSprite");
    AddWidget<ui::Sprite>(
        sprite, {Anchor::Center, centre + glm::vec2(0.f, 20.f), {120.f, 60.f}, kDepth + 1},
        {0.2f, 0.2f, 0.25f, 1.f})
        .spriteName = "num_sprite";
    AddLabel(sprite, "Label",
             {Anchor::Center, centre + glm::vec2(0.f, 20.f), {120.f, 60.f}, kDepth + 2}, "0", 34)
        .Object()
        .Add<NumLabel>();
    Clicks<Minus>(panel, "Minus", centre + glm::vec2(-130.f, 20.f), {70.f, 60.f}, kDepth + 2, "-");
    Clicks<Plus>(panel, "Plus", centre + glm::vec2(130.f, 20.f), {70.f, 60.f}, kDepth + 2, "+");
    // Reads p.shop.news as it is now, so the news panel has to exist before any number panel is
    // made.
    Clicks<Confirm>(panel, "Buy", centre + glm::vec2(-90.f, -90.f), {160.f, 56.f}, kDepth + 2,
                    "Buy")
        .newsPanel = p.shop.news;
    auto& close = Clicks<SaleNumPanelCloseButton>(panel, "Close", centre + glm::vec2(90.f, -90.f),
                                                  {160.f, 56.f}, kDepth + 2, "Close");
    close.salseNumPanel = &panel;
    // Escape closes this panel while it is open. The shop's Leave button uses the same key, and
    // the panel's being modal and in front is what keeps one press from doing both.
    AddKeys(close.Object(), {"escape"});
    return panel;
}

template <class Tab>
void ShopTab(Parts& p, engine::SceneObject& sale, const char* name, float x, const char* caption) {
    // Each tab gets all three number panels and the news, not just its own panel, so p.shop must
    // hold all four before the first tab is made.
    Tab& tab = Clicks<Tab>(sale, name, {x, 150.f}, {135.f, 56.f}, 32, caption);
    tab.bloodSaleNumPanel = p.shop.blood;
    tab.powerSaleNumPanel = p.shop.power;
    tab.keySalePanel = p.shop.key;
    tab.newsPanel = p.shop.news;
}

}  // namespace

// The order inside is fixed by the references: first the news, then the number panels that point
// to it, then the tabs that point to all of them.
void BuildShop(Parts& p) {
    engine::SceneObject& center = *p.center;
    // The tabs along the top; the number panels open below them.
    // Modal: while it is up the keys and the pad work the shop, not the hero; its Leave (Esc,
    // B) closes it, and walking back in opens it again.
    engine::SceneObject& sale = UiObject(center, "SalePanel");
    auto& salePanel = AddWidget<ui::Panel>(sale, {Anchor::Center, {0.f, 148.f}, {620.f, 96.f}, 30},
                                           {0.1f, 0.08f, 0.05f, 0.9f});
    salePanel.modal = salePanel.framed = true;
    ui::Button& leave =
        AddButton(sale, "LeaveBtn", {Anchor::Center, {222.f, 150.f}, {135.f, 56.f}, 32}, "Leave");
    AddKeys(leave.Object(), {"escape"});
    sale.SetActive(false);
    p.shop.sale = &sale;
    // Passed on through Parts, because no click is bound to this button here.
    p.shop.leave = &leave;

    // Below the number panels, so that it hides neither the tabs nor the bars above them.
    engine::SceneObject& news = UiObject(center, "NewsPanel");
    // The panel reaches from y = -257 to -193, just under the number panels, whose lower edge is
    // at -190. Depth 40 keeps it in front of them as well.
    AddWidget<ui::Panel>(news, {Anchor::Center, {0.f, -225.f}, {520.f, 64.f}, 40},
                         {0.5f, 0.1f, 0.1f, 0.9f})
        .framed = true;
    AddLabel(news, "Text", {Anchor::Center, {0.f, -225.f}, {500.f, 56.f}, 41},
             "Not enough coins or stones!", 28);
    news.SetActive(false);
    p.shop.news = &news;

    // The template arguments go in the order plus, minus, confirm. The price in the title is only
    // text and is not handed to the confirm button, so a new price has to be changed in both
    // places.
    p.shop.blood = &NumberPanel<NumJiaButton, NumjianButton, SureBuyButton>(
        p, "BloodSaleNumPanel", "Health potion: 50 coins");
    p.shop.power = &NumberPanel<PowerNumJiaButton, PowernumJianButton, PowerSureBuyButton>(
        p, "PowerSaleNumPanel", "Power potion: 50 coins");
    p.shop.key = &NumberPanel<KeyNumJiaButton, KeyNumJianButton, KeySureBuyButton>(
        p, "KeySaleNumPanel", "Key: 10 stones");

    // With Leave at x = 222 the four buttons stand 148 apart; at a width of 135 that leaves gaps
    // of 13.
    ShopTab<BloodSaleButton>(p, sale, "BloodSaleButton", -222.f, "Health");
    ShopTab<PowerSaleButton>(p, sale, "PowerSaleButton", -74.f, "Power");
    ShopTab<KeySaleButton>(p, sale, "KeySaleButton", 74.f, "Keys");
}

// Depths carry the layering here: the blocker at 45, the pause menu and the screens that take its
// place at 50, the ones that open over it at 60, and settings and controls at 70. A new screen has
// to fit into this order, with its content up to 2 above its panel.
void BuildMenus(Parts& p) {
    engine::SceneObject& center = *p.center;
    Menus& m = p.menus;
    const engine::Ref<engine::SceneObject> joystick = p.c.hud.joystick;
    constexpr int kDepth = 50;

    // Behind every menu screen: nothing under it takes a touch.
    engine::SceneObject& stop = UiObject(center, "StopPanel");
    AddWidget<ui::Panel>(stop, {Anchor::Center, {0.f, 0.f}, ui::kReferenceSize, kDepth - 5},
                         {0.f, 0.f, 0.f, 0.45f})
        .fillsScreen = true;
    // The volume covers the whole reference size, like the panel it belongs to, so touches are
    // stopped wherever the dimming is seen.
    stop.Add<engine::BoxVolume>().size = {ui::kReferenceSize.x, ui::kReferenceSize.y, 1.f};
    stop.SetActive(false);
    m.stop = &stop;

    // Sized as the level's dialogs: inside the HUD's corners at every aspect.
    const glm::vec2 size{560.f, 420.f};
    // Sound and the leave question share this depth because they replace the pause menu instead of
    // covering it; that is why their buttons are given this panel as well as their own.
    engine::SceneObject& install = Screen(center, "InstallPanel", "Paused", {}, size, kDepth, true);
    engine::SceneObject& sound = Screen(center, "SoundPanel", "Sound", {}, size, kDepth, true);
    // In front of the pause menu they open over, which stays up under them.
    constexpr int kOver = kDepth + 10;
    engine::SceneObject& help = Screen(center, "HelpPanel", "Help", {}, size, kOver, true);
    engine::SceneObject& attribute =
        Screen(center, "AttributePanel", "Attributes", {}, size, kOver, true);
    engine::SceneObject& leave =
        Screen(center, "BackToMenuPanel", "Leave for the menu?", {}, {520.f, 260.f}, kDepth, true);
    engine::SceneObject& quit =
        Screen(center, "QuitPanel", "Quit the game?", {}, {520.f, 260.f}, kOver, true);
    m.install = &install;
    m.sound = &sound;
    m.help = &help;
    m.attribute = &attribute;
    m.backToMenu = &leave;
    m.quit = &quit;

    // The pause button and the device's back key.
    engine::SceneObject& topRight = *p.c.hud.hudCamera->FindChild("Anchor-TopRight");
    ui::Button& pauseButton =
        AddButton(topRight, "PauseBtn", {Anchor::TopRight, {-60.f, -60.f}, {80.f, 80.f}, 1}, "II");
    auto& pause = pauseButton.Object().Add<PauseButton>();
    pauseButton.Bind(&pause, "OnClick");
    bindings::AddShortcut(pauseButton.Object(), bindings::kPause);
    // Losing the window's focus comes in as a key too, so it pauses the game by the same route as
    // a press.
    AddKeys(pauseButton.Object(), {"focus lost"});
    gameplay::AddKeyHint(pauseButton.Object(), {-60.f, -86.f}, Anchor::TopRight, bindings::kPause,
                         3, 14.f);
    // The component has two panel fields; this HUD has a single pause menu, so both point to it.
    pause.installPanel1 = &install;
    pause.installPanel2 = &install;
    pause.stopPanel = &stop;
    pause.playerJoystick = joystick;
    topRight.Add<PAuseTest>().Panel = &install;

    // Four rows a step apart, clear of the title above them.
    auto& resume = Row<ContinueButton>(install, "ContinueBtn", -110.f, 100.f, kDepth, "Continue");
    resume.installPanel = &install;
    // The same binding as on the pause button, so one key both opens and closes the menu.
    bindings::AddShortcut(resume.Object(), bindings::kPause);
    AddKeys(resume.Object(), {"escape"});
    resume.stopPanel = &stop;
    resume.playerJoystick = joystick;
    auto& settings = Row<InstallButton>(install, "InstallBtn", 110.f, 100.f, kDepth, "Sound");
    settings.soundPanel = &sound;
    settings.installPanel = &install;
    auto& helpButton = Row<HelpButton>(install, "HelpBtn", -110.f, 20.f, kDepth, "Help");
    helpButton.helpPanel = &help;
    helpButton.stopPanel = &stop;
    // The options are the player's settings, the same screen the main menu and the level open.
    auto& optionButton = Row<OptionButton>(install, "OptionBtn", 110.f, 20.f, kDepth, "Settings");
    // The settings screen is built as a child of the pause menu and returned, so that the button
    // can refer to it. It also receives the button that opens it.
    optionButton.optionPanel =
        &AddSettingsScreen(install, kDepth + 20, *optionButton.Object().Get<ui::Button>());
    optionButton.stopPanel = &stop;
    auto& attributes =
        Row<AttributeButton>(install, "AttributeBtn", -110.f, -60.f, kDepth, "Attributes");
    attributes.attributePanel = &attribute;
    attributes.stopPanel = &stop;
    attributes.playerJoyStick = joystick;
    auto& leaveButton = Row<LeaveButton>(install, "LeaveBtn", 110.f, -60.f, kDepth, "Leave");
    // This one gets the pause menu and not the blocker: the question takes the menu's place and
    // the blocker stays behind it.
    leaveButton.backToMenuPanel = &leave;
    leaveButton.installPane = &install;
    auto& quitButton = Row<QuitGame>(install, "QuitBtn", 110.f, -140.f, kDepth, "Quit");
    // The bindings, as on the level's pause panel and the main menu.
    AddControlsScreen(
        install, kDepth + 20,
        AddButton(install, "ControlsBtn",
                  {Anchor::Center, {-110.f, -140.f}, {190.f, 60.f}, kDepth + 2}, "Controls"));
    quitButton.stopPanel = &stop;
    quitButton.quitPanel = &quit;

    // The sound screen: the two sliders and the way back to the pause menu.
    AddLabel(sound, "MusicText", {Anchor::Center, {-200.f, 90.f}, {160.f, 40.f}, kDepth + 2},
             "Music", 26);
    engine::SceneObject& music = UiObject(sound, "MusicSlider");
    AddWidget<ui::Slider>(music, {Anchor::Center, {60.f, 90.f}, {320.f, 36.f}, kDepth + 2},
                          {0.9f, 0.8f, 0.3f, 1.f});
    // The touch area repeats the slider's 320 by 36; change both together, or the slider will
    // respond somewhere other than where it is drawn.
    music.Add<engine::BoxVolume>().size = {320.f, 36.f, 1.f};
    // The stored key ties this slider to the saved music volume. The effects slider below has no
    // StoredSlider and relies on Soundcontrol alone.
    music.Add<ui::StoredSlider>().key = StoreKeys::MusicVolume;
    music.Add<MusicControl>();
    AddLabel(sound, "SoundText", {Anchor::Center, {-200.f, 10.f}, {160.f, 40.f}, kDepth + 2},
             "Sound", 26);
    engine::SceneObject& effects = UiObject(sound, "SoundSlider");
    AddWidget<ui::Slider>(effects, {Anchor::Center, {60.f, 10.f}, {320.f, 36.f}, kDepth + 2},
                          {0.3f, 0.8f, 0.9f, 1.f});
    effects.Add<engine::BoxVolume>().size = {320.f, 36.f, 1.f};
    effects.Add<Soundcontrol>();
    auto& back = Row<BackButton>(sound, "BackBtn", 0.f, -120.f, kDepth, "Back");
    back.soundPanel = &sound;
    AddKeys(back.Object(), {"escape"});
    // Back needs both panels: the sound screen to leave and the pause menu to return to.
    back.installPanel = &install;

    // This text names the keys and actions by hand, so it has to be edited when the controls or
    // the potions change.
    AddLabel(help, "Text", {Anchor::Center, {0.f, 20.f}, {500.f, 220.f}, kOver + 2},
             "Run with the stick, slash with the big button, cast with 1-3. Keys open iron "
             "doors; the salesman sells keys for stones. Potions: 4 heals, 5 restores power.",
             22);
    // These screens open over the pause menu, which stays up under them with its blocker and
    // its stopped clock: closing one returns to it, so their closes leave the blocker be.
    auto& closeHelp = Row<CloseHelpButton>(help, "CloseBtn", 0.f, -160.f, kOver, "Close");
    closeHelp.helpPanel = &help;
    AddKeys(closeHelp.Object(), {"escape"});
    AddLabel(attribute, "Text", {Anchor::Center, {0.f, 20.f}, {500.f, 160.f}, kOver + 2},
             "ATK 12   DEF 10", 28);
    auto& closeAttributes = Row<CloseButton>(attribute, "CloseBtn", 0.f, -160.f, kOver, "Close");
    // The field is called optionPanel, but here it holds the attributes screen, which is the one
    // this button closes.
    closeAttributes.optionPanel = &attribute;
    AddKeys(closeAttributes.Object(), {"escape"});

    // Kept in Parts because the object it must know, GameAgain, is connected only in
    // WireGameAgain.
    p.yesToMenu = &Row<YesToMenuButton>(leave, "YesBtn", -110.f, -60.f, kDepth, "Yes");
    auto& no = Row<NoTomenubutton>(leave, "NoBtn", 110.f, -60.f, kDepth, "No");
    no.installPanel = &install;
    AddKeys(no.Object(), {"escape"});
    // No undoes what Leave did, so it has the same pair of panels.
    no.backToMenuPanel = &leave;
    Row<YesButton>(quit, "YesBtn", -110.f, -60.f, kOver, "Yes");
    // The quit question opens from the pause menu too.
    auto& noQuit = Row<Nobutton>(quit, "NoBtn", 110.f, -60.f, kOver, "No");
    AddKeys(noQuit.Object(), {"escape"});
    noQuit.quitPanel = &quit;
}

// Makes the two hidden messages of one iron door and returns them in the order "locked", then
// "where to buy". The number keeps the names apart: door 1 gets DoorNews1A and DoorNews1B. Both
// lie on the same spot at the same depth, so only one of a pair can be read at a time. The scene
// owns the objects; the pointers are only for wiring.
std::pair<engine::SceneObject*, engine::SceneObject*> DoorMessages(Parts& p, int door) {
    auto message = [&](const std::string& name, const char* text) -> engine::SceneObject& {
        engine::SceneObject& o = UiObject(*p.center, name);
        AddWidget<ui::Panel>(o, {Anchor::Center, {0.f, 200.f}, {560.f, 70.f}, 25},
                             {0.1f, 0.1f, 0.12f, 0.85f})
            .framed = true;
        AddLabel(o, "Text", {Anchor::Center, {0.f, 200.f}, {540.f, 60.f}, 26}, text, 26);
        o.SetActive(false);
        return o;
    };
    const std::string n = std::to_string(door);
    return {&message("DoorNews" + n + "A", "The iron door is locked: find a key."),
            &message("DoorNews" + n + "B", "Keys are sold for stones by the salesman.")};
}

// Adds a top anchor to the HUD and puts the bar under it. The frame is larger and one depth
// behind, which leaves a border of 5 at the sides and 4 above and below the 360 by 22 bar. A
// change to one size needs the other changed too.
void BuildBossBar(Parts& p) {
    engine::SceneObject& top = UiObject(*p.c.hud.hudCamera, "Anchor-Top");
    engine::SceneObject& bar = UiObject(top, "BossBar");
    // Between the hero's bars on the left and the counters on the right.
    AddWidget<ui::Sprite>(bar, {Anchor::Top, {0.f, -40.f}, {360.f, 22.f}, 2},
                          {0.85f, 0.15f, 0.1f, 1.f})
        .spriteName = "boss_health";
    AddWidget<ui::Sprite>(UiObject(bar, "Frame"), {Anchor::Top, {0.f, -40.f}, {370.f, 30.f}, 1},
                          {0.1f, 0.1f, 0.12f, 0.85f})
        .spriteName = "boss_health_frame";
    bar.Add<BossHealthBar>();
}

void BuildWayFinding(Parts& p) {
    engine::SceneObject& camera = *p.c.hud.hudCamera;
    // Has to come first: the Overlays object and its Radar, looked up below without a null test,
    // are expected to be there after this call.
    AddOverlays(camera, p.c.mainCamera);
    engine::SceneObject& overlays = *camera.FindChild("Overlays");
    engine::SceneObject& objective = UiObject(overlays, "Objective");
    auto& way = objective.Add<WorldObjective>();
    way.radar = overlays.FindChild("Radar")->Get<Radar>();
    // Under the radar, on a dark pill, in the ring's colour.
    const Place at{Anchor::TopLeft, {175.f, -322.f}, {310.f, 34.f}, 2};
    ui::Label& line = AddLabel(objective, "Line", at, "", 20, {1.f, 0.95f, 0.7f, 1.f});
    AddWidget<ui::Sprite>(UiObject(line.Object(), "Back"), {at.anchor, at.offset, at.size, 1},
                          {0.f, 0.f, 0.f, 0.5f})
        .spriteName = "pill";
    // The label starts empty; WorldObjective holds this reference to fill it in.
    way.line = &line;
}

// Makes the victory banner and the screen with "Play again". They do not overlap, the banner
// covering y = 90 to 210 and the screen -160 to 0, so both can be up at once. BuildBoss copies
// both panels into the boss's health, so this has to run before it.
void BuildVictory(Parts& p) {
    constexpr int kDepth = 70;
    engine::SceneObject& victory = UiObject(*p.center, "VictoryPanel");
    AddWidget<ui::Panel>(victory, {Anchor::Center, {0.f, 150.f}, {620.f, 120.f}, kDepth},
                         {0.1f, 0.08f, 0.02f, 0.85f})
        .framed = true;
    AddLabel(victory, "Text", {Anchor::Center, {0.f, 150.f}, {600.f, 100.f}, kDepth + 1},
             "Victory! The boss is defeated.", 40, {1.f, 0.85f, 0.3f, 1.f})
        .face = ui::Face::Title;
    victory.SetActive(false);
    p.victoryPanel = &victory;

    // The title is empty, since the banner above carries the words.
    engine::SceneObject& final =
        Screen(*p.center, "FinallyStopPanel", "", {0.f, -80.f}, {460.f, 160.f}, kDepth, true);
    p.finallyStopPanel = &final;
    auto& again = Row<GameAgain>(final, "GameAgainBtn", 0.f, -80.f, kDepth, "Play again");
    // Stored half finished: the button knows none of the objects it works on until WireGameAgain
    // fills them in.
    p.gameAgain = &again;
    again.Object().Add<ui::KeyShortcut>().key = "return";
}

// Depth 72 puts this screen in front of the victory panels at 70 and the pause menus. Its two
// buttons go into Parts, as they too need GameAgain.
void BuildFail(Parts& p) {
    constexpr int kDepth = 72;
    engine::SceneObject& fail =
        Screen(*p.center, "FailPanel", "You Have Fallen", {}, {560.f, 300.f}, kDepth, true);
    AddLabel(fail, "Text", {Anchor::Center, {0.f, 20.f}, {500.f, 60.f}, kDepth + 2},
             PlayerHealth::kFailMessage, 28);
    auto& again = Row<TryAgainButton>(fail, "TryAgainBtn", -110.f, -80.f, kDepth, "Try again");
    AddKeys(again.Object(), {"return"});
    p.tryAgain = &again;
    p.failMenu = &Row<YesToMenuButton>(fail, "MenuBtn", 110.f, -80.f, kDepth, "Menu");
    // On the HUD, which goes on into the boss's arena with the hero.
    p.center->Add<WorldFail>().failPanel = &fail;
}

// Joins "Play again" to the objects that are carried between the scenes. It copies the references
// as they stand now, so the hero, the boss, the salesman and both transfer points must already be
// in Parts; one set later would not reach the button. BuildVictory must have run, because
// gameAgain is used without a test.
void WireGameAgain(Parts& p) {
    GameAgain& again = *p.gameAgain;
    again.uiRoot = p.c.uiRoot;
    again.playerNinja = p.hero;
    again.playerCamera = p.c.mainCamera;
    again.playerJoystick = p.c.hud.joystick;
    again.boss = p.bossObject;
    again.transPoint1 = p.transPoint1;
    again.transPoint2 = p.transPoint2;
    again.salseMan = p.salesMan;
    // Leaving from the arena by any way takes none of the carried objects along.
    for (YesToMenuButton* yes : {p.yesToMenu.Get(), p.failMenu.Get()})
        if (yes) yes->gameAgain = &again;
    // Like the two menu buttons above, this one is optional: a null reference is passed over, so a
    // HUD without the fail screen can still be wired.
    if (TryAgainButton* retry = p.tryAgain.Get()) retry->gameAgain = &again;
}

}  // namespace content::secondpath
