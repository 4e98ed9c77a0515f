/*
 * Builds the settings panel: two volume sliders, a grid of buttons that step through fixed values,
 * and a bottom row with Defaults, Controls and Close. Each control is given the store key of its
 * setting, and the panel keeps no values of its own. The sliders are later looked up by object
 * name, so they must be built before the Defaults button is wired. The opener and the close button
 * are tied to the panel at the very end.
 */
#include "content/scenes/SettingsScreen.h"

#include <string>
#include <vector>

#include "content/scenes/ControlsScreen.h"
#include "content/scenes/HudKit.h"
#include "engine/physics/Volume.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StoredSlider.h"
#include "game/frontend/SettingChoice.h"
#include "game/state/StoreKeys.h"

namespace content {

namespace {

using gameplay::AddButton;
using gameplay::AddLabel;
using gameplay::AddWidget;
using gameplay::UiObject;
using gameplay::WithIcon;
using ui::Anchor;

constexpr int kCaptionSize = 20;

// The button must have a child named "Label" that carries a ui::Label; neither lookup is tested
// before it is dereferenced.
ui::Label& CaptionOf(ui::Button& button) {
    return *button.Object().FindChild("Label")->Get<ui::Label>();
}

// Builds a caption and a slider from one name: "Music" gives the objects "MusicText" and
// "MusicSlider". AddSettingsScreen finds the sliders by that second name, so the suffix must match
// there.
void Volume(engine::SceneObject& screen, const char* name, const char* caption,
            std::string_view key, float y, int depth, glm::vec4 color) {
    AddLabel(screen, std::string(name) + "Text",
             {Anchor::Center, {-190.f, y}, {140.f, 40.f}, depth}, caption, 24);
    engine::SceneObject& o = UiObject(screen, std::string(name) + "Slider");
    // One size serves both the drawn slider and its box volume, so the two stay the same width and
    // height.
    const glm::vec2 size{300.f, 34.f};
    AddWidget<ui::Slider>(o, {Anchor::Center, {60.f, y}, size, depth}, color);
    o.Add<engine::BoxVolume>().size = {size.x, size.y, 1.f};
    o.Add<ui::StoredSlider>().key = key;
}

// One row of the grid. `values` and `names` run in parallel, so both need the same length and
// order: the stored "50" is shown as "50%".
struct Choice {
    const char* name;
    const char* caption;
    std::string_view key;
    std::vector<std::string> values;
    std::vector<std::string> names;
    std::string defaultValue;
    // Set for quality alone, whose values are words; the other rows store digits.
    bool text = false;
    std::string unsetName;
};

// The button starts without a caption, since SettingChoice is handed its label and the first text
// is set here. Returns the choice so that Defaults can reset it.
SettingChoice& Chooser(engine::SceneObject& screen, const Choice& c, glm::vec2 at, int depth) {
    ui::Button& button = AddButton(screen, c.name, {Anchor::Center, at, {250.f, 48.f}, depth}, "");
    auto& choice = button.Object().Add<SettingChoice>();
    choice.key = c.key;
    choice.caption = c.caption;
    choice.values = c.values;
    choice.names = c.names;
    choice.defaultValue = c.defaultValue;
    choice.text = c.text;
    choice.unsetName = c.unsetName;
    ui::Label& label = CaptionOf(button);
    label.fontSize = kCaptionSize;
    choice.label = &label;
    label.text = choice.caption;  // shown in full from its first frame
    // The operation is bound by its name, so renaming SettingChoice's Next means changing this
    // string too.
    button.Bind(&choice, "Next");
    return choice;
}

}  // namespace

engine::SceneObject& AddSettingsScreen(engine::SceneObject& parent, int depth, ui::Button& opener,
                                       glm::vec2 size) {
    engine::SceneObject& screen = UiObject(parent, "SettingsPanel");
    // The size of the level's dialogs, inside the HUD's corners at every aspect, and opaque
    // over the menu that opens it.
    auto& panel = AddWidget<ui::Panel>(screen, {Anchor::Center, {0.f, 5.f}, size, depth},
                                       {0.08f, 0.08f, 0.1f, 1.f});
    panel.modal = panel.framed = true;
    // Everything on the panel sits one level above it.
    const int inside = depth + 1;
    AddLabel(screen, "Title", {Anchor::Center, {0.f, 185.f}, {500.f, 46.f}, inside}, "Settings", 34)
        .face = ui::Face::Title;
    Volume(screen, "Music", "Music", StoreKeys::MusicVolume, 132.f, inside,
           {0.9f, 0.8f, 0.3f, 1.f});
    Volume(screen, "Sound", "Sound", StoreKeys::Sound, 82.f, inside, {0.3f, 0.8f, 0.9f, 1.f});

    const std::vector<std::string> offOn{"0", "1"};
    const std::vector<std::string> offOnNames{"off", "on"};
    // The window measures the machine again when the quality is cleared ("auto").
    const Choice choices[] = {
        {"Quality",
         "Quality",
         StoreKeys::Quality,
         {"low", "medium", "high"},
         {"low", "medium", "high"},
         "",
         true,
         "auto"},
        {"Resolution",
         "Resolution",
         StoreKeys::ResolutionScale,
         {"0", "50", "75", "100"},
         {"auto", "50%", "75%", "100%"},
         "0",
         false,
         ""},
        {"Fullscreen", "Full screen", StoreKeys::Fullscreen, offOn, offOnNames, "0", false, ""},
        {"Vsync", "Vsync", StoreKeys::Vsync, offOn, offOnNames, "1", false, ""},
        {"FrameRate", "Frame rate", StoreKeys::ShowFps, offOn, offOnNames, "0", false, ""},
        {"DamageNumbers", "Damage numbers", StoreKeys::DamageNumbers, offOn, offOnNames, "1", false,
         ""},
    };
    std::vector<engine::Ref<SettingChoice>> chosen;
    for (size_t i = 0; i < std::size(choices); ++i) {
        // Two columns, with rows 58 apart. Entry 3 is odd, so x is 132, and 3 / 2 is 1, so y is 24
        // - 58 = -34. The division must stay in whole numbers, or the two buttons of a row would
        // land at different heights.
        const glm::vec2 at{i % 2 ? 132.f : -132.f, 24.f - 58.f * float(i / 2)};
        chosen.emplace_back(&Chooser(screen, choices[i], at, inside));
    }

    ui::Button& defaults =
        AddButton(screen, "DefaultsBtn", {Anchor::Center, {-180.f, -168.f}, {160.f, 52.f}, inside},
                  "Defaults");
    // The bindings are settings too: their screen opens over this one.
    AddControlsScreen(screen, depth + 20,
                      AddButton(screen, "ControlsBtn",
                                {Anchor::Center, {0.f, -168.f}, {160.f, 52.f}, inside}, "Controls"),
                      size);
    std::vector<engine::Ref<ui::StoredSlider>> sliders{
        screen.FindChild("MusicSlider")->Get<ui::StoredSlider>(),
        screen.FindChild("SoundSlider")->Get<ui::StoredSlider>()};
    // The lists are captured by copy because the locals are gone by the time of a click. They hold
    // Refs, and each is tested before use in case its object no longer exists. Key bindings are
    // not touched here.
    defaults.onClick.push_back([chosen, sliders] {
        for (const auto& c : chosen)
            if (SettingChoice* choice = c.Get()) choice->Reset();
        for (const auto& s : sliders)
            if (ui::StoredSlider* slider = s.Get()) slider->Reset();
    });
    ui::Button& close =
        WithIcon(AddButton(screen, "CloseBtn",
                           {Anchor::Center, {180.f, -168.f}, {160.f, 52.f}, inside}, "Close"),
                 "icon-close");
    // Left until last because it needs the finished close button as well as the opener.
    gameplay::ShownOverAMenu(screen, opener, close);
    return screen;
}

}  // namespace content
