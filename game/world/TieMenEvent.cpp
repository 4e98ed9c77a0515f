/*
 * Plays the clip through a source on this same object, then deactivates the linked object; a
 * missing clip, source or link skips only its own step.
 */
#include "game/world/TieMenEvent.h"

#include "engine/audio/SoundSource.h"

const engine::ClassInfo& TieMenEvent::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("TieMenEvent").Op("SoundEvent", &TieMenEvent::SoundEvent);
    return info;
}

void TieMenEvent::SoundEvent() {
    if (tieMenSound)
        if (auto* source = Object().Get<engine::SoundSource>()) source->PlayOneShot(tieMenSound);
    if (engine::SceneObject* trigger = tieMenTrigger.Get()) trigger->SetActive(false);
}
