#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"

// The hero's sounds are one-shots on the sound source of the object that plays them; a
// missing source or clip is an authoring gap and stays silent.
inline void PlayOnce(const engine::SceneObject& object, const engine::ClipPtr& clip) {
    if (!clip) return;
    if (auto* source = object.Get<engine::SoundSource>()) source->PlayOneShot(clip);
}
