/*
 * Runs an Animator frame by frame on small controllers written as JSON and checks the state it is
 * in, its normalised time, the event calls it makes and the distance it moves its object. Start()
 * builds a new scene holding a Hero with an Animator and a Receiver; a test then sets parameters,
 * advances time with Steps() or one long runtime.Step(), and reads the results from the animator,
 * the receiver's list of calls and the captured log. Parameter changes show up as state changes in
 * the next frame, while Play() and a replaced controller show at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/anim/Animator.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using anim_test::Controller;
using anim_test::Receiver;

namespace {

// Exact in binary, so event times and clip ends land on frame boundaries.
constexpr float kStep = 0.125f;

// Transitions without an exitTime may be taken as soon as their conditions hold. Walk is entered
// above 0.5 and left below 0.1, so a speed between the two keeps whichever state is current.
// Jumping leaves at exitTime 1, which is the end of its 2 s clip, or sixteen steps.
const char* kLocomotion = R"({
  "parameters": { "Run": "bool", "Speed": "float", "Level": "int", "Jump": "trigger" },
  "clips": {
    "Idle": { "length": 1 , "loop": true },
    "Run":  { "length": 1, "loop": true },
    "Jump": { "length": 2 }
  },
  "states": {
    "Idle": { "clip": "Idle" }, "Run": { "clip": "Run" }, "Walk": { "clip": "Run" },
    "L2": { "clip": "Idle" }, "Jumping": { "clip": "Jump" }
  },
  "default": "Idle",
  "transitions": [
    { "from": "Idle", "to": "Run", "when": ["Run"] },
    { "from": "Run", "to": "Idle", "when": "!Run" },
    { "from": "Idle", "to": "Walk", "when": ["Speed > 0.5"] },
    { "from": "Walk", "to": "Idle", "when": ["Speed < 0.1"] },
    { "from": "Idle", "to": "L2", "when": ["Level == 2"] },
    { "from": "L2", "to": "Idle", "when": ["Level != 2"] },
    { "from": "Any State", "to": "Jumping", "when": ["Jump"] },
    { "from": "Jumping", "to": "Idle", "exitTime": 1 }
  ]
})";

// Loops once a second: Ping at 0, Hit(true) at 0.25, Hit(false) at 0.75.
const char* kCycle = R"({
  "clips": { "Cycle": { "length": 1, "loop": true, "events": [
      { "time": 0.75, "call": "Hit", "arg": false },
      { "time": 0, "call": "Ping" },
      { "time": 0.25, "call": "Hit", "arg": true } ] } },
  "states": { "Cycle": { "clip": "Cycle" } },
  "default": "Cycle"
})";

class AnimatorTest : public testing_support::SceneFixture {
  protected:
    // These three point into the scene built by the latest Start(), and are set anew by each call.
    Animator* animator = nullptr;
    Receiver* receiver = nullptr;
    SceneObject* hero = nullptr;

    // Gives each scene its own name, so a second Start() in one test never reuses a builder whose
    // captured references have died with the earlier call.
    int scenes = 0;

    void Start(const char* json, std::function<void(SceneObject&)> extra = {}) {
        auto controller = Controller(json);
        Load(
            [&](Scene& s) {
                SceneObject& o = s.CreateObject("Hero");
                animator = &o.Add<Animator>();
                animator->controller = controller;
                receiver = &o.Add<Receiver>();
                // Runs after the standard receiver has been added, so a receiver added by extra
                // comes later in the component order. The deactivation test depends on that.
                if (extra) extra(o);
                hero = &o;
            },
            "Test" + std::to_string(++scenes));  // the builder captures this call's locals
    }
    // Eight steps make one second of game time at normal time scale.
    void Steps(int n) { Frames(n, kStep); }
};

TEST_F(AnimatorTest, ParametersDriveTransitions) {
    struct Case {
        const char* name;
        // Receives a callback that runs one frame, for cases that must first reach another state
        // before changing a parameter again.
        std::function<void(Animator&, std::function<void()> frame)> drive;
        const char* expected;
    };
    const Case cases[] = {
        {"nothing set stays in the default state", [](Animator&, auto) {}, "Base Layer.Idle"},
        {"bool true", [](Animator& a, auto) { a.SetBool("Run", true); }, "Base Layer.Run"},
        {"bool back to false",
         [](Animator& a, auto frame) {
             a.SetBool("Run", true);
             frame();
             a.SetBool("Run", false);
         },
         "Base Layer.Idle"},
        {"float above", [](Animator& a, auto) { a.SetFloat("Speed", 0.6f); }, "Base Layer.Walk"},
        {"float at the bound is not above", [](Animator& a, auto) { a.SetFloat("Speed", 0.5f); },
         "Base Layer.Idle"},
        {"float must fall below to leave",
         [](Animator& a, auto frame) {
             // 0.6 leads into Walk. The later 0.3 is under the entry bound of 0.5 but not under
             // the exit bound of 0.1, so Walk stays.
             a.SetFloat("Speed", 0.6f);
             frame();
             a.SetFloat("Speed", 0.3f);
         },
         "Base Layer.Walk"},
        {"int equals", [](Animator& a, auto) { a.SetInteger("Level", 2); }, "Base Layer.L2"},
        {"int not equal leaves",
         [](Animator& a, auto frame) {
             a.SetInteger("Level", 2);
             frame();
             // 3 satisfies "Level != 2", which leads back to Idle, and does not meet "Level == 2",
             // so L2 is not entered again.
             a.SetInteger("Level", 3);
         },
         "Base Layer.Idle"},
        {"trigger from any state",
         [](Animator& a, auto frame) {
             // Moves to Run first, to show that the trigger works away from the default state and
             // while Run is still set.
             a.SetBool("Run", true);
             frame();
             a.SetTrigger("Jump");
         },
         "Base Layer.Jumping"},
    };
    Start(kLocomotion);
    for (const Case& c : cases) {
        // The cases share one animator, so its state and all four parameters are put back before
        // each. The frame that follows runs on neutral values, from which no transition out of
        // Idle can fire.
        animator->Play("Idle");
        animator->SetBool("Run", false);
        animator->SetFloat("Speed", 0);
        animator->SetInteger("Level", 0);
        animator->ResetTrigger("Jump");
        Steps(1);
        c.drive(*animator, [this] { Steps(1); });
        // One frame is enough, as none of the transitions under test waits for an exit time.
        Steps(1);
        EXPECT_EQ(animator->CurrentStateName(), c.expected) << c.name;
    }
    // The streamed text is evaluated only if the check fails, and then there is a first line to
    // show.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(AnimatorTest, TriggerIsConsumedAndAnyStateDoesNotRestartItsTarget) {
    Start(kLocomotion);
    animator->SetTrigger("Jump");
    // The first frame takes the transition and already spends its time in Jumping; the second adds
    // another step.
    Steps(2);
    EXPECT_TRUE(animator->IsInState("Jumping"));
    // A trigger can be read like a bool. It is false here because the transition that used it also
    // cleared it.
    EXPECT_FALSE(animator->GetBool("Jump"));
    animator->SetTrigger("Jump");
    Steps(1);
    // Still the same pass: three frames in, not restarted by the second trigger.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 3 * kStep / 2);
    // No transition took the second trigger, so it is still set.
    EXPECT_TRUE(animator->GetBool("Jump"));
}

TEST_F(AnimatorTest, StateNamesCarryTheLayer) {
    Start(kLocomotion);
    EXPECT_EQ(animator->CurrentStateName(), "Base Layer.Idle");
    // Play() takes effect without a frame in between, and accepts names with or without the layer.
    animator->Play("Base Layer.Run");
    EXPECT_EQ(animator->CurrentStateName(), "Base Layer.Run");
    EXPECT_TRUE(animator->IsInState("Run"));
    EXPECT_TRUE(animator->IsInState("Base Layer.Run"));
    EXPECT_FALSE(animator->IsInState("Idle"));
    // An unknown name is logged and leaves the current state alone.
    animator->Play("Sprint");
    EXPECT_TRUE(animator->IsInState("Run"));
    EXPECT_TRUE(log.Contains("error: Animator on Hero: no state \"Sprint\" in test.json"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterIsLoggedAndIgnored) {
    Start(kLocomotion);
    animator->SetBool("Rnu", true);
    // Reading a bool as a float yields 0 and an error, not a conversion.
    EXPECT_FLOAT_EQ(animator->GetFloat("Run"), 0.f);
    // Had the 3 been stored, "Speed > 0.5" would lead to Walk within the next frames; staying in
    // Idle shows that it was dropped.
    animator->SetInteger("Speed", 3);
    Steps(2);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(log.Contains("error: Animator on Hero: no parameter \"Rnu\""));
    EXPECT_TRUE(log.Contains("error: Animator on Hero: parameter \"Run\" is a bool, not a float"));
    EXPECT_TRUE(
        log.Contains("error: Animator on Hero: parameter \"Speed\" is a float, not an int"));
}

TEST_F(AnimatorTest, ExitTimeOnOneShotClipFiresAtTheEndAndCarriesTheRest) {
    Start(R"({
      "parameters": { "Attack": "bool" },
      "clips": { "Slash": { "length": 0.5 }, "Idle": { "length": 1, "loop": true } },
      "states": { "Slash1": { "clip": "Slash" }, "Slash2": { "clip": "Slash" },
                  "Idle": { "clip": "Idle" } },
      "default": "Slash1",
      "transitions": [
        { "from": "Slash1", "to": "Slash2", "exitTime": 0.5, "when": ["Attack"] },
        { "from": "Slash2", "to": "Idle", "exitTime": 1 }
      ]
    })");
    // Past the exit time without the condition: a finished one-shot clip holds and waits.
    Steps(6);
    EXPECT_TRUE(animator->IsInState("Slash1"));
    // The normalised time of a finished one-shot clip keeps counting beyond 1: 0.75 / 0.5 = 1.5.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.5f);
    animator->SetBool("Attack", true);
    Steps(1);
    EXPECT_TRUE(animator->IsInState("Slash2"));
    // The time spent waiting past the exit point is not carried over. Slash2 gets just this
    // frame's step, 0.125 / 0.5 = 0.25.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), kStep / 0.5f);
    // Brings Slash2 to 0.375 s, short of its end at 0.5, so the long frame below is the one that
    // crosses it.
    Steps(2);
    EXPECT_TRUE(animator->IsInState("Slash2"));
    // One long frame crosses the end; the time beyond it is spent in the next state.
    runtime.Step(0.5f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.375f);  // 0.875 - 0.5 into a 1 s clip
}

TEST_F(AnimatorTest, ExitTimeOnLoopingClipIsMetOncePerLoop) {
    Start(R"({
      "parameters": { "Go": "bool" },
      "clips": { "Loop": { "length": 1, "loop": true } },
      "states": { "Wait": { "clip": "Loop" }, "Gone": { "clip": "Loop" } },
      "default": "Wait",
      "transitions": [ { "from": "Wait", "to": "Gone", "exitTime": 0.5, "when": ["Go"] } ]
    })");
    Steps(4);  // ends exactly on the first loop's exit point, without the condition
    animator->SetBool("Go", true);
    // Unlike a finished one-shot clip, a looping one does not catch up on an exit point it has
    // passed. The point at 0.5 went by while Go was false, so the next chance comes a whole loop
    // later, at 1.5. Eleven steps in all stop one short of it.
    Steps(7);  // 1.375
    EXPECT_TRUE(animator->IsInState("Wait"));
    Steps(1);  // passes 1.5
    EXPECT_TRUE(animator->IsInState("Gone"));
}

TEST_F(AnimatorTest, EventsFireOncePerPassInClipOrder) {
    Start(kCycle);
    Steps(1);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping"}));  // time 0 on entry
    // Six steps end exactly on 0.75, and an event that lies on the end of a frame belongs to that
    // frame.
    Steps(5);                                                        // 0.75
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping", "Hit:true", "Hit:false"}));
    Steps(18);  // 3.0: the loop repeats, the pass boundary fires once
    const std::vector<std::string> pass{"Ping", "Hit:true", "Hit:false"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), pass.begin(), pass.end());
    // At 3.0 the third pass ends and the fourth begins, so its Ping is due as well: three full
    // passes and one call, ten in all.
    expected.push_back("Ping");
    EXPECT_EQ(receiver->calls, expected);
}

TEST_F(AnimatorTest, LongFrameFiresEveryPassItSpans) {
    Start(kCycle);
    // Two full passes give six calls, then the half pass adds Ping at 2.0 and Hit(true) at 2.25.
    // Hit(false) would come at 2.75.
    runtime.Step(2.5f);
    EXPECT_EQ(receiver->calls,
              (std::vector<std::string>{"Ping", "Hit:true", "Hit:false", "Ping", "Hit:true",
                                        "Hit:false", "Ping", "Hit:true"}));
}

TEST_F(AnimatorTest, NothingAdvancesAtTimeScaleZero) {
    Start(kLocomotion);
    runtime.SetTimeScale(0);
    // Frames still run at time scale zero, but even a transition whose condition already holds
    // must wait until time moves.
    animator->SetBool("Run", true);
    Steps(10);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.f);
    runtime.SetTimeScale(1);
    Steps(1);
    EXPECT_TRUE(animator->IsInState("Run"));
}

TEST_F(AnimatorTest, EventsWaitWhilePaused) {
    Start(kCycle);
    runtime.SetTimeScale(0);
    Steps(20);
    // The event at time 0 waits too: entering the state is not enough to fire it.
    EXPECT_TRUE(receiver->calls.empty());
    runtime.SetTimeScale(1);
    // Two steps reach 0.25 exactly, counted from zero, so the paused frames have added nothing.
    Steps(2);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping", "Hit:true"}));
}

TEST_F(AnimatorTest, EventsReachOnlyLiveReceiversOfTheSameObject) {
    Receiver* disabled = nullptr;
    Receiver* elsewhere = nullptr;
    // Three that must stay silent: a component without the operations, a disabled receiver on the
    // same object, and an enabled one on another object.
    Start(kCycle, [&](SceneObject& o) {
        o.Add<anim_test::Bystander>();
        disabled = &o.Add<Receiver>();
        disabled->SetEnabled(false);
        elsewhere = &o.GetScene()->CreateObject("Other").Add<Receiver>();
    });
    // Added once the scene is loaded, so receivers must not be fixed at load time.
    Receiver* second = &hero->Add<Receiver>();
    // Ends at 0.875, after Hit(false) at 0.75 and before the Ping of the next pass at 1.0.
    Steps(7);
    const std::vector<std::string> expected{"Ping", "Hit:true", "Hit:false"};
    EXPECT_EQ(receiver->calls, expected);
    EXPECT_EQ(second->calls, expected);
    EXPECT_TRUE(disabled->calls.empty());
    EXPECT_TRUE(elsewhere->calls.empty());
    // The Bystander's lack of Hit and Ping is no error as long as another component takes the
    // call.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnimatorTest, EventWithoutReceiverLogsOneLinePerFiring) {
    Start(R"({
      "clips": { "C": { "length": 1, "loop": true, "events": [ { "time": 0.5, "call": "Missing", "arg": true } ] } },
      "states": { "S": { "clip": "C" } }, "default": "S"
    })");
    // The event lies at 0.5, the end of the fourth step. Eight more steps reach 1.5, where it
    // fires again, so the count follows firings and not frames.
    Steps(4);
    EXPECT_EQ(log.Count("error: animation event Missing on Hero: no component publishes it"), 1);
    Steps(8);
    EXPECT_EQ(log.Count("error: animation event Missing on Hero: no component publishes it"), 2);
}

TEST_F(AnimatorTest, ReceiverDeactivatingItsObjectStopsTheRestOfThePass) {
    Receiver* after = nullptr;
    Start(kCycle, [&](SceneObject& o) { after = &o.Add<Receiver>(); });
    receiver->deactivateOnHit = true;
    // Without the deactivation this frame would span three passes and make ten calls; it ends at
    // the Hit(true) at 0.25.
    runtime.Step(3.f);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping", "Hit:true"}));
    // The second receiver got the Ping, but not the Hit that came after the deactivation.
    EXPECT_EQ(after->calls, (std::vector<std::string>{"Ping"}));
    // Becoming active again does not restart the state, so there is no second Ping. The receiver
    // still deactivates on a hit, so the Hit(false) at 0.75 switches the object off once more.
    hero->SetActive(true);
    Steps(4);  // carries on where it stopped (0.25): the next event is Hit(false) at 0.75
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping", "Hit:true", "Hit:false"}));
}

TEST_F(AnimatorTest, RootMotionMovesAlongForward) {
    struct Case {
        const char* name;
        const char* clip;
        float stateSpeed;
        bool apply;
        // Distance after one second, the eight steps run below.
        float expectedDistance;
        float bodyScale = 1;
        float expectedPasses = -1;  // normalised time after the second; -1: not checked
    };
    // The distances show rootMotion to be a speed per second of clip time: 2 gives 2 in one
    // second, 4 at state speed 2, and 1 for a one-shot clip that ends after 0.5 s. For a stride,
    // the body's scale divides the pace and multiplies the step, so the ground covered is
    // unchanged. At scale 0.5 and state speed 2, a 0.5 s clip makes 2 * 2 / 0.5 = 8 passes and
    // still covers 4.
    const Case cases[] = {
        {"looping clip", R"({ "length": 0.5, "loop": true, "rootMotion": 2 })", 1, true, 2, 1, 2},
        {"state speed scales it", R"({ "length": 0.5, "loop": true, "rootMotion": 2 })", 2, true, 4,
         1, 4},
        {"one-shot clip stops at its end", R"({ "length": 0.5, "rootMotion": 2 })", 1, true, 1},
        {"switched off", R"({ "length": 0.5, "loop": true, "rootMotion": 2 })", 1, false, 0},
        {"a stride on a body twice the size: half the pace, the same ground speed",
         R"({ "length": 0.5, "loop": true, "rootMotion": 2, "stride": true })", 1, true, 2, 2, 1},
        {"a stride on a smaller body steps quicker, with the state's speed on top",
         R"({ "length": 0.5, "loop": true, "rootMotion": 2, "stride": true })", 2, true, 4, 0.5, 8},
        {"a clip that is no stride ignores the body's size",
         R"({ "length": 0.5, "loop": true, "rootMotion": 2 })", 1, true, 2, 2, 2},
    };
    for (const Case& c : cases) {
        const std::string json = std::string(R"({ "clips": { "C": )") + c.clip +
                                 R"( }, "states": { "S": { "clip": "C", "speed": )" +
                                 std::to_string(c.stateSpeed) + R"( } }, "default": "S" })";
        // A new scene for each case, so no clip time or distance carries over from the one before.
        Start(json.c_str());
        animator->applyRootMotion = c.apply;
        animator->bodyScale = c.bodyScale;
        // Starts away from the origin, so that a position overwritten instead of added to would be
        // noticed.
        hero->SetPosition({1, 0, 1});
        hero->SetRotation(SceneObject::FromEuler(0, 90, 0));  // forward is +x
        Steps(8);
        if (c.expectedPasses >= 0) {
            EXPECT_NEAR(animator->NormalizedTime(), c.expectedPasses, 1e-4) << c.name;
        }
        const glm::vec3 p = hero->Position();
        EXPECT_NEAR(p.x, 1 + c.expectedDistance, 1e-4) << c.name;
        EXPECT_NEAR(p.z, 1, 1e-4) << c.name;
        EXPECT_NEAR(p.y, 0, 1e-4) << c.name;
    }
}

// Ids are resolved on one controller and kept; another controller, with its parameters and
// states in another order, must not be read through the first one's indexes.
TEST_F(AnimatorTest, IdsFollowTheControllerTheyAreUsedOn) {
    // Made before any controller is loaded, so an id can only be matched to an index when it is
    // used. Rnu and Sprint exist in neither controller.
    const ParameterId run("Run"), speed("Speed"), rnu("Rnu");
    const StateId running("Base Layer.Run"), idle("Idle"), sprint("Sprint");
    Start(kLocomotion);
    animator->SetBool(run, true);
    Steps(2);
    EXPECT_TRUE(animator->IsInState(running));
    EXPECT_FALSE(animator->IsInState(idle));
    EXPECT_FALSE(animator->IsInState(sprint));

    const auto first = animator->controller;  // still alive, so not mistaken for gone
    // nlohmann::json keeps object keys sorted, so the smaller set of names is what moves the
    // places: Run is third among Jump, Level, Run and Speed, but first of Run and Speed here.
    animator->controller = Controller(R"({
      "parameters": { "Speed": { "type": "float", "default": 0.25 }, "Run": "bool" },
      "clips": { "Idle": { "length": 1, "loop": true } },
      "states": { "Run": { "clip": "Idle" }, "Idle": { "clip": "Idle" } },
      "default": "Idle",
      "transitions": [ { "from": "Idle", "to": "Run", "when": ["Speed > 0.5"] } ]
    })");
    // Read before any frame has run: the value set on the first controller is gone and the new
    // defaults already apply.
    EXPECT_FALSE(animator->GetBool(run));
    EXPECT_FLOAT_EQ(animator->GetFloat(speed), 0.25f);
    EXPECT_TRUE(animator->IsInState(idle));
    animator->SetFloat(speed, 1.f);
    Steps(1);
    EXPECT_TRUE(animator->IsInState(running));
    // Writing Speed through its id has not touched Run, and the state was reached through "Speed >
    // 0.5".
    EXPECT_FALSE(animator->GetBool(run));

    // A wrong id says so at every use, as a name does.
    for (int i = 0; i < 2; ++i) {
        animator->SetBool(rnu, true);
        animator->SetInteger(speed, 3);
    }
    EXPECT_EQ(log.Count("error: Animator on Hero: no parameter \"Rnu\""), 2);
    EXPECT_EQ(log.Count("error: Animator on Hero: parameter \"Speed\" is a float, not an int"), 2);
    // The refused integer writes left the earlier 1 in place.
    EXPECT_FLOAT_EQ(animator->GetFloat(speed), 1.f);
}

// A controller with more parameters than the animator keeps beside it: every value is its
// own, the far ones drive transitions too, and a new controller starts them from its defaults.
TEST_F(AnimatorTest, ManyParametersKeepTheirOwnValues) {
    std::string params, sets;
    for (int i = 0; i < 12; ++i)
        params += (i ? ", " : "") + std::string("\"P") + std::to_string(i) +
                  R"(": { "type": "int", "default": )" + std::to_string(100 + i) + " }";
    const std::string json = R"({ "parameters": { )" + params + R"( },
      "clips": { "C": { "length": 1, "loop": true } },
      "states": { "A": { "clip": "C" }, "B": { "clip": "C" } },
      "default": "A",
      "transitions": [ { "from": "A", "to": "B", "when": ["P11 == 7"] } ] })";
    Start(json.c_str());
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(animator->GetInteger("P" + std::to_string(i)), 100 + i) << i;
    // Gives values from -20 to 13, all different from one another and from the defaults of 100 to
    // 111, so two parameters sharing a slot would show up in the next loop.
    for (int i = 0; i < 12; ++i) animator->SetInteger("P" + std::to_string(i), i * 3 - 20);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(animator->GetInteger("P" + std::to_string(i)), i * 3 - 20) << i;
    // P11 held 13 until now, so the transition could not have fired earlier.
    animator->SetInteger("P11", 7);
    Steps(1);
    EXPECT_TRUE(animator->IsInState("B"));
    animator->controller = Controller(json.c_str());
    // Back to 100 + 11, with no frame run since the controller was replaced.
    EXPECT_EQ(animator->GetInteger("P11"), 111);
    EXPECT_EQ(animator->GetInteger("P3"), 103);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(AnimatorTest, ReplacingTheControllerStartsOverFromItsDefaults) {
    Start(kLocomotion);
    animator->SetBool("Run", true);
    Steps(2);
    ASSERT_TRUE(animator->IsInState("Run"));
    // The same text parsed again: a different controller object is enough to start over, even when
    // its content is identical.
    animator->controller = Controller(kLocomotion);
    EXPECT_EQ(animator->CurrentStateName(), "Base Layer.Idle");
    EXPECT_FALSE(animator->GetBool("Run"));
}

}  // namespace
