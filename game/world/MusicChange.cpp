/*
 * Gives its object two music sources, one for each track, and starts one while stopping the other.
 * The sources are made at creation, and every frame asks for the first track again.
 */
#include "game/world/MusicChange.h"

#include "engine/core/SceneObject.h"

const engine::ClassInfo& MusicChange::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("MusicChange")
                                              .Op("Music1Play", &MusicChange::Music1Play)
                                              .Op("Music2Play", &MusicChange::Music2Play);
    return info;
}

void MusicChange::OnCreate() {
    auto& first = Object().Add<engine::SoundSource>();
    // Clip and volume are copied from the fields once, so both have to be set before creation.
    first.clip = scene1Music;
    first.volume = music1Volume;
    first.music = true;
    scene1_music = &first;
    auto& second = Object().Add<engine::SoundSource>();
    second.clip = scene2Music;
    second.volume = music2Volume;
    second.music = true;
    scene2_music = &second;
}

void MusicChange::OnFrame() {
    Music1Play();
}

void MusicChange::Music1Play() {
    // This runs every frame, so the check keeps a track that is already playing from being started
    // again; a track that has ended is started anew.
    if (engine::SoundSource* first = scene1_music.Get(); first && !first->IsPlaying())
        first->Play();
    if (engine::SoundSource* second = scene2_music.Get()) second->Stop();
}

void MusicChange::Music2Play() {
    if (engine::SoundSource* first = scene1_music.Get()) first->Stop();
    if (engine::SoundSource* second = scene2_music.Get(); second && !second->IsPlaying())
        second->Play();
}
