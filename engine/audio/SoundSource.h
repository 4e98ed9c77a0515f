#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class Mixer;

// A sound source on a scene object: one clip it plays (and may loop), plus any number of
// play-once sounds on top. Only a live source sounds: Play on a disabled source or one
// whose object is inactive does nothing, and disabling or deactivating it stops it.
// Volume, mute, loop and ignoreTimeScale are read every frame while it plays.
class SoundSource : public Component {
  public:
    ClipPtr clip;
    float volume = 1.f;  // 0..1; values outside are clamped when used
    bool loop = false;
    bool playOnStart = false;      // plays `clip` each time the source becomes live
    bool ignoreTimeScale = false;  // real time: keeps playing while game time stands still
    bool mute = false;             // silent, but time runs on
    bool music = false;            // the mixer's sound volume leaves it be: music has its own

    ENGINE_CLASS_INFO();

    // Starts `clip` from its beginning (restarting it if it was playing).
    void Play();
    // Stops the clip and every play-once sound of this source.
    void Stop();
    // Holds every sound of this source where it is; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Plays `once` on top of whatever this source plays, at volume × volumeScale.
    void PlayOneShot(ClipPtr once, float volumeScale = 1.f);
    // Whether anything of this source sounds now (paused sounds do not).
    bool IsPlaying() const;
    // Playhead of the clip started by Play, in seconds (0 when it is not playing).
    double PlayTime() const;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnRemove() override;

  private:
    Mixer* FindMixer() const;
};

}  // namespace engine
