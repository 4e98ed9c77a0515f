/*
 * Builds a title screen in one pass: camera, courtyard and music first, then a centred column of
 * buttons, the screens those buttons deal with, and a black curtain on top. The stop panel and the
 * screens are made before the buttons, because each button component is handed plain pointers to
 * the panels it works on. Clicks and Slider make the repeated controls, while the wiring between
 * them is written out in BuildMenu. Layering rests on depth numbers: the column at 2, the stop
 * panel at 15, screens from 20, the curtain at 100.
 */
#include "content/scenes/Menu.h"

#include <filesystem>
#include <string>
#include <vector>

#include "content/scenes/GamePlay.h"
#include "content/scenes/HudKit.h"
#include "content/scenes/Layers.h"
#include "content/scenes/MenuBackdrop.h"
#include "content/scenes/SecondPathParts.h"
#include "engine/audio/Mixer.h"
#include "engine/core/ContentDirectory.h"
#include "engine/physics/Volume.h"
#include "engine/render/Camera.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StoredSlider.h"
#include "game/state/SceneNames.h"
#include "game/state/StoreKeys.h"
#include "game/state/Tags.h"
#include "game/world/BeginStopPanel.h"
#include "game/world/KeptMusicVolume.h"
#include "game/world/MenuButtons.h"
#include "game/world/MusicChange.h"
#include "game/world/MusicControl.h"
#include "game/world/Soundcontrol.h"

