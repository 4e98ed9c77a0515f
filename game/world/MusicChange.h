#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// Two music tracks on their own sources; the first keeps playing, restarting when it ends.
class MusicChange : public engine::Component {
  public:
    engine::ClipPtr scene1Music;
    float music1Volume = 1.f;
    engine::ClipPtr scene2Music;
    float music2Volume = 1.f;

    ENGINE_CLASS_INFO();

    void Music1Play();
    void Music2Play();

    void OnCreate() override;
    void OnFrame() override;

  private:
    engine::Ref<engine::SoundSource> scene1_music;
    engine::Ref<engine::SoundSource> scene2_music;
};
