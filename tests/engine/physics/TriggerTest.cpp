/*
 * Checks the enter and leave events that trigger volumes send about the bodies overlapping them.
 * Listeners on the triggers append a line per event to one shared list; a test sets up a scene,
 * moves or switches objects, runs physics steps, then takes the list and compares it, order
 * included. The list outlives each runtime, so it has to be emptied between cases. Beyond plain
 * crossings, the tests cover exact shapes, bodies and triggers that drop out, hooks that change
 * the world while events are being delivered, and a scene unloading.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Volume.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Shared by the listeners of a test, so it records the order of delivery across objects and not
// just per object.
std::vector<std::string> gHeard;

// Writes "<listener> enter|leave <body>"; reading the body's name in a leave is what a
// game trigger does (its tag), so a freed body would show up here.
class Listener : public Component {
  public:
    std::string label;
    // Optional hook that lets a test change the world from inside an enter event.
    std::function<void(Volume&)> onEnter;
    void OnBodyEnter(Volume& body) override {
        gHeard.push_back(label + " enter " + body.Object().name);
        // Runs after the line is written, so the entry is on record even when the hook removes
        // this listener's object.
        if (onEnter) onEnter(body);
    }
    void OnBodyLeave(Volume& body) override {
        gHeard.push_back(label + " leave " + body.Object().name);
    }
};

using Heard = std::vector<std::string>;

class Triggers : public testing_support::SceneFixture {
  protected:
    // Clears what an earlier test in the same program may have left behind.
    Triggers() { gHeard.clear(); }

    // A 2 m box trigger with its listener on the same object, labelled with the object's name. It
    // reaches 1 m from its centre along each axis.
    static SceneObject& Trigger(Scene& s, const std::string& name, glm::vec3 at = {}) {
        SceneObject& o = s.CreateObject(name);
        o.localPosition = at;
        auto& box = o.Add<BoxVolume>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
        o.Add<Listener>().label = name;
        return o;
    }
    // A solid sphere of radius 0.5 without a listener, so it meets a box from Trigger() when their
    // centres are less than 1.5 apart along an axis.
    static SceneObject& Body(Scene& s, const std::string& name, glm::vec3 at = {}) {
        SceneObject& o = s.CreateObject(name);
        o.localPosition = at;
        o.Add<SphereVolume>().radius = 0.5f;
        return o;
    }
    SceneObject& Obj(const std::string& path) { return *runtime.FindIncludingInactive(path); }
    void Steps(int n) { Frames(n, Runtime::kPhysicsStep); }  // one physics step per frame
    // Empties the list as it returns it, so each expectation sees just the events since the
    // previous one.
    Heard Take() { return std::exchange(gHeard, {}); }
};

TEST_F(Triggers, EachCrossingGivesOneEnterAndOneLeaveToEveryComponentOfTheTrigger) {
    Load([](Scene& s) {
        Trigger(s, "gate").Add<Listener>().label = "gate2";
        Body(s, "hero", {-5, 0, 0});
        // Solids touching each other hear nothing.
        Body(s, "rock", {20, 0, 0}).Add<Listener>().label = "rock";
        // Half a metre from "rock" with radii of 0.5 each, so the two solids do overlap.
        Body(s, "stone", {20.5f, 0, 0});
    });
    auto walk = [&](float from, float to) {
        // Forty moves of 0.25 m each. The overlap spans about 3 m, from -1.5 to 1.5, so the hero
        // cannot jump over it between two steps.
        for (int i = 0; i <= 40; ++i) {
            Obj("hero").localPosition.x = from + (to - from) * static_cast<float>(i) / 40.f;
            Steps(1);
        }
    };
    walk(-5, 5);
    EXPECT_EQ(Take(), (Heard{"gate enter hero", "gate2 enter hero", "gate leave hero",
                             "gate2 leave hero"}));
    walk(5, -5);
    EXPECT_EQ(Take(), (Heard{"gate enter hero", "gate2 enter hero", "gate leave hero",
                             "gate2 leave hero"}));
    // Standing still inside: one enter, then silence.
    Obj("hero").localPosition = {0, 0, 0};
    // Ten steps without moving show that an overlap that lasts is not reported again.
    Steps(10);
    EXPECT_EQ(Take(), (Heard{"gate enter hero", "gate2 enter hero"}));
}

TEST_F(Triggers, TwoTriggersOverlappingEachHearTheOther) {
    Load([](Scene& s) {
        Trigger(s, "a");
        // The boxes share the strip from x = 0.5 to 1. Each is a trigger for itself and a body for
        // the other, hence two events.
        Trigger(s, "b", {1.5f, 0, 0});
    });
    Steps(1);
    EXPECT_EQ(Take(), (Heard{"a enter b", "b enter a"}));
}

TEST_F(Triggers, EventsGoInTriggerThenBodyCreationOrder) {
    Load([](Scene& s) {
        Trigger(s, "t1").Get<Volume>()->SetEnabled(false);  // joins the world after t2
        Trigger(s, "t2", {0.5f, 0, 0});
        Body(s, "b1", {0, 0, 20}).Get<Volume>()->SetEnabled(false);
        Body(s, "b2", {0, 0, 20});
    });
    // Bodies and triggers are brought in against their creation order, so an order taken from
    // joining the world would differ from the expected one.
    Obj("b2").localPosition = {0, 0, 0};
    Obj("b1").localPosition = {0.2f, 0, 0};
    Obj("b1").Get<Volume>()->SetEnabled(true);
    Obj("t1").Get<Volume>()->SetEnabled(true);
    Steps(1);
    // Under "t1" the other trigger comes before the bodies because it was created before them, not
    // because it is a trigger.
    EXPECT_EQ(Take(), (Heard{"t1 enter t2", "t1 enter b1", "t1 enter b2", "t2 enter t1",
                             "t2 enter b1", "t2 enter b2"}));
}

TEST_F(Triggers, ExactShapesDecideBetweenTriggerAndBody) {
    constexpr float e = 0.02f;
    const float d45 = std::sqrt(2.f);
    // Half the diagonal of a 1 m square, about 0.707: the height of the ridge when such a box is
    // turned 45 degrees about z.
    const float diamond = std::sqrt(0.5f);
    // Height over the cap's centre at which a corner 0.2 off the axis (in x and z) meets the cap.
    const float cornerRise = std::sqrt(0.25f - 0.08f);
    using Make = std::function<void(SceneObject&)>;
    // The maker runs later, after these arguments are gone, so it holds copies of them. Angles are
    // in degrees.
    auto box = [](glm::vec3 size, glm::vec3 euler = {}) -> Make {
        return [=](SceneObject& o) {
            o.localRotation = SceneObject::FromEuler(euler.x, euler.y, euler.z);
            o.Add<BoxVolume>().size = size;
        };
    };
    auto capsule = [](float radius, float height, glm::vec3 euler = {}) -> Make {
        return [=](SceneObject& o) {
            o.localRotation = SceneObject::FromEuler(euler.x, euler.y, euler.z);
            auto& c = o.Add<CapsuleVolume>();
            c.radius = radius;
            c.height = height;
        };
    };
    auto sphere = [](float radius) -> Make {
        return [=](SceneObject& o) { o.Add<SphereVolume>().radius = radius; };
    };
    struct Case {
        const char* name;
        // Both sides are built the same way; the test marks the first as the trigger afterwards.
        Make trigger, body;
        glm::vec3 inside, outside;  // body positions, trigger at the origin
    };
    // Each pair of positions sits 0.02 either side of contact. Crossed capsules touch at 0.5 + 0.5
    // = 1, and capsules end to end at 1.5 + 1.5 = 3. For the long capsule the ridge is at x = 1,
    // between the middle of its core line at 0 and its end at 2, so testing just those points
    // would miss the contact. For the end cap, the box corner is at 1.2 - 1 = 0.2 in x and z, and
    // meets the cap about 0.41 above the cap's centre at y = 1.
    const std::vector<Case> cases = {
        {"turned box and sphere",
         box({2, 2, 2}, {0, 45, 0}),
         sphere(0.5f),
         {d45 + 0.5f - e, 0, 0},
         {d45 + 0.5f + e, 0, 0}},
        {"turned box and box",
         box({2, 2, 2}, {0, 45, 0}),
         box({2, 2, 2}),
         {d45 + 1 - e, 0, 0},
         {d45 + 1 + e, 0, 0}},
        {"box edge and box corner region",
         box({2, 2, 2}),
         box({2, 2, 2}, {0, 0, 45}),
         {1 + d45 - e, 0, 0},
         {1 + d45 + e, 0.f, 0}},
        {"upright capsule and box",
         capsule(0.5f, 2.f),
         box({1, 1, 1}),
         {1 - e, 0, 0},
         {1 + e, 0, 0}},
        {"lying capsule above a diamond box",
         capsule(0.5f, 3.f, {0, 0, 90}),
         box({1, 1, 1}, {0, 0, 45}),
         {0.3f, -(diamond + 0.5f - e), 0},
         {0.3f, -(diamond + 0.5f + e), 0}},
        {"long capsule over a box ridge between its middle and end",
         capsule(0.5f, 5.f, {0, 0, 90}),
         box({1, 1, 1}, {0, 0, 45}),
         {1.f, -(diamond + 0.5f - e), 0},
         {1.f, -(diamond + 0.5f + e), 0}},
        {"box corner under a capsule's end cap",
         capsule(0.5f, 3.f),
         box({2, 2, 2}),
         {1.2f, 2.f + cornerRise - e, 1.2f},
         {1.2f, 2.f + cornerRise + e, 1.2f}},
        {"crossed capsules",
         capsule(0.5f, 3.f),
         capsule(0.5f, 3.f, {90, 0, 0}),
         {1 - e, 0, 0},
         {1 + e, 0, 0}},
        {"capsule end to end",
         capsule(0.5f, 3.f),
         capsule(0.5f, 3.f),
         {0, 3 - e, 0},
         {0, 3 + e, 0}},
        {"sphere trigger and capsule side",
         sphere(1.f),
         capsule(0.5f, 3.f, {0, 0, 90}),
         {0, 1.5f - e, 0},
         {0, 1.5f + e, 0}},
    };
    for (const Case& c : cases) {
        for (bool inside : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (inside ? " inside" : " outside"));
            // The list is global and would otherwise carry the previous case's events into this
            // one.
            gHeard.clear();
            Runtime rt;
            rt.AddScene("S", [&](Scene& s) {
                SceneObject& t = s.CreateObject("t");
                c.trigger(t);
                // Set before the first step, so the shape takes part as a trigger from the start.
                t.Get<Volume>()->isTrigger = true;
                t.Add<Listener>().label = "t";
                SceneObject& b = s.CreateObject("b");
                b.localPosition = inside ? c.inside : c.outside;
                c.body(b);
            });
            rt.LoadSceneNow("S");
            rt.Step(Runtime::kPhysicsStep);
            EXPECT_EQ(gHeard, inside ? Heard{"t enter b"} : Heard{});
        }
    }
}

// What happens to a body inside a trigger; each ends its stay with one leave.
struct Exit {
    const char* name;
    // Takes the parent as well, so that a case can act on the body through it.
    std::function<void(SceneObject& body, SceneObject& holder)> apply;
    std::function<void(SceneObject& body, SceneObject& holder)> undo;  // null: gone for good
};

TEST_F(Triggers, ABodyThatStopsTakingPartLeavesOnce) {
    const std::vector<Exit> exits = {
        {"volume disabled",
         [](SceneObject& b, SceneObject&) { b.Get<Volume>()->SetEnabled(false); },
         [](SceneObject& b, SceneObject&) { b.Get<Volume>()->SetEnabled(true); }},
        {"object deactivated", [](SceneObject& b, SceneObject&) { b.SetActive(false); },
         [](SceneObject& b, SceneObject&) { b.SetActive(true); }},
        {"parent deactivated", [](SceneObject&, SceneObject& h) { h.SetActive(false); },
         [](SceneObject&, SceneObject& h) { h.SetActive(true); }},
        {"object removed", [](SceneObject& b, SceneObject&) { b.Remove(); }, nullptr},
        {"volume removed", [](SceneObject& b, SceneObject&) { b.Get<Volume>()->Remove(); },
         nullptr},
        {"parent removed", [](SceneObject&, SceneObject& h) { h.Remove(); }, nullptr},
    };
    for (const Exit& exit : exits) {
        SCOPED_TRACE(exit.name);
        gHeard.clear();
        Runtime rt;
        rt.AddScene("S", [](Scene& s) {
            Trigger(s, "door");
            s.CreateObject("holder").AddChild("hero").Add<SphereVolume>();
        });
        rt.LoadSceneNow("S");
        SceneObject& holder = *rt.Find("holder");
        SceneObject& hero = *rt.Find("holder/hero");
        rt.Step(Runtime::kPhysicsStep);
        ASSERT_EQ(Take(), Heard{"door enter hero"});

        exit.apply(hero, holder);
        // Several steps, so that a leave repeated on later steps would show up.
        for (int i = 0; i < 3; ++i) rt.Step(Runtime::kPhysicsStep);
        // The removed bodies are covered too: their name must still be readable when the leave is
        // delivered.
        EXPECT_EQ(Take(), Heard{"door leave hero"});
        if (!exit.undo) {
            // When the object itself is gone the lookup gives null and the second half is not
            // evaluated, so the stale reference is not touched. When just the volume was removed,
            // the object is still there and has no volume.
            EXPECT_EQ(rt.Find("holder/hero") == nullptr || hero.Get<Volume>() == nullptr, true);
            continue;
        }
        // Coming back counts as a new stay, so the same trigger reports a second enter.
        exit.undo(hero, holder);
        rt.Step(Runtime::kPhysicsStep);
        EXPECT_EQ(Take(), Heard{"door enter hero"});
    }
}

TEST_F(Triggers, ATriggerThatStopsTakingPartDropsItsBodiesSilently) {
    Load([](Scene& s) {
        Trigger(s, "zone");
        Body(s, "hero");
        Body(s, "ghost").Get<Volume>()->SetEnabled(false);  // disabled bodies never enter
    });
    Steps(1);
    EXPECT_EQ(Take(), Heard{"zone enter hero"});

    // No leave is sent, yet the overlap must be forgotten: after enabling, the hero that stood
    // still is reported as entering again.
    Obj("zone").Get<Volume>()->SetEnabled(false);
    Steps(2);
    EXPECT_TRUE(Take().empty());
    Obj("zone").Get<Volume>()->SetEnabled(true);
    Steps(2);
    EXPECT_EQ(Take(), Heard{"zone enter hero"});

    Obj("zone").SetActive(false);
    // The hero walks away while the trigger is off. Had the old overlap been kept, switching the
    // trigger on would produce a late leave.
    Obj("hero").localPosition = {30, 0, 0};
    Steps(2);
    Obj("zone").SetActive(true);
    Steps(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Triggers, HooksThatChangeTheWorldMidDeliveryKeepEnterBeforeLeave) {
    Load([](Scene& s) {
        // Apart from each other, all within reach of the hero at the origin.
        Trigger(s, "first", {-3, 0, 0});
        Trigger(s, "second", {3, 0, 20});
        Trigger(s, "third", {0, 3, 40});
        // The radius of 3 reaches a box centred 3 m away, whose near face is at 2, while the boxes
        // themselves stay clear of each other.
        Body(s, "hero", {0, 0, 80}).Get<SphereVolume>()->radius = 3.f;
    });
    Steps(1);
    ASSERT_TRUE(Take().empty());

    // "first" switches the hero's volume off on entry: "second", whose enter was still
    // queued, hears nothing at all.
    Obj("second").localPosition = {3, 0, 0};
    Obj("first").Get<Listener>()->onEnter = [](Volume& body) { body.SetEnabled(false); };
    Obj("hero").localPosition = {0, 0, 0};
    Steps(1);
    // The leave goes to "first" alone, because "second" was never told of the entry.
    EXPECT_EQ(Take(), (Heard{"first enter hero", "first leave hero"}));

    // A trigger deactivating another trigger and removing itself on entry.
    Obj("first").Get<Listener>()->onEnter = [this](Volume& body) {
        Obj("third").SetActive(false);
        body.Object().Engine().Find("first")->Remove();
    };
    // Out of the way, so that this round involves "first" and "third" alone.
    Obj("second").localPosition = {0, 0, 60};
    Obj("third").localPosition = {0, 3, 0};
    Obj("hero").Get<Volume>()->SetEnabled(true);
    Steps(3);
    // "third" was switched off before its turn, and "first" is removed, so neither of them hears
    // anything more.
    EXPECT_EQ(Take(), (Heard{"first enter hero"}));
    EXPECT_EQ(runtime.Find("first"), nullptr);
}

}  // namespace

namespace {

class LeaveCounter : public engine::Component {
  public:
    // Static, because the component is destroyed with its scene while the count is read
    // afterwards.
    static inline int leaves = 0;
    void OnBodyLeave(engine::Volume&) override { ++leaves; }
};

class SceneLoadTriggers : public testing_support::SceneFixture {};

// A scene going away takes its triggers with it: they hear nothing of bodies torn down first.
TEST_F(SceneLoadTriggers, ATriggerInAnUnloadingSceneHearsNoLeaves) {
    runtime.AddScene("Next", [](engine::Scene& s) { s.CreateObject("Empty"); });
    Load([](engine::Scene& s) {
        s.CreateObject("Body").Add<engine::SphereVolume>();
        auto& zone = s.CreateObject("Zone");
        zone.Add<engine::SphereVolume>().isTrigger = true;
        zone.Add<LeaveCounter>();
    });
    // Lets the overlap be noticed before the scene goes, otherwise there would be no stay to end.
    Frames(3);
    // Reset here so that what is counted comes from the unload.
    LeaveCounter::leaves = 0;
    runtime.LoadScene("Next");
    // The load is requested above and takes place as the runtime advances.
    Frames(1);
    EXPECT_EQ(LeaveCounter::leaves, 0);
}

}  // namespace
