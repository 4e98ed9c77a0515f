/*
 * Builds the character selection screen as a scene: a podium in a courtyard, one hidden model per
 * character, and the buttons, labels and dialogs of its interface. BuildTankSelection loads the
 * data first and turns to an error scene if a load reported a problem; otherwise its helpers
 * create the objects and hand their addresses to one TankSelection component. Characters and
 * SkinControls walk the same character list in the same order, so position i means the same
 * character in AllTanks, TankBtns and All_Skins. The purchase question has to exist before the
 * skin and Buy buttons that are bound to it.
 */
#include "game/frontend/TankSelection.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes/CharacterLook.h"
#include "content/scenes/FrontEnd.h"
#include "content/scenes/GamePlay.h"
#include "content/scenes/GamePlayParts.h"
#include "content/scenes/HudKit.h"
#include "content/scenes/MenuBackdrop.h"
#include "content/scenes/PoseTable.h"
#include "content/scenes/Tables.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/ContentDirectory.h"
#include "engine/render/Camera.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "game/frontend/PurchaseQuestion.h"
#include "game/state/StoreKeys.h"
#include "game/state/Tags.h"
#include "game/world/KeptMusicVolume.h"

namespace content {

using gameplay::AddButton;
using gameplay::AddKeys;
using gameplay::AddLabel;
using gameplay::AddVisual;
using gameplay::AddWidget;
using gameplay::UiObject;
using gameplay::WithIcon;
using ui::Anchor;

namespace {

const glm::vec4 kBright{0.85f, 0.3f, 0.2f, 1.f};
const glm::vec4 kGreen{0.2f, 0.55f, 0.25f, 1.f};

// The camera stands at z -4.2 and 1.6 high and looks at a point 1.1 above the origin, so it looks
// slightly down on the podium. The courtyard props lie 7 to 19 beyond the origin, on the far side
// of the character.
void Stage(engine::Scene& scene) {
    engine::SceneObject& cam = scene.CreateObject("Main Camera");
    cam.tag = std::string(Tags::playerCamera);
    cam.localPosition = {0.f, 1.6f, -4.2f};
    cam.LookAt({0.f, 1.1f, 0.f});
    auto& lens = cam.Add<engine::Camera>();
    lens.fieldOfView = 45.f;
    lens.clearColor = kDusk;
    engine::SceneObject& podium = scene.CreateObject("Podium");
    AddVisual(podium, engine::Primitive::Cylinder, {2.2f, 0.2f, 2.2f}, {0.35f, 0.3f, 0.28f, 1.f},
              {0.f, -0.1f, 0.f});
    // The courtyard of the menu behind him, far enough back to stay out of his outline.
    static const Prop kCourtyard[] = {
        {PropKind::Gate, {0.f, 16.f}, 0.f, 1.f},
        {PropKind::StoneLantern, {-4.5f, 7.f}, 20.f, 1.f},
        {PropKind::StoneLantern, {4.5f, 7.f}, -20.f, 1.f},
        {PropKind::Pine, {-10.f, 18.f}, 0.f, 1.3f},
        {PropKind::Pine, {10.f, 19.f}, 0.f, 1.3f},
        {PropKind::Tree, {-7.f, 12.f}, 0.f, 1.1f},
        {PropKind::Tree, {7.5f, 13.f}, 30.f, 1.1f},
    };
    AddCourtyard(scene, kCourtyard, -0.2f);
}

// On a skin's button, the cloth as a body wears it: its colour under its pattern's ink, and a
// band of the trims' colour across the top. A picture of the skin, not a caption: one level
// below the button, so the chosen skin's (which takes no taps) still shows its colours while
// the button round it greys.
void Swatch(engine::SceneObject& button, const SkinEntry& skin, glm::vec2 at) {
    constexpr glm::vec2 kInside{80.f, 80.f};
    engine::SceneObject& swatch = UiObject(button, "Swatch");
    AddWidget<ui::Sprite>(UiObject(swatch, "Cloth"), {Anchor::Right, at, kInside, 3},
                          {skin.color, 1.f});
    // Finds the pattern's name by its value, since the sprite is chosen by name. A plain skin, or
    // a pattern the table lacks, gets no overlay and shows bare cloth.
    for (const auto& [name, pattern] : engine::kPatternNames)
        if (pattern == skin.pattern && pattern != engine::Pattern::Plain)
            AddWidget<ui::Sprite>(UiObject(swatch, "Pattern"), {Anchor::Right, at, kInside, 3},
                                  {skin.ink, 1.f})
                .spriteName = std::string("swatch-") + name;
    // Half the cloth's height less half the band's puts the band flush with the top edge: 40 - 7 =
    // 33 above the middle, and the band of 14 then reaches up to 40.
    AddWidget<ui::Sprite>(
        UiObject(swatch, "Trim"),
        {Anchor::Right, at + glm::vec2(0.f, kInside.y * 0.5f - 7.f), {kInside.x, 14.f}, 3},
        {skin.accent, 1.f});
}

// The characters' skins, the buy buttons and the price labels, as the size rules ask: a
// price label for every skin of every character that shows prices, a skin button only
// where the character has that skin.
void SkinControls(engine::SceneObject& ui, TankSelection& screen, PurchaseQuestion& ask,
                  const std::vector<HeroEntry>& heroes) {
    // buys becomes the largest skin count of all characters, and labels the smallest among those
    // after the first. Counts of 2, 3 and 4 give buys 4 and labels 3. SIZE_MAX is only the start
    // value for the minimum.
    size_t buys = 0, labels = SIZE_MAX;
    for (size_t i = 0; i < heroes.size(); ++i) {
        buys = std::max(buys, heroes[i].skins.size());
        if (i > 0) labels = std::min(labels, heroes[i].skins.size());
    }
    // Without a second character no minimum was taken, and the loop over labels would run almost
    // without end.
    if (labels == SIZE_MAX) labels = 0;
    // Down the right side, clear of the coins above and the default look below.
    auto slot = [](size_t k) { return glm::vec2{-120.f, 130.f - 150.f * float(k)}; };

    engine::SceneObject& skins = UiObject(ui, "Skins");
    for (size_t i = 0; i < heroes.size(); ++i) {
        // A character without skins still gets its empty selector, so that All_Skins keeps one
        // entry per character at the character's own index.
        engine::SceneObject& selector = UiObject(skins, "Skins" + std::to_string(i));
        const size_t count = std::min(heroes[i].skins.size(), buys);
        for (size_t k = 0; k < count; ++k) {
            const SkinEntry& skin = heroes[i].skins[k];
            // The button, its price label and its buy button all take their place from slot(k),
            // which steps down by 150: heights 130, -20 and -170 for the first three.
            ui::Button& button =
                AddButton(selector, "Skin" + std::to_string(k),
                          {Anchor::Right, slot(k), {100.f, 100.f}, 2}, "", {skin.color, 1.f});
            // The operation is named by a string, so it must match a name the screen answers to.
            // The argument k is also the skin's index in AllSkins and SkinPrices.
            button.Bind(&screen, "ChangeTexture", static_cast<int>(k));
            Swatch(button.Object(), skin, slot(k));
        }
        // With no skins, count - 1 would wrap around, size_t being unsigned.
        if (count > 0) {
            // A dark strip behind the column, prices included: the courtyard shows through
            // everywhere else, and yellow figures do not read on its lanterns and leaves.
            // The last child: the screen finds skin k as child k.
            const float top = slot(0).y + 70.f, bottom = slot(count - 1).y - 100.f;
            // For three skins top is 130 + 70 = 200 and bottom is -170 - 100 = -270, so the strip
            // is 470 high with its middle at -35. The 100 below the last slot takes in its buy
            // button, which ends 72 + 18 = 90 below the slot.
            AddWidget<ui::Sprite>(
                UiObject(selector, "Backdrop"),
                {Anchor::Right, {-170.f, (top + bottom) * 0.5f}, {250.f, top - bottom}, 1},
                {0.f, 0.f, 0.f, 0.45f});
        }
        // Every character's selector uses the same slots, so all start hidden rather than overlap.
        selector.SetActive(false);
        screen.All_Skins.push_back(&selector);
    }
    engine::SceneObject& prices = UiObject(ui, "SkinPrices");
    for (size_t k = 0; k < labels; ++k)
        screen.Skin_PricesTxt.push_back(
            &AddLabel(prices, "Price" + std::to_string(k),
                      {Anchor::Right, slot(k) + glm::vec2(-110.f, 0.f), {100.f, 40.f}, 3}, "", 24,
                      {1.f, 0.85f, 0.3f, 1.f}));
    screen.SkinPricesObj = &prices;
    // The buy buttons hang from the UI root and not from a selector, so one set serves all
    // characters and has to be as long as the longest skin list.
    for (size_t k = 0; k < buys; ++k) {
        ui::Button& buy = AddButton(
            ui, "SkinBuy" + std::to_string(k),
            {Anchor::Right, slot(k) + glm::vec2(0.f, -72.f), {110.f, 36.f}, 3}, "Buy", kGreen);
        buy.Bind(&ask, "AskSkin");
        buy.Object().SetActive(false);
        screen.Skin_BuyBtns.push_back(&buy.Object());
    }
    // Under the column, hanging from the bottom edge as the play button does.
    AddButton(ui, "DefaultSkin", {Anchor::BottomRight, {-120.f, 60.f}, {200.f, 50.f}, 2},
              "Default look")
        .Bind(&screen, "DefaultSkin");
}

// Makes each character's model, its Tanks record and its button in one pass, so the three share
// the index i that Select_Tanks receives.
void Characters(engine::Scene& scene, engine::SceneObject& ui, TankSelection& screen,
                const std::vector<HeroEntry>& heroes,
                const std::shared_ptr<const engine::PoseSet>& poses) {
    engine::SceneObject& models = scene.CreateObject("Characters");
    engine::SceneObject& buttons = UiObject(ui, "CharacterButtons");
    for (size_t i = 0; i < heroes.size(); ++i) {
        const HeroEntry& h = heroes[i];
        engine::SceneObject& model = models.AddChild(h.name);
        // The camera stands on the negative z side, so the half turn points the model's positive z
        // side at it.
        model.localRotation = engine::SceneObject::FromEuler(0.f, 180.f, 0.f);
        // One material serves both the model's look and the tank record, so the two refer to the
        // same object rather than to copies.
        const engine::MaterialPtr material = CharacterMaterial(scene.Engine(), h);
        BuildCharacterLook(model, h, static_cast<int>(i), material, poses);
        model.SetActive(false);

        Tanks tank;
        tank.Name = h.name;
        tank.SkinPrefs = StoreKeys::SkinChoice(h.name);
        tank.Defaultskin = DefaultTexture(h);
        tank.TankModel = &model;
        tank.TankPrice = h.price;
        tank.IsPurchased = h.owned;
        tank.material = material;
        for (const SkinEntry& skin : h.skins) {
            tank.AllSkins.push_back(SkinTexture(skin));
            tank.SkinPrices.push_back(skin.price);
        }
        screen.AllTanks.push_back(std::move(tank));

        // The body colour is squeezed from 0..1 into 0.1..0.9, so a button is never fully black or
        // white. Buttons step down by 75 and are 62 high, which leaves a gap of 13.
        ui::Button& button =
            AddButton(buttons, "Character" + std::to_string(i),
                      {Anchor::Left, {130.f, 225.f - 75.f * float(i)}, {200.f, 62.f}, 2}, h.name,
                      {glm::vec3(h.body) * 0.8f + 0.1f, 1.f});
        button.Bind(&screen, "Select_Tanks", static_cast<int>(i));
        screen.TankBtns.push_back(&button);
    }
}

void Panels(engine::SceneObject& ui, TankSelection& screen) {
    engine::SceneObject& loading = UiObject(ui, "Loading");
    // The 60 and 61 lie above the 50 to 52 of the dialogs, so the loading cover goes over an open
    // dialog as well.
    screen.LoadingImg = &AddWidget<ui::Image>(
        loading, {Anchor::Center, {0.f, 0.f}, {1280.f, 720.f}, 60}, {0.f, 0.f, 0.f, 0.85f});
    screen.LoadingImg->fillsScreen = true;
    AddLabel(loading, "Text", {Anchor::Center, {0.f, 0.f}, {600.f, 60.f}, 61}, "Loading...", 36);
    loading.SetActive(false);

    engine::SceneObject& broke = UiObject(ui, "OutOfCashPanel");
    auto& brokePanel = AddWidget<ui::Panel>(broke, {Anchor::Center, {0.f, 0.f}, {620.f, 280.f}, 50},
                                            {0.1f, 0.1f, 0.14f, 0.97f});
    brokePanel.modal = brokePanel.framed = true;
    AddLabel(broke, "Text", {Anchor::Center, {0.f, 60.f}, {560.f, 80.f}, 51},
             "Not enough coins.\nWin levels or watch a video for more.", 26);
    ui::Button& ok =
        WithIcon(AddButton(broke, "Ok", {Anchor::Center, {0.f, -70.f}, {200.f, 64.f}, 52}, "OK"),
                 "icon-check");
    // The handler keeps a Ref and tests it before use, so with an empty Ref the tap does nothing.
    ok.onClick.push_back([panel = engine::Ref<engine::SceneObject>(&broke)] {
        if (panel) panel->SetActive(false);
    });
    AddKeys(ok.Object(), {"escape"});
    broke.SetActive(false);
    screen.OutOfCashPanel = &broke;
}

// The question before a purchase: its price, Yes, and No (Esc, where the focus starts).
PurchaseQuestion& Question(engine::SceneObject& ui, engine::SceneObject& owner,
                           TankSelection& screen) {
    engine::SceneObject& panel = UiObject(ui, "PurchasePanel");
    auto& dialog = AddWidget<ui::Panel>(panel, {Anchor::Center, {0.f, 0.f}, {620.f, 260.f}, 50},
                                        {0.1f, 0.1f, 0.14f, 0.97f});
    dialog.modal = dialog.framed = true;
    // The component sits on the owner and not on the panel: the panel is switched off below, and
    // the target of the buy buttons must not be switched off with it.
    auto& ask = owner.Add<PurchaseQuestion>();
    ask.screen = &screen;
    ask.panel = &panel;
    ask.question =
        &AddLabel(panel, "Question", {Anchor::Center, {0.f, 50.f}, {580.f, 70.f}, 51}, "", 28);
    AddButton(panel, "Yes", {Anchor::Center, {-130.f, -60.f}, {200.f, 64.f}, 52}, "Buy", kGreen)
        .Bind(&ask, "Yes");
    ui::Button& no =
        AddButton(panel, "No", {Anchor::Center, {130.f, -60.f}, {200.f, 64.f}, 52}, "Not now");
    no.Bind(&ask, "No");
    AddKeys(no.Object(), {"escape"});
    panel.SetActive(false);
    return ask;
}

}  // namespace

void BuildTankSelection(engine::Scene& scene) {
    const std::filesystem::path data = engine::ContentDirectory() / "data";
    std::vector<std::string> errors;
    const std::vector<HeroEntry> heroes = LoadCharacters(data, errors);
    // On show the characters stand idle: the poses need no controller here.
    const auto poses = ReadPoses(data, "hero_poses.json", nullptr, errors);
    const engine::ClipPtr click = LoadSound("click", data, errors);
    const engine::ClipPtr score = LoadSound("music_menu", data, errors);
    // The loaders share one list, and it is tested before the first object is created, so the
    // error scene is built without remains of this screen and receives all the reported problems
    // together.
    if (!errors.empty()) {
        BuildErrorScene(scene, errors);
        return;
    }
    Stage(scene);
    engine::SceneObject& ui = scene.CreateObject("UI Root");
    ui.layer = layers::kUi;
    engine::SceneObject& owner = scene.CreateObject("TankSelection");
    owner.Add<engine::SoundSource>();
    auto& screen = owner.Add<TankSelection>();
    screen.BtnPress = click;
    engine::SceneObject& music = scene.CreateObject("Music");
    auto& bg = music.Add<engine::SoundSource>();
    bg.clip = score;
    bg.loop = true;
    bg.playOnStart = true;
    music.Add<KeptMusicVolume>();
    screen.Bg_Audio = &bg;

    PurchaseQuestion& ask = Question(ui, owner, screen);
    Characters(scene, ui, screen, heroes, poses);
    SkinControls(ui, screen, ask, heroes);

    ui::Button& back =
        WithIcon(AddButton(ui, "Back", {Anchor::TopLeft, {110.f, -45.f}, {180.f, 60.f}, 2}, "Back"),
                 "icon-back");
    back.Bind(&screen, "Back");
    AddKeys(back.Object(), {"escape"});
    AddWidget<ui::Sprite>(UiObject(ui, "CoinsBackdrop"),
                          {Anchor::TopRight, {-175.f, -45.f}, {290.f, 50.f}, 1},
                          {0.f, 0.f, 0.f, 0.45f});
    AddLabel(ui, "CoinsCaption", {Anchor::TopRight, {-250.f, -45.f}, {120.f, 40.f}, 2}, "Coins",
             24);
    screen.TotalCashTxt =
        &AddLabel(ui, "Coins", {Anchor::TopRight, {-120.f, -45.f}, {160.f, 40.f}, 2}, "0", 30,
                  {1.f, 0.85f, 0.3f, 1.f});
    AddButton(ui, "FreeCoins", {Anchor::TopRight, {-150.f, -110.f}, {260.f, 54.f}, 2},
              "+200 coins (video)", {0.3f, 0.45f, 0.2f, 1.f})
        .Bind(&screen, "WatchVideo");

    engine::SceneObject& lock = UiObject(ui, "Lock");
    AddWidget<ui::Image>(lock, {Anchor::Bottom, {-200.f, 70.f}, {60.f, 60.f}, 3},
                         {0.9f, 0.8f, 0.3f, 1.f})
        .spriteName = "lock";
    screen.LockImg = &lock;
    screen.TankPrice = &AddLabel(ui, "TankPrice", {Anchor::Bottom, {-90.f, 70.f}, {140.f, 50.f}, 3},
                                 "", 32, {1.f, 0.85f, 0.3f, 1.f});
    ui::Button& buy =
        AddButton(ui, "Buy", {Anchor::Bottom, {90.f, 70.f}, {200.f, 70.f}, 3}, "Buy", kGreen);
    buy.Bind(&ask, "AskTank");
    AddKeys(buy.Object(), {"return"});  // the screen's main control: the focus starts on it
    screen.BuyBtn = &buy.Object();
    // Play has the place, size and key of Buy, so only one of the two can sensibly be active at a
    // time; the screen gets both, as BuyBtn and SelectBtn.
    ui::Button& play = WithIcon(
        AddButton(ui, "Play", {Anchor::Bottom, {90.f, 70.f}, {200.f, 70.f}, 3}, "Play", kBright),
        "icon-play");
    AddKeys(play.Object(), {"return"});
    play.Bind(&screen, "Select");
    screen.SelectBtn = &play.Object();

    // The level chosen on the screen before, so the player sees what Play starts (none
    // chosen yet plays the first).
    const int level = std::max(1, engine::Store::Of(scene.Engine()).GetInt(StoreKeys::LevelNo, 0));
    // A stored 0, or no stored value, shows as Level 1; a stored 3 shows as Level 3.
    AddLabel(ui, "ChosenLevel", {Anchor::Bottom, {90.f, 130.f}, {200.f, 36.f}, 3},
             "Level " + std::to_string(level), 26, {0.95f, 0.95f, 0.9f, 1.f});

    Panels(ui, screen);
}

}  // namespace content