namespace content {
namespace {

using gameplay::AddButton;
using gameplay::AddKeys;
using gameplay::AddLabel;
using gameplay::AddWidget;
using gameplay::UiObject;
using secondpath::Screen;
using ui::Anchor;

// Makes a button, puts a component of type C on the same object and binds the button to that
// component's "OnClick" by name, so C must offer a method under that name. The component is
// returned rather than the button, so that the caller can fill in its panel pointers; the button's
// object is still reachable through Object().
template <class C>
C& Clicks(engine::SceneObject& parent, const char* name, glm::vec2 at, int depth,
          const char* caption) {
    ui::Button& b = AddButton(parent, name, {Anchor::Center, at, {240.f, 64.f}, depth}, caption);
    C& c = b.Object().Add<C>();
    b.Bind(&c, "OnClick");
    return c;
}

// Lays out one row of a screen: the caption spans x -280 to -120 and the slider -100 to 220, which
// leaves a gap of 20 and stays inside a screen 620 wide. The slider's object carries the plain
// name, the caption's the name plus "Text", so a lookup by the plain name finds the slider.
void Slider(engine::SceneObject& panel, const char* name, const char* caption, float y, int depth) {
    AddLabel(panel, (std::string(name) + "Text").c_str(),
             {Anchor::Center, {-200.f, y}, {160.f, 40.f}, depth}, caption, 26);
    engine::SceneObject& o = UiObject(panel, name);
    AddWidget<ui::Slider>(o, {Anchor::Center, {60.f, y}, {320.f, 36.f}, depth},
                          {0.9f, 0.8f, 0.3f, 1.f});
    // The volume repeats the slider's own width and height; change both together.
    o.Add<engine::BoxVolume>().size = {320.f, 36.f, 1.f};
}

}  // namespace

void BuildMenu(engine::Scene& scene) {
    const std::filesystem::path data = engine::ContentDirectory() / "data";
    std::vector<std::string> errors;
    // Both loads share one error list, and it is checked before the scene gets its first object.
    // On failure the error scene is therefore built into an empty scene instead of over half a
    // menu.
    const engine::ClipPtr click = LoadSound("click", data, errors);
    const engine::ClipPtr score = LoadSound("music_menu", data, errors);
    if (!errors.empty()) {
        BuildErrorScene(scene, errors);
        return;
    }
    engine::SceneObject& camera = scene.CreateObject("Main Camera");
    camera.tag = std::string(Tags::playerCamera);
    camera.localPosition = {0.f, 3.f, -8.f};
    camera.LookAt({0.f, 1.f, 0.f});
    camera.Add<engine::Camera>().clearColor = kDusk;
    // The road's first courtyard behind the menu, as the main menu stands in its own.
    static const Prop kCourtyard[] = {
        {PropKind::Gate, {0.f, 18.f}, 0.f, 1.f},
        {PropKind::StoneLantern, {-4.2f, 2.f}, 20.f, 1.f},
        {PropKind::StoneLantern, {4.2f, 2.f}, -20.f, 1.f},
        {PropKind::Tree, {-7.f, 8.f}, 0.f, 1.1f},
        {PropKind::Tree, {7.f, 9.f}, 40.f, 1.1f},
        {PropKind::Pine, {-11.f, 15.f}, 0.f, 1.3f},
        {PropKind::Pine, {11.f, 16.f}, 0.f, 1.3f},
        {PropKind::Bamboo, {-9.f, 3.f}, 0.f, 1.f},
        {PropKind::Rocks, {8.5f, 3.f}, 30.f, 0.9f},
    };
    AddCourtyard(scene, kCourtyard);
    auto& music = camera.Add<MusicChange>();
    music.scene1Music = score;
    // At the player's music volume, as every scene's music.
    camera.Add<KeptMusicVolume>();

    engine::SceneObject& root = scene.CreateObject("UI Root");
    root.layer = layers::kUi;
    root.localPosition = {0.f, -1000.f, 0.f};
    engine::SceneObject& center = UiObject(UiObject(root, "Camera"), "Anchor-Center");
    // Hung from the top, as the main menu's: on a taller screen it rises into the sky instead
    // of sitting on the courtyard's gate.
    AddLabel(center, "Title", {Anchor::Top, {0.f, -120.f}, {800.f, 90.f}, 1}, "RONIN", 80,
             {0.95f, 0.85f, 0.5f, 1.f})
        .face = ui::Face::Title;

    // Base depth of the screens. The stop panel sits 5 below it and the screens' contents 2 above
    // it, so raising this number moves the whole stack; it has to stay under the curtain's 100.
    constexpr int kDepth = 20;
    engine::SceneObject& stop = UiObject(center, "StopPanel");
    // A black sheet at 45% opacity and depth 15: over the column of buttons at depth 2, yet under
    // the screens at 20, so the menu is dimmed while an open screen is not.
    AddWidget<ui::Panel>(stop, {Anchor::Center, {0.f, 0.f}, ui::kReferenceSize, kDepth - 5},
                         {0.f, 0.f, 0.f, 0.45f})
        .fillsScreen = true;
    stop.Add<engine::BoxVolume>().size = {ui::kReferenceSize.x, ui::kReferenceSize.y, 1.f};
    // Inactive from the start. The buttons below hold pointers to it, so it must exist before they
    // are wired.
    stop.SetActive(false);
    // Every screen covers the whole column of buttons, from Begin down to Quit, and leaves the
    // title above it in sight.
    const glm::vec2 size{620.f, 420.f};
    // With a height of 420 around y -60 a screen reaches from 150 down to -270. The column runs
    // from 132, the top of Begin, to -252, the bottom of Quit, so it is covered with 18 to spare
    // at each end. Moving or adding a button means checking these figures again.
    const glm::vec2 at{0.f, -60.f};
    engine::SceneObject& help = Screen(center, "HelpPanel", "Help", at, size, kDepth, true);
    engine::SceneObject& option = Screen(center, "OptionPanel", "Options", at, size, kDepth, true);
    engine::SceneObject& sound = Screen(center, "SoundPanel", "Sound", at, size, kDepth, true);
    engine::SceneObject& attribute =
        Screen(center, "AttributePanel", "Attributes", at, size, kDepth, true);
    engine::SceneObject& quit =
        Screen(center, "QuitPanel", "Quit the game?", at, size, kDepth, true);

    // The five buttons of the column step down by 80, from 100 to -220; at a height of 64 that
    // leaves 16 between neighbours.
    auto& begin = Clicks<BeginButton>(center, "BeginBtn", {0.f, 100.f}, 2, "Begin");
    begin.Object().Add<ui::KeyShortcut>().key = "return";
    auto& helpButton = Clicks<HelpButton>(center, "HelpBtn", {0.f, 20.f}, 2, "Help");
    helpButton.helpPanel = &help;
    helpButton.stopPanel = &stop;
    auto& optionButton = Clicks<OptionButton>(center, "OptionBtn", {0.f, -60.f}, 2, "Options");
    optionButton.optionPanel = &option;
    optionButton.stopPanel = &stop;
    auto& attributes =
        Clicks<AttributeButton>(center, "AttributeBtn", {0.f, -140.f}, 2, "Attributes");
    attributes.attributePanel = &attribute;
    attributes.stopPanel = &stop;
    auto& quitButton = Clicks<QuitGame>(center, "QuitBtn", {0.f, -220.f}, 2, "Quit");
    quitButton.stopPanel = &stop;
    quitButton.quitPanel = &quit;
    // Back to the level mode's menu, the way the journey button came; the back key does the
    // same, and on an open screen it closes that screen instead.
    engine::SceneObject& topLeft = UiObject(UiObject(root, "Camera"), "Anchor-TopLeft");
    ui::Button& mainMenu = AddButton(topLeft, "MainMenuBtn",
                                     {Anchor::TopLeft, {110.f, -45.f}, {180.f, 60.f}, 2}, "Back");
    // The handler is stored in the button of the very object it points to, so the plain pointer
    // lasts as long as the handler does. The clip is captured by value, which keeps it usable
    // after this function has returned.
    mainMenu.onClick.push_back([object = &mainMenu.Object(), click] {
        if (click) object->Engine().GetService<engine::Mixer>().PlayOneShot(click);
        object->Engine().LoadScene(SceneNames::mainMenu);
    });
    AddKeys(mainMenu.Object(), {"escape"});

    // The texts and buttons of a screen are its children, so they come and go with it and need no
    // switching of their own.
    AddLabel(help, "Text", {Anchor::Center, {0.f, -50.f}, {540.f, 200.f}, kDepth + 2},
             "Begin to enter the world: find keys, open the iron doors, trade stones for keys "
             "with the salesman, and face the boss.",
             22);
    auto& closeHelp = Clicks<CloseHelpButton>(help, "CloseBtn", {0.f, -220.f}, kDepth + 2, "Close");
    closeHelp.helpPanel = &help;
    closeHelp.stopPanel = &stop;
    AddKeys(closeHelp.Object(), {"escape"});

    // Sound is a second level, reached from the options. This button and the sound screen's Back
    // button get the same pair of panels and no stop panel; that pointer goes to the options
    // screen's own Close button.
    auto& settings = Clicks<InstallButton>(option, "InstallBtn", {0.f, -30.f}, kDepth + 2, "Sound");
    settings.soundPanel = &sound;
    settings.installPanel = &option;
    // Closing a screen that stopped time starts it again: the menu itself runs on game time.
    auto& closeOption =
        Clicks<ContinueButton>(option, "CloseBtn", {0.f, -220.f}, kDepth + 2, "Close");
    // Despite its name, installPanel takes whichever screen the button closes: the options here,
    // the attributes further down.
    closeOption.installPanel = &option;
    closeOption.stopPanel = &stop;
    AddKeys(closeOption.Object(), {"escape"});

    Slider(sound, "MusicSlider", "Music", 20.f, kDepth + 2);
    // The slider keeps the player's music volume for every scene's music.
    sound.FindChild("MusicSlider")->Add<ui::StoredSlider>().key = StoreKeys::MusicVolume;
    // The name has to match the one given to Slider above, since the lookup's result is used
    // directly.
    sound.FindChild("MusicSlider")->Add<MusicControl>();
    Slider(sound, "SoundSlider", "Sound", -60.f, kDepth + 2);
    sound.FindChild("SoundSlider")->Add<Soundcontrol>();
    auto& back = Clicks<BackButton>(sound, "BackBtn", {0.f, -220.f}, kDepth + 2, "Back");
    back.soundPanel = &sound;
    back.installPanel = &option;
    AddKeys(back.Object(), {"escape"});

    // A fixed caption: nothing in this builder fills in or updates the two figures.
    AddLabel(attribute, "Text", {Anchor::Center, {0.f, -50.f}, {540.f, 160.f}, kDepth + 2},
             "ATK 12   DEF 10", 28);
    auto& closeAttributes =
        Clicks<ContinueButton>(attribute, "CloseBtn", {0.f, -220.f}, kDepth + 2, "Close");
    closeAttributes.installPanel = &attribute;
    closeAttributes.stopPanel = &stop;
    AddKeys(closeAttributes.Object(), {"escape"});

    // At x -130 and 130 with a width of 240, the two buttons leave 20 between them. Yes needs no
    // panels, while No gets both the screen and the stop panel.
    Clicks<YesButton>(quit, "YesBtn", {-130.f, -110.f}, kDepth + 2, "Yes");
    auto& no = Clicks<Nobutton>(quit, "NoBtn", {130.f, -110.f}, kDepth + 2, "No");
    no.stopPanel = &stop;
    no.quitPanel = &quit;
    AddKeys(no.Object(), {"escape"});

    // Over everything while the scene fades in.
    engine::SceneObject& curtain = UiObject(center, "BeginStopPanel");
    // Depth 100 puts the curtain above the screens and their contents at 20 to 22. Unlike the stop
    // panel it is left active, so it covers the menu from the first frame.
    AddWidget<ui::Panel>(curtain, {Anchor::Center, {0.f, 0.f}, ui::kReferenceSize, 100},
                         {0.f, 0.f, 0.f, 1.f})
        .fillsScreen = true;
    curtain.Add<engine::BoxVolume>().size = {ui::kReferenceSize.x, ui::kReferenceSize.y, 1.f};
    curtain.Add<BeginStopPanel>();
}

}  // namespace content
