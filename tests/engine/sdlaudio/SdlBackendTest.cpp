#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/sdlaudio/SdlBackend.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

class SdlMixing : public testing_support::SceneFixture {
  protected:
    SoundSource* music = nullptr;

    void SetUp() override {
        Load([this](Scene& s) {
            music = &s.CreateObject("Main Camera").Add<SoundSource>();
            music->clip = SoundBank::Get("music_level");
            music->loop = true;
        });
    }
    // The variable belongs to the whole process and would otherwise choose the driver for later
    // tests too.
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    // Steps frames until `done` holds or two seconds of wall time pass.
    bool StepUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < until) {
            Frames(1);
            if (done()) return true;
            // Mixing is awaited in wall time, so the loop pauses between frames instead of racing
            // through game time.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
};

TEST_F(SdlMixing, MixesPlayingSourcesOnTheDummyDevice) {
    // Must come before UseSdlBackend, as SDL reads the variable when its audio starts up.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer& mixer = runtime.GetService<Mixer>();
    if (!UseSdlBackend(mixer)) GTEST_SKIP() << "no dummy audio driver in this SDL build";
    auto* device = dynamic_cast<SdlBackend*>(&mixer.Backend());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->Driver(), "dummy");

    music->Play();
    music->PlayOneShot(SoundBank::Get("hit"));
    EXPECT_TRUE(StepUntil([&] { return device->FramesMixed() > 0 && device->LastPeak() > 0.05f; }));
    EXPECT_LE(device->LastPeak(), 1.f);
    EXPECT_TRUE(music->IsPlaying());

    music->Stop();
    // The peak must be exactly zero, so nothing of the loop or the one-shot may still be sounding.
    EXPECT_TRUE(StepUntil([&] { return device->LastPeak() == 0.f; }));
    // Taken after silence is reached, so any growth shows that the device goes on mixing with
    // nothing to play.
    const uint64_t mixed = device->FramesMixed();
    EXPECT_TRUE(StepUntil([&] { return device->FramesMixed() > mixed; }));  // still running
}

TEST_F(SdlMixing, NoDeviceFallsBackToSilenceWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Mixer& mixer = runtime.GetService<Mixer>();
    EXPECT_FALSE(UseSdlBackend(mixer));
    EXPECT_STREQ(mixer.Backend().Name(), "null");
    ASSERT_EQ(log.Lines().size(), 1u);
    // rfind with position 0 tests for a prefix; the reason inside the brackets is left open.
    EXPECT_EQ(log.Lines()[0].rfind("audio: no sound device (", 0), 0u) << log.Lines()[0];

    music->Play();
    Frames(1);
    // Playback state and play counts must work without a device, since game code relies on them
    // either way.
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(mixer.CountPlays("music_level"), 1);
}

}  // namespace

namespace {

// What opening the device writes to stderr, in a child process so that the test's own stderr
// and SDL's state stay as they were.
std::string StderrOfOpening() {
    int err[2];
    if (pipe(err) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(err[1], STDERR_FILENO);
        close(err[0]);
        unsetenv("SDL_AUDIODRIVER");
        std::string reason;
        engine::SdlBackend::Open(&reason);
        _exit(0);
    }
    close(err[1]);
    std::string all;
    char buf[4096];
    for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;) all.append(buf, size_t(n));
    close(err[0]);
    waitpid(pid, nullptr, 0);
    return all;
}

// A machine with no sound card gets the one "no sound device" line from the game, not the
// sound library's own complaints before it.
TEST(SdlDevice, OpeningWritesNothingOfItsOwnToStderr) {
    EXPECT_EQ(StderrOfOpening(), "");
}

}  // namespace
