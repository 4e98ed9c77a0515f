/*
 * Copies the stored music volume onto the sound source of the same object each frame, and does
 * nothing while there is no source.
 */
#include "game/world/KeptMusicVolume.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"
#include "game/state/StoreKeys.h"

const engine::ClassInfo& KeptMusicVolume::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("KeptMusicVolume");
    return info;
}

void KeptMusicVolume::OnFrame() {
    engine::SoundSource* music = Object().Get<engine::SoundSource>();
    if (!music) return;
    music->music = true;  // the sound volume leaves it be
    const float v = engine::Store::Of(Engine()).GetFloat(StoreKeys::MusicVolume, 1.f);
    // std::clamp would let a NaN through, so a value that is not finite becomes 1 first; 1.5 also
    // becomes 1, and -0.2 becomes 0.
    music->volume = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f;
}
