#pragma once
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"

// The sound slider sets the toolkit's sound volume every frame, which the mixer applies to the
// interface's own sounds and to every source but the music (the hero's, salesman's and boss's
// found here among them). It starts where the player last left that volume.
class Soundcontrol : public engine::Component {
  public:
    ENGINE_CLASS_INFO();

    void OnCreate() override;
    void OnFrame() override;

  private:
    engine::Ref<ui::Slider> soundSlider;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::SoundSource> playerAudio;
    engine::Ref<engine::SceneObject> salesMan;
    engine::Ref<engine::SoundSource> salesAudio;
    engine::Ref<engine::SceneObject> boss;
    engine::Ref<engine::SoundSource> bossAudio;
};
