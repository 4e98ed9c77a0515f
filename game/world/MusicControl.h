#pragma once
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"

// The music slider: the camera's source (the background music) follows it every frame.
class MusicControl : public engine::Component {
  public:
    ENGINE_CLASS_INFO();

    void OnCreate() override;
    void OnFrame() override;

  private:
    engine::Ref<engine::SoundSource> audio;
    engine::Ref<engine::SceneObject> playerCamera;
    engine::Ref<ui::Slider> musicSlider;
};
