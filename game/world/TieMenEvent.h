#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// On an iron door: its opening clip calls SoundEvent, which sounds the door and switches
// its volume off for good.
class TieMenEvent : public engine::Component {
  public:
    engine::ClipPtr tieMenSound;
    engine::Ref<engine::SceneObject> tieMenTrigger;  // the door's volume object

    ENGINE_CLASS_INFO();

    void SoundEvent();
};
