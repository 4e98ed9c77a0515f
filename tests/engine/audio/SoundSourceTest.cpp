/*
 * Drives sound sources through a scene with no real audio device and checks what the mixer
 * recorded and what the backend was handed. A test calls a source, steps simulated time with
 * Frames or Seconds, then reads three views: the source's own state, the mixer's voices and play
 * records, and the NullBackend's per-voice frames. Records appear as soon as a sound is started,
 * while gains and pauses are read from the backend after at least one frame has run. The fixture's
 * half-second and fifth-of-a-second clips set the timings used throughout.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/NullBackend.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Every sample is the same, since only the length matters here: at 44100 samples a second, half a
// second is 22050 samples.
ClipPtr Beep(const char* name, float seconds) {
    return MakeClip(name, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.5f));
}

// A hero with a sound source holding a half-second clip, and a second, real-time source.
class SoundFixture : public testing_support::SceneFixture {
  protected:
    SceneObject* hero = nullptr;
    SoundSource* source = nullptr;
    SoundSource* uiSource = nullptr;
    // The clips are initialised before the constructor body runs, so they exist when the Load
    // callback there hands them out.
    ClipPtr beep = Beep("beep", 0.5f);
    ClipPtr coin = Beep("coin", 0.2f);

    SoundFixture() {
        Load([this](Scene& s) {
            hero = &s.CreateObject("Hero");
            source = &hero->Add<SoundSource>();
            source->clip = beep;
            auto& ui = s.CreateObject("UI");
            uiSource = &ui.Add<SoundSource>();
            uiSource->clip = beep;
            uiSource->ignoreTimeScale = true;
        });
        // One frame passes before any test begins, which is why a sound played first thing is
        // recorded at a game time of kFrame and not 0.
        Frames(1);
    }
    Mixer& mixer() { return runtime.GetService<Mixer>(); }
    // A cast to a reference throws if the mixer runs on another backend, so the tests cannot go on
    // with the wrong one.
    NullBackend& backend() { return dynamic_cast<NullBackend&>(mixer().Backend()); }
    // Gives the first voice of that clip, or null if none is held. Hero and UI share the beep
    // clip, so a test that plays both must let one end before asking. Ask again after each frame
    // instead of keeping the pointer.
    const VoiceFrame* FrameOf(const char* clipName) {
        for (const VoiceFrame& v : backend().Voices())
            if (v.clip->Name() == clipName) return &v;
        return nullptr;
    }
};

TEST_F(SoundFixture, PlayLastsTheClipLengthInGameTime) {
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // The clip lasts 0.5 s: at 0.45 s it still sounds, and at 0.55 s it is over and its voice is
    // gone.
    Seconds(0.45f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlayTime(), 0.45, 0.02);
    Seconds(0.1f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(mixer().VoiceCount(), 0);

    ASSERT_EQ(mixer().Plays().size(), 1u);
    const PlayRecord& r = mixer().Plays()[0];
    EXPECT_EQ(r.clip, "beep");
    EXPECT_EQ(r.object, "Hero");
    EXPECT_FLOAT_EQ(r.volume, 1.f);
    EXPECT_FALSE(r.oneShot);
    EXPECT_NEAR(r.gameTime, kFrame, 1e-6);
}

// Plays its source from inside a frame, as game components do.
class PlaysOnFirstFrame : public Component {
  public:
    void OnFrame() override {
        // Play restarts a clip already playing, so without the flag the sound would begin again
        // every frame and never end.
        if (!done) Object().Get<SoundSource>()->Play();
        done = true;
    }
    bool done = false;
};

// Half a second is 30 frames. The frame that starts the sound adds nothing to it, so after 29 more
// it stands at 29/60 s and still plays, and the 30th ends it.
TEST_F(SoundFixture, ASoundStartedDuringAFrameGetsItsWholeLength) {
    hero->Add<PlaysOnFirstFrame>();
    Frames(1);
    EXPECT_DOUBLE_EQ(source->PlayTime(), 0.0);  // that frame's time passed before it began
    Frames(29);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundFixture, GameTimeSoundsStandStillAtTimeScaleZeroRealTimeOnesRunOn) {
    runtime.SetTimeScale(0.f);
    source->Play();
    uiSource->Play();
    Seconds(2.f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_DOUBLE_EQ(source->PlayTime(), 0.0);
    EXPECT_FALSE(uiSource->IsPlaying());
    // The device is told to hold the voice, not to play it on.
    ASSERT_NE(FrameOf("beep"), nullptr);
    // The real-time beep has ended by now, so the voice found is the hero's.
    EXPECT_TRUE(FrameOf("beep")->paused);

    runtime.SetTimeScale(0.5f);
    // At half speed 0.9 s of real time is 0.45 s of game time, short of the clip's end; 0.2 s more
    // brings it to 0.55 s.
    Seconds(0.9f);
    EXPECT_TRUE(source->IsPlaying());
    Seconds(0.2f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundFixture, StopEndsAndPlayRestartsFromTheBeginning) {
    source->Play();
    Seconds(0.3f);
    source->Play();  // restart, not a second voice
    EXPECT_EQ(mixer().VoiceCount(), 1);
    EXPECT_DOUBLE_EQ(source->PlayTime(), 0.0);
    // Counted from the restart this is 0.45 s, still inside the clip. Without the restart it would
    // be 0.75 s and the sound would be over.
    Seconds(0.45f);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(mixer().CountPlays("beep"), 2);
}

TEST_F(SoundFixture, PauseHoldsThePlayhead) {
    source->Play();
    Seconds(0.2f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // The wait is longer than the whole clip, so a playhead that crept on would show. IsPlaying is
    // false during a pause as well as after the end, so only PlayTime tells the two apart.
    Seconds(1.f);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlayTime(), 0.2, 0.02);
}

TEST_F(SoundFixture, LoopKeepsPlayingUntilLoopIsCleared) {
    source->loop = true;
    source->Play();
    // Four passes of 0.5 s and 0.1 s of the fifth. PlayTime counts within the pass, and a new pass
    // is not recorded as a new play.
    Seconds(2.1f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlayTime(), 0.1, 0.02);
    EXPECT_EQ(mixer().CountPlays("beep"), 1);
    source->loop = false;  // finishes the pass it is in
    // From 0.1 s this reaches 0.45 s of the last pass; the next step goes over its end at 0.5 s.
    Seconds(0.35f);
    EXPECT_TRUE(source->IsPlaying());
    Seconds(0.1f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundFixture, OneShotsOverlapAreCountedAndStopWithTheSource) {
    source->volume = 0.8f;
    source->Play();
    Seconds(0.1f);
    source->PlayOneShot(coin, 0.5f);
    source->PlayOneShot(coin, 0.5f);
    EXPECT_EQ(mixer().VoiceCount(), 3);
    EXPECT_EQ(mixer().CountPlays("coin"), 2);
    EXPECT_EQ(mixer().CountPlays("beep"), 1);
    EXPECT_TRUE(mixer().Plays().back().oneShot);
    // The source's volume times the one-shot's own scale: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(mixer().Plays().back().volume, 0.4f);
    EXPECT_NEAR(source->PlayTime(), 0.1, 0.02);  // the clip was not restarted

    Seconds(0.25f);  // one-shots over, clip still on
    EXPECT_EQ(mixer().VoiceCount(), 1);
    source->PlayOneShot(coin);
    source->Stop();
    EXPECT_EQ(mixer().VoiceCount(), 0);

    // A one-shot alone keeps the source playing until it ends.
    source->PlayOneShot(coin);
    EXPECT_TRUE(source->IsPlaying());
    Seconds(0.25f);
    EXPECT_FALSE(source->IsPlaying());
}

// A headless run of hours plays sounds without end: the counts stay exact, the records kept
// are only the latest, and ClearPlays forgets both.
TEST_F(SoundFixture, ALongRunKeepsExactCountsAndOnlyTheLatestRecords) {
    // An odd number of plays well beyond what is kept. Odd turns play the coin, so with 35 plays
    // there are 17 coins and 18 beeps, and the Play after the loop makes 19 beeps.
    const int plays = 4 * static_cast<int>(NullBackend::kKeptPlays) + 3;
    for (int i = 0; i < plays; ++i) source->PlayOneShot(i % 2 ? coin : beep, 0.5f);
    source->volume = 0.25f;
    source->Play();
    EXPECT_EQ(mixer().CountPlays("coin"), plays / 2);
    EXPECT_EQ(mixer().CountPlays("beep"), plays - plays / 2 + 1);
    ASSERT_EQ(mixer().Plays().size(), NullBackend::kKeptPlays);
    EXPECT_FALSE(mixer().Plays().back().oneShot);
    EXPECT_FLOAT_EQ(mixer().Plays().back().volume, 0.25f);
    // There are plays + 1 records in all, numbered from 0, so the oldest one kept is number plays
    // + 1 - kKeptPlays. If 8 were kept of 36, that would be number 28, an even turn and so a beep.
    EXPECT_EQ(mixer().Plays().front().clip,
              (plays - NullBackend::kKeptPlays + 1) % 2 ? "coin" : "beep");

    mixer().ClearPlays();
    EXPECT_EQ(mixer().CountPlays("beep"), 0);
    EXPECT_TRUE(mixer().Plays().empty());
}

TEST_F(SoundFixture, OnlyALiveSourcePlays) {
    struct Case {
        const char* what;
        void (*makeDead)(SceneObject&, SoundSource&);
    };
    const Case cases[] = {
        {"disabled source", [](SceneObject&, SoundSource& s) { s.SetEnabled(false); }},
        {"inactive object", [](SceneObject& o, SoundSource&) { o.SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case counts from zero, so the two plays made while live are the only ones expected
        // below.
        mixer().ClearPlays();
        source->Play();
        source->PlayOneShot(coin);
        c.makeDead(*hero, *source);  // stops what was playing
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(mixer().VoiceCount(), 0);

        source->Play();
        source->PlayOneShot(coin);
        Frames(1);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(mixer().VoiceCount(), 0);
        EXPECT_EQ(mixer().Plays().size(), 2u);  // only the two made while it was live

        // Both switches are put back whichever one the case turned off, so the next case starts
        // with a live source.
        hero->SetActive(true);
        source->SetEnabled(true);
    }

    source->Play();
    hero->Remove();
    // Removal waits for the end of the frame, so one has to run before the voice is gone.
    Frames(1);
    EXPECT_EQ(mixer().VoiceCount(), 0);
}

// The record holds volume times scale, clamped to 0..1, before master and mute; the gain is what
// reaches the backend after them. Volume 0.5 under master 0.5 is recorded as 0.5 and heard at
// 0.25. A master of 7 counts as 1, and mute leaves the record at 1 but the gain at 0.
TEST_F(SoundFixture, VolumesAreClampedAndScaledByMaster) {
    struct Case {
        float volume, scale, master;
        bool mute;
        float recorded, gain;
    };
    const Case cases[] = {
        {0.5f, 1.f, 1.f, false, 0.5f, 0.5f},   {2.f, 1.f, 1.f, false, 1.f, 1.f},
        {-1.f, 1.f, 1.f, false, 0.f, 0.f},     {1.f, 3.f, 1.f, false, 1.f, 1.f},
        {0.5f, 1.f, 0.5f, false, 0.5f, 0.25f}, {1.f, 1.f, 7.f, false, 1.f, 1.f},
        {1.f, 1.f, 1.f, true, 1.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " scale " << c.scale
                                        << " master " << c.master << " mute " << c.mute);
        // Ends the coin of the case before; otherwise FrameOf, which takes the first match, could
        // return that one.
        source->Stop();
        source->volume = c.volume;
        source->mute = c.mute;
        mixer().SetMasterVolume(c.master);
        source->PlayOneShot(coin, c.scale);
        Frames(1);
        EXPECT_FLOAT_EQ(mixer().Plays().back().volume, c.recorded);
        ASSERT_NE(FrameOf("coin"), nullptr);
        EXPECT_FLOAT_EQ(FrameOf("coin")->gain, c.gain);
        EXPECT_TRUE(source->IsPlaying());  // muted or silent, it still plays
    }
}

TEST_F(SoundFixture, VolumeChangesApplyToSoundsAlreadyPlaying) {
    // Looping keeps the voice alive, so the gain can be followed through several changes.
    source->loop = true;
    source->Play();
    Frames(1);
    source->volume = 0.f;
    Frames(1);
    EXPECT_FLOAT_EQ(FrameOf("beep")->gain, 0.f);
    EXPECT_TRUE(source->IsPlaying());
    source->volume = 0.7f;
    Frames(1);
    EXPECT_FLOAT_EQ(FrameOf("beep")->gain, 0.7f);
}

TEST_F(SoundFixture, PlayOnStartPlaysEachTimeTheSourceBecomesLive) {
    auto& music = runtime.ActiveScene()->CreateObject("Music");
    auto& bed = music.Add<SoundSource>();
    EXPECT_EQ(mixer().CountPlays("beep"), 0);  // no clip yet when it was added
    // The source is set up while inactive, so that coming live finds both the clip and playOnStart
    // in place. The two activations below then give two plays.
    music.SetActive(false);
    bed.clip = beep;
    bed.playOnStart = true;
    music.SetActive(true);
    EXPECT_TRUE(bed.IsPlaying());
    music.SetActive(false);
    music.SetActive(true);
    EXPECT_EQ(mixer().CountPlays("beep"), 2);
}

// Scene data and the driver reach a source only by these names: each must reach the member
// that does its job.
TEST_F(SoundFixture, TheFieldsAndOperationsSetByNameDoTheirJobs) {
    const ClassInfo& info = SoundSource::Class();
    auto set = [&](const char* field, Value v) {
        const FieldInfo* f = info.FindField(field);
        // A failed ASSERT leaves only this lambda, not the test, but it does keep the null field
        // from being used.
        ASSERT_NE(f, nullptr) << field;
        f->write(*source, v);
    };
    set("volume", Value(0.25f));
    set("loop", Value(true));
    EXPECT_TRUE(source->Invoke("Play"));
    Seconds(0.8f);  // past the clip's half second
    ASSERT_NE(FrameOf("beep"), nullptr) << "looping";
    EXPECT_FLOAT_EQ(FrameOf("beep")->gain, 0.25f);
    set("mute", Value(true));
    Frames(1);
    EXPECT_EQ(FrameOf("beep")->gain, 0.f);

    EXPECT_TRUE(source->Invoke("Pause"));
    const double held = source->PlayTime();
    Seconds(0.2f);
    EXPECT_EQ(source->PlayTime(), held);
    EXPECT_TRUE(source->Invoke("UnPause"));
    // Still inside the second pass, at about 0.42 s. A longer wait could wrap the playhead round
    // to a value below held.
    Seconds(0.1f);
    EXPECT_GT(source->PlayTime(), held);
    EXPECT_TRUE(source->Invoke("Stop"));
    EXPECT_FALSE(source->IsPlaying());

    set("ignoreTimeScale", Value(true));
    runtime.SetTimeScale(0.f);
    source->Play();
    Seconds(0.2f);
    EXPECT_GT(source->PlayTime(), 0.1) << "a real-time source plays on while time stands";
    runtime.SetTimeScale(1.f);

    set("playOnStart", Value(true));
    hero->SetActive(false);
    // Nothing is left playing, so a source that plays after the next line was started by
    // playOnStart.
    source->Stop();
    hero->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
}

// With no source to ask, the caller gives the name for the record. Time scale is 0 throughout, yet
// the 0.2 s coin ends, so its time cannot be game time.
TEST_F(SoundFixture, SourcelessOneShotsRunOnRealTime) {
    runtime.SetTimeScale(0.f);
    mixer().PlayOneShot(coin, 0.5f, "UI Root");
    EXPECT_EQ(mixer().Plays().back().object, "UI Root");
    Frames(1);
    EXPECT_EQ(mixer().VoiceCount(), 1);
    Seconds(0.25f);
    EXPECT_EQ(mixer().VoiceCount(), 0);
}

}  // namespace
