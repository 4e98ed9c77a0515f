/*
 * Copies the value of the slider on its own object to the volume of the camera's sound source,
 * frame by frame. Both are looked up once, at creation.
 */
#include "game/world/MusicControl.h"

#include "engine/core/Runtime.h"
#include "game/state/Tags.h"

const engine::ClassInfo& MusicControl::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("MusicControl");
    return info;
}

void MusicControl::OnCreate() {
    playerCamera = Engine().FindByTag(Tags::playerCamera);
    // If no camera carries the tag at this moment, audio stays empty and OnFrame changes nothing.
    if (engine::SceneObject* camera = playerCamera.Get())
        audio = camera->Get<engine::SoundSource>();
    musicSlider = Object().Get<ui::Slider>();
}

void MusicControl::OnFrame() {
    engine::SoundSource* music = audio.Get();
    ui::Slider* slider = musicSlider.Get();
    if (music && slider) music->volume = slider->Value();
}
