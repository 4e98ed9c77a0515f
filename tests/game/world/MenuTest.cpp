/*
 * Tests the pause menu's buttons, the curtain that fades as a scene begins, the sound sliders and
 * the looping music. Small scenes wire the components together, then the tests call OnClick or
 * SetValue directly and look at panels, time scale, volumes and the log. The menu buttons share
 * the same panels and the runtime's time scale, so the order of clicks matters: pausing stops
 * time, the settings and leave panels are visited while it stands, and Continue or Yes starts it
 * again.
 */
#include "engine/audio/Mixer.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/world/BeginStopPanel.h"
#include "game/world/MenuButtons.h"
#include "game/world/MusicChange.h"
#include "game/world/MusicControl.h"
#include "game/world/PAuseTest.h"
#include "game/world/Soundcontrol.h"
#include "tests/support/SceneFixture.h"

namespace {

// The pause menu as a scene author wires it: every panel hidden but the joystick.
class MenuTest : public testing_support::SceneFixture {
  protected:
    engine::SceneObject *install = nullptr, *stop = nullptr, *sound = nullptr, *leave = nullptr,
                        *stick = nullptr;
    PauseButton* pause = nullptr;
    ContinueButton* resume = nullptr;
    InstallButton* settings = nullptr;
    BackButton* back = nullptr;
    LeaveButton* leaveButton = nullptr;
    NoTomenubutton* no = nullptr;
    YesToMenuButton* yes = nullptr;
    // A second settings button without panels of its own. It sits on an object that stays active,
    // so it can hear the paused broadcast that the first one misses once its panel is hidden.
    InstallButton* elsewhere = nullptr;

