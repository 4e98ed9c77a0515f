/*
 * Passes a source's sound requests on to the runtime's Mixer service and publishes its operations
 * and fields by name. Starting a sound needs a live source and a clip, while the other calls look
 * the mixer up and do nothing, or report silence, when there is none. The activation hooks tie
 * sound to the source's life: going live may start the clip, going inactive or being removed stops
 * it.
 */
#include "engine/audio/SoundSource.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Runtime.h"

namespace engine {

const ClassInfo& SoundSource::Class() {
    // `clip` is not in the table: a published field must be a bool, int, float, text or enum.
    static const ClassInfo info = ClassInfo("SoundSource")
                                      .Op("Play", &SoundSource::Play)
                                      .Op("Stop", &SoundSource::Stop)
                                      .Op("Pause", &SoundSource::Pause)
                                      .Op("UnPause", &SoundSource::UnPause)
                                      .Field("volume", &SoundSource::volume)
                                      .Field("loop", &SoundSource::loop)
                                      .Field("playOnStart", &SoundSource::playOnStart)
                                      .Field("ignoreTimeScale", &SoundSource::ignoreTimeScale)
                                      .Field("mute", &SoundSource::mute)
                                      .Field("music", &SoundSource::music);
    return info;
}
Mixer* SoundSource::FindMixer() const {
    return Engine().FindService<Mixer>();
}

void SoundSource::Play() {
    if (!IsLive() || !clip) return;
    Engine().GetService<Mixer>().Start(*this, clip, 1.f, false);
}

void SoundSource::PlayOneShot(ClipPtr once, float volumeScale) {
    if (!IsLive() || !once) return;
    // The final true marks a play-once sound, which joins the clip rather than restarting it.
    Engine().GetService<Mixer>().Start(*this, std::move(once), volumeScale, true);
}

void SoundSource::Stop() {
    if (Mixer* m = FindMixer()) m->StopSource(*this);
}

void SoundSource::Pause() {
    if (Mixer* m = FindMixer()) m->PauseSource(*this, true);
}

void SoundSource::UnPause() {
    if (Mixer* m = FindMixer()) m->PauseSource(*this, false);
}

bool SoundSource::IsPlaying() const {
    const Mixer* m = FindMixer();
    return m && m->IsPlaying(*this);
}

double SoundSource::PlayTime() const {
    const Mixer* m = FindMixer();
    return m ? m->PlayTime(*this) : 0.0;
}

void SoundSource::OnActivate() {
    if (playOnStart) Play();
}

void SoundSource::OnDeactivate() {
    Stop();
}

void SoundSource::OnRemove() {
    Stop();
}

}  // namespace engine
