#include "game/world/Soundcontrol.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/state/Tags.h"

const engine::ClassInfo& Soundcontrol::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("Soundcontrol");
    return info;
}

void Soundcontrol::OnCreate() {
    soundSlider = Object().Get<ui::Slider>();
    // Has to happen before the first OnFrame, which would otherwise overwrite the stored volume
    // with the slider's initial value.
    if (ui::Slider* slider = soundSlider.Get())
        slider->SetValue(ui::UiSystem::SoundVolume(Engine()));
    auto sourceOf = [this](std::string_view tag, engine::Ref<engine::SceneObject>& object,
                           engine::Ref<engine::SoundSource>& source) {
        object = Engine().FindByTag(tag);
        // An object that is not found leaves its source reference empty, and OnFrame skips it.
        if (engine::SceneObject* o = object.Get()) source = o->Get<engine::SoundSource>();
    };
    sourceOf(Tags::player, player, playerAudio);
    sourceOf(Tags::salesMan, salesMan, salesAudio);
    sourceOf(Tags::boss, boss, bossAudio);
}

void Soundcontrol::OnFrame() {
    ui::Slider* slider = soundSlider.Get();
    if (!slider) return;
    // The mixer plays every sound but the music at the toolkit's volume, the hero's, the
    // salesman's and the boss's included: setting their sources too would count it twice.
    ui::UiSystem::SetSoundVolume(Engine(), slider->Value());
}