    void SetUp() override {
        runtime.AddScene("Menu", [](engine::Scene& s) { s.CreateObject("Begin"); });
        Load([this](engine::Scene& s) {
            install = &s.CreateObject("Install");
            stop = &s.CreateObject("Stop");
            sound = &s.CreateObject("Sound");
            leave = &s.CreateObject("Leave");
            stick = &s.CreateObject("Joystick");
            for (auto* panel : {install, stop, sound, leave}) panel->SetActive(false);
            engine::SceneObject& b = s.CreateObject("Buttons");
            pause = &b.Add<PauseButton>();
            pause->installPanel2 = install;
            pause->stopPanel = stop;
            pause->playerJoystick = stick;
            resume = &b.Add<ContinueButton>();
            resume->installPanel = install;
            resume->stopPanel = stop;
            resume->playerJoystick = stick;
            // Being a child of the Install panel matters: this button is inactive whenever that
            // panel is hidden, and becomes active only when the pause menu opens.
            settings = &install->AddChild("Settings").Add<InstallButton>();
            settings->soundPanel = sound;
            settings->installPanel = install;
            back = &b.Add<BackButton>();
            back->soundPanel = sound;
            back->installPanel = install;
            leaveButton = &b.Add<LeaveButton>();
            leaveButton->backToMenuPanel = leave;
            leaveButton->installPane = install;
            no = &b.Add<NoTomenubutton>();
            no->installPanel = install;
            no->backToMenuPanel = leave;
            yes = &b.Add<YesToMenuButton>();
            elsewhere = &b.Add<InstallButton>();
        });
        Frames(1);
    }
};

TEST_F(MenuTest, PauseThenContinue) {
    // No frame runs between the clicks and the checks, so the buttons have to change panels and
    // time within OnClick itself. This matters as time stands still afterwards.
    pause->OnClick();
    EXPECT_EQ(runtime.TimeScale(), 0.f);
    EXPECT_TRUE(install->ActiveSelf() && stop->ActiveSelf());
    EXPECT_FALSE(stick->ActiveSelf());
    resume->OnClick();
    EXPECT_EQ(runtime.TimeScale(), 1.f);
    EXPECT_FALSE(install->ActiveSelf() || stop->ActiveSelf());
    EXPECT_TRUE(stick->ActiveSelf());
}

TEST_F(MenuTest, SoundSettingsAndBackKeepTimeStoppedAndTellTheSettingsButtonItIsPaused) {
    pause->OnClick();
    Frames(1);  // the settings button is created with the pause menu
    settings->OnClick();
    EXPECT_TRUE(sound->ActiveSelf());
    EXPECT_FALSE(install->ActiveSelf());
    // Its own panel is hidden before the broadcast: only settings buttons still shown hear it.
    EXPECT_FALSE(settings->Paused());
    EXPECT_TRUE(elsewhere->Paused());
    back->OnClick();
    EXPECT_FALSE(sound->ActiveSelf());
    EXPECT_TRUE(install->ActiveSelf());
    // Back leads to the pause menu and not into the game, so time must still be stopped.
    EXPECT_EQ(runtime.TimeScale(), 0.f);
}

TEST_F(MenuTest, LeaveThenNoReturnsToThePauseMenuAndYesLoadsTheMenuWithTimeRunning) {
    pause->OnClick();
    leaveButton->OnClick();
    EXPECT_TRUE(leave->ActiveSelf());
    EXPECT_FALSE(install->ActiveSelf());
    no->OnClick();
    EXPECT_TRUE(install->ActiveSelf());
    EXPECT_FALSE(leave->ActiveSelf());
    EXPECT_EQ(runtime.TimeScale(), 0.f) << "time stays as it was";
    leaveButton->OnClick();
    yes->OnClick();
    // The change of scene needs a frame to happen. The fixture's pointers lead into the old scene
    // and are not used after this.
    Frames(1);
    EXPECT_EQ(runtime.ActiveScene()->Name(), "Menu");
    // The time scale belongs to the runtime, not to the scene, so without Yes setting it back the
    // menu scene would begin frozen.
    EXPECT_EQ(runtime.TimeScale(), 1.f);
}

TEST_F(MenuTest, TheBackKeyPausesAndLogsEveryFrameItIsHeld) {
    engine::SceneObject& o = runtime.ActiveScene()->CreateObject("Back");
    o.Add<PAuseTest>().Panel = install;
    auto& input = runtime.GetService<engine::Input>();
    input.SetKey("escape", true);
    // Three frames with the key down give three log lines, so the component looks at the key being
    // held and not at the moment it is pressed. The two frames after the release must add none,
    // and the panel stays open.
    Frames(3);
    input.SetKey("escape", false);
    Frames(2);
    EXPECT_EQ(log.Count("SSSDSDA"), 3);
    EXPECT_TRUE(install->ActiveSelf());
    EXPECT_EQ(runtime.TimeScale(), 0.f);
}

class CurtainTest : public testing_support::SceneFixture {};

// About 1.9 s at 60 frames a second, 2.3 s at 30: the speed grows per frame, not per second.
TEST_F(CurtainTest, FadesFasterAtAHigherFrameRateAndBlocksUntilClear) {
    // The two ranges do not overlap, so a fade paced by elapsed time alone, which takes equally
    // long at both rates, cannot pass both rows.
    for (auto [fps, low, high] : {std::tuple{60, 1.8f, 2.0f}, std::tuple{30, 2.2f, 2.4f}}) {
        SCOPED_TRACE(fps);
        ui::Panel* panel = nullptr;
        engine::BoxVolume* col = nullptr;
        Load(
            [&](engine::Scene& s) {
                engine::SceneObject& o = s.CreateObject("Curtain");
                panel = &o.Add<ui::Panel>();
                col = &o.Add<engine::BoxVolume>();
                // Starts disabled, so that finding it enabled after the first frame shows the
                // curtain itself switched it on.
                col->SetEnabled(false);
                o.Add<BeginStopPanel>();
            },
            "Curtain" + std::to_string(fps));
        const float dt = 1.f / static_cast<float>(fps);
        // Counting begins after the first frame, so the measured time leaves that frame out, about
        // 0.03 s at 30 frames a second.
        float t = 0.f;
        Frames(1, dt);
        EXPECT_TRUE(col->Enabled());
        // The limit of 5 s ends the loop for a curtain that never clears; the upper bound below
        // then reports it.
        while (panel->Alpha() > 0.f && t < 5.f) {
            Frames(1, dt);
            t += dt;
            // Looks at the alpha again because the frame that clears the curtain may also switch
            // the volume off; only a curtain still visible has to block.
            if (panel->Alpha() > 0.f) {
                ASSERT_TRUE(col->Enabled());
            }
        }
        EXPECT_GT(t, low);
        EXPECT_LT(t, high);
        EXPECT_FALSE(col->Enabled());
        EXPECT_FALSE(panel->Enabled()) << "a clear curtain takes no press over its rect";
    }
}

class SoundTest : public testing_support::SceneFixture {
  protected:
    ui::Slider *music = nullptr, *sound = nullptr;
    engine::SoundSource *camera = nullptr, *hero = nullptr, *boss = nullptr;

