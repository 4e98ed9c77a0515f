/*
 * Tests game time, real time and the work that hangs on them: coroutine sequences, delayed calls
 * by name and fixed physics steps. The fixture loads a scene with one Timed component, whose
 * sequences and operations append to its events list; tests start some work, advance the clock
 * with Frames or Seconds, and compare that list. A frame is a sixtieth of a second, so waits turn
 * into exact frame counts, such as 0.1 s into 6 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// A component with timed sequences and scheduled calls to observe.
class Timed : public Component {
  public:
    std::vector<std::string> events;

    static const ClassInfo& Class() {
        // These names are what CallLater and Invoke take; Wait and tick sequences are started
        // directly and need no entry.
        static const ClassInfo info =
            ClassInfo("Timed").Op("Ping", &Timed::Ping).Op("Count", &Timed::Count);
        return info;
    }
    const ClassInfo& Info() const override { return Class(); }

    // Lets a test see whether a ping reached a removed component without touching the component
    // itself.
    static inline int pingsEver = 0;  // outlives every instance
    void Ping() {
        pingsEver++;
        events.push_back("ping@" + std::to_string(Engine().Time().frame));
    }
    void Count(int n) { events.push_back("count " + std::to_string(n)); }

    Sequence GameWait(float s) {
        events.push_back("begin");
        co_await Wait(s);
        events.push_back("game done");
    }
    Sequence RealWait(float s) {
        co_await WaitReal(s);
        events.push_back("real done");
    }
    // The label is taken by value so that the coroutine keeps its own copy; a reference to the
    // default argument would dangle after the first suspension.
    Sequence Ticks(std::string label = "tick") {
        for (;;) {
            co_await NextFrame();
            events.push_back(label);
        }
    }
    // The sequence holds a reference across its waits, so the caller's flag must outlive it and
    // can be flipped from outside.
    Sequence Gate(const bool& open) {
        co_await WaitUntil([&open] { return open; });
        events.push_back("through@" + std::to_string(Engine().Time().frame));
    }
};

class TimeFixture : public testing_support::SceneFixture {
  protected:
    Timed* timed = nullptr;
    TimeFixture() {
        Load([this](Scene& s) { timed = &s.CreateObject("T").Add<Timed>(); });
    }
};

TEST_F(TimeFixture, SequenceRunsToFirstWaitAtOnceAndResumesInGameTime) {
    timed->StartSequence(timed->GameWait(1.f));
    EXPECT_EQ(timed->events, std::vector<std::string>{"begin"});
    // 59 frames make 59/60 s, just short of the one second asked for; the 60th frame completes it.
    Frames(59);
    EXPECT_EQ(timed->events.size(), 1u);
    Frames(1);
    EXPECT_EQ(timed->events.back(), "game done");
}

TEST_F(TimeFixture, GameWaitsStandStillAtTimeScaleZeroRealWaitsDoNot) {
    timed->StartSequence(timed->GameWait(0.5f));
    timed->StartSequence(timed->RealWait(0.5f));
    timed->CallLater("Ping", 0.5f);
    runtime.SetTimeScale(0);
    // Two seconds pass on the real clock alone, so the real wait ends while the game wait and the
    // ping still have their full 0.5 s left.
    Seconds(2);
    EXPECT_EQ(timed->events, (std::vector<std::string>{"begin", "real done"}));
    EXPECT_EQ(runtime.Time().physicsSteps, 0u);
    runtime.SetTimeScale(1);
    Seconds(0.5f);
    ASSERT_EQ(timed->events.size(), 4u);
    // Both fall due after the same half second; the sequence is expected to resume ahead of the
    // scheduled call.
    EXPECT_EQ(timed->events[2], "game done");
    // Searching backwards from position 0 makes this a test for the prefix, leaving the frame
    // number open.
    EXPECT_EQ(timed->events[3].rfind("ping@", 0), 0u);
}

TEST_F(TimeFixture, SequencesStopWhenTheOwnerIsDeactivatedAndDoNotResumeAfter) {
    timed->StartSequence(timed->Ticks());
    Frames(2);
    // Deactivating ends the sequence for good rather than pausing it, so the three frames after
    // reactivation add no ticks.
    timed->Object().SetActive(false);
    Frames(3);
    timed->Object().SetActive(true);
    Frames(3);
    EXPECT_EQ(timed->events, (std::vector<std::string>{"tick", "tick"}));
}

TEST_F(TimeFixture, ScheduledCallsRunOnceWhenDueAndUnknownNamesOnlyLog) {
    timed->CallLater("Ping", 0.1f);
    timed->CallLater("Nope", 0.1f);
    // The unknown name is reported when the call is scheduled, before a frame has run.
    EXPECT_TRUE(log.Contains("error: Timed has no operation Nope"));
    EXPECT_TRUE(timed->IsCallPending("Ping"));
    Frames(5);
    EXPECT_TRUE(timed->events.empty());
    // The call is due in frame 6; the extra seventh frame shows it does not fire twice.
    Frames(2);
    EXPECT_EQ(timed->events, std::vector<std::string>{"ping@6"});
    Frames(10);
    EXPECT_EQ(timed->events.size(), 1u);
    EXPECT_FALSE(timed->IsCallPending("Ping"));
}

TEST_F(TimeFixture, CancelledAndRemovedTargetsDropTheirCalls) {
    timed->CallLater("Ping", 0.05f);
    timed->CancelCalls("Ping");
    Frames(10);
    EXPECT_TRUE(timed->events.empty());
    // The counter is static and keeps pings from earlier tests, so only its change means
    // something.
    const int before = Timed::pingsEver;
    timed->CallLater("Ping", 0.05f);
    timed->Object().Remove();
    Frames(10);
    EXPECT_EQ(Timed::pingsEver, before);
}

TEST_F(TimeFixture, WaitUntilResumesInTheFrameItsConditionFirstHoldsAndOnlyThen) {
    bool open = false;
    timed->StartSequence(timed->Gate(open));
    Frames(3);
    EXPECT_TRUE(timed->events.empty());
    // Three frames have passed with the gate shut, so the next one, frame 4, is the first to find
    // the condition true.
    open = true;
    Frames(1);
    EXPECT_EQ(timed->events, std::vector<std::string>{"through@4"});
    Frames(3);
    EXPECT_EQ(timed->events.size(), 1u);
}

TEST_F(TimeFixture, StoppingASequenceByIdStopsThatOneOnly) {
    Timed* other = nullptr;
    Load(
        [&](Scene& s) {
            // The fixture's pointer is moved to the new scene's component, as the one it held
            // belongs to the scene being replaced.
            timed = &s.CreateObject("T").Add<Timed>();
            other = &s.CreateObject("U").Add<Timed>();
        },
        "Two");
    const SequenceId a = timed->StartSequence(timed->Ticks("a"));
    const SequenceId b = timed->StartSequence(timed->Ticks("b"));
    const SequenceId c = other->StartSequence(other->Ticks("c"));
    // Ids differ between components as well, so an id from one cannot be mistaken for a sequence
    // of the other.
    EXPECT_TRUE(a != b && b != c && a != 0);
    Frames(1);
    timed->StopSequence(a);
    timed->StopSequence(c);  // not its own: nothing happens
    Frames(2);
    // The first frame gives a and b; with a stopped, the next two frames add b alone.
    EXPECT_EQ(timed->events, (std::vector<std::string>{"a", "b", "b", "b"}));
    EXPECT_EQ(other->events, (std::vector<std::string>{"c", "c", "c"}));
}

// Starts its sequence from its creation, as a fade-in on a panel does.
class StartsOnCreate : public Component {
  public:
    std::vector<std::string> events;
    SequenceId id = 0;
    // Runs while the component is still being brought up, so starting a sequence must already work
    // at that point.
    void OnCreate() override { id = StartSequence(Run()); }
    Sequence Run() {
        events.push_back("begin");
        co_await Wait(0.5f);
        events.push_back("end");
    }
};

TEST_F(TimeFixture, ASequenceStartedFromOnCreateRuns) {
    runtime.DefineTemplate("Fade", [](SceneObject& root) { root.Add<StartsOnCreate>(); });
    StartsOnCreate* inScene = nullptr;
    Load([&](Scene& s) { inScene = &s.CreateObject("Panel").Add<StartsOnCreate>(); }, "Panel");
    // Covers the second way to come alive: spawned into a running scene rather than built with it.
    auto* spawned = runtime.Spawn("Fade", {}, glm::quat(1, 0, 0, 0))->Get<StartsOnCreate>();
    for (StartsOnCreate* c : {inScene, spawned}) {
        EXPECT_NE(c->id, 0u);
        EXPECT_EQ(c->events, std::vector<std::string>{"begin"});
    }
    Seconds(0.5f);
    for (StartsOnCreate* c : {inScene, spawned})
        EXPECT_EQ(c->events, (std::vector<std::string>{"begin", "end"}));
    // The log must be empty, so an early start may not even produce a warning.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
}
TEST_F(TimeFixture, PhysicsStepsFollowGameTimeInFixedSteps) {
    Seconds(1);
    // 50 steps in one second means a fixed step of 0.02 s. The next second at half scale is 0.5 s
    // of game time, adding 25 steps for 75.
    EXPECT_EQ(runtime.Time().physicsSteps, 50u);
    runtime.SetTimeScale(0.5f);
    Seconds(1);
    EXPECT_EQ(runtime.Time().physicsSteps, 75u);
    EXPECT_NEAR(runtime.Time().gameTime, 1.5, 1e-4);
    EXPECT_NEAR(runtime.Time().realTime, 2.0, 1e-4);
}

TEST_F(TimeFixture, OperationsTakeTheirArgumentByName) {
    EXPECT_TRUE(timed->Invoke("Count", std::string("7")));
    // The float is cut to 3, not rounded to 4, when it is passed to an int parameter.
    EXPECT_TRUE(timed->Invoke("Count", 3.9f));
    // Text that cannot be read as a number makes Invoke return false, and Count is not run.
    EXPECT_FALSE(timed->Invoke("Count", std::string("seven")));
    EXPECT_EQ(timed->events, (std::vector<std::string>{"count 7", "count 3"}));
    EXPECT_TRUE(log.Contains("error: Timed.Count: cannot read \"seven\" as an int"));
}

}  // namespace