    void SetUp() override {
        // Has to be stored before the scene loads, as the slider takes its starting value from
        // here.
        engine::Store::Of(runtime).SetFloat("Sound", 0.3f);
        // Every scene's widgets and sounds have them.
        runtime.GetService<ui::UiSystem>();
        runtime.GetService<engine::Mixer>();
        Load([this](engine::Scene& s) {
            // The sliders' controls are handed no reference to these sources. The music slider is
            // expected to change the camera's source, and the sound slider the hero's and the
            // boss's.
            auto tagged = [&](const char* name, const char* tag) {
                engine::SceneObject& o = s.CreateObject(name);
                o.tag = tag;
                return &o.Add<engine::SoundSource>();
            };
            camera = tagged("Camera", "MainCamera");
            hero = tagged("Hero", "PlayerNinja");
            boss = tagged("Boss", "Boss");  // no salesman in this scene
            engine::SceneObject& m = s.CreateObject("Music");
            music = &m.Add<ui::Slider>();
            m.Add<MusicControl>();
            engine::SceneObject& n = s.CreateObject("SoundSlider");
            sound = &n.Add<ui::Slider>();
            n.Add<Soundcontrol>();
        });
        Frames(1);
    }
};

TEST_F(SoundTest, SlidersSetTheVolumesLiveEvenWhilePaused) {
    EXPECT_FLOAT_EQ(sound->Value(), 0.3f) << "starts where the player left it";
    // Stopped time is the state in which the pause menu shows its sound settings, so the sliders
    // may not wait for game time to pass.
    runtime.SetTimeScale(0.f);
    music->SetValue(0.f);
    sound->SetValue(0.5f);
    Frames(1);
    EXPECT_EQ(camera->volume, 0.f);
    Frames(1);  // the mixer takes the toolkit's volume as the next frame begins
    auto& mixer = runtime.GetService<engine::Mixer>();
    // Effects are read as the mixer's gain, while music is read from the source's own volume
    // field. The two take different paths, which is why music is right one frame earlier.
    EXPECT_FLOAT_EQ(mixer.Gain(*hero), 0.5f);
    EXPECT_FLOAT_EQ(mixer.Gain(*boss), 0.5f);
    EXPECT_EQ(ui::UiSystem::SoundVolume(runtime), 0.5f);
    // The store held 0.3 from SetUp, so 0.5 shows that moving the slider also saved the new value.
    EXPECT_EQ(engine::Store::Of(runtime).GetFloat("Sound", 1.f), 0.5f);
    music->SetValue(1.f);
    Frames(1);
    EXPECT_EQ(camera->volume, 1.f);
}

class MusicTest : public testing_support::SceneFixture {};

TEST_F(MusicTest, TheFirstTrackKeepsPlayingAndTheSecondStaysStopped) {
    Load([](engine::Scene& s) {
        auto& tracks = s.CreateObject("Tracks").Add<MusicChange>();
        tracks.scene1Music = engine::MakeClip("one", std::vector<float>(4410, 0.1f));  // 0.1 s
        tracks.scene2Music = engine::MakeClip("two", std::vector<float>(4410, 0.1f));
        tracks.music1Volume = 0.4f;
    });
    Frames(1);
    auto& mixer = runtime.GetService<engine::Mixer>();
    EXPECT_EQ(mixer.CountPlays("one"), 1);
    Seconds(0.5f);
    // Half a second has room for five runs of 0.1 s. Asking for four leaves room for restarts that
    // come a little after each end.
    EXPECT_GE(mixer.CountPlays("one"), 4) << "restarted after each end";
    EXPECT_EQ(mixer.CountPlays("two"), 0);
}

}  // namespace
