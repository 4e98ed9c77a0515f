/*
 * Runs short scripts through the driver and checks the exit status, the text printed and the
 * effect on the runtime. Status 0 means the script passed, 1 that an expectation was false, and 2
 * that a line or the script itself could not be used or a watch objected. A probe component in a
 * small scene gives the scripts something to call, read and log. Runtime, driver and output stream
 * live for one test, so state carries over from one Run to the next within it.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <sstream>

#include "app/driver/Driver.h"
#include "engine/core/Runtime.h"
#include "engine/store/Store.h"
#include "services/analytics/Analytics.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

class Counter : public Component {
  public:
    int count = 0;
    float speed = 1.5f;
    static const ClassInfo& Class() {
        // Scripts reach members by the strings given here, as in Counter.Add or Counter.count; an
        // operation left out of this chain is reported as missing. The static is built on the
        // first call and shared by every Counter.
        static const ClassInfo info = ClassInfo("Counter")
                                          .Op("Add", &Counter::Add)
                                          .Op("Pause", &Counter::Pause)
                                          .Field("count", &Counter::count)
                                          .Field("speed", &Counter::speed);
        return info;
    }
    const ClassInfo& Info() const override { return Class(); }
    void Add(int n) {
        count += n;
        Log("added " + std::to_string(n));
    }
    void Pause() { Engine().SetTimeScale(0); }
};

class DriverTest : public ::testing::Test {
  protected:
    Runtime runtime;
    std::ostringstream out;
    // Built from runtime and out, so it must stay declared after them: members are initialised in
    // declaration order.
    driver::Driver driver{runtime, out};

    DriverTest() {
        SetLogEcho(false);
        runtime.InstallService(std::make_unique<Store>(""));
        runtime.InstallService(std::make_unique<analytics::Analytics>(runtime, ""));
        // Only registers the builder, which runs when a script loads the scene. Being added first,
        // Arena has build index 0.
        runtime.AddScene("Arena", [](Scene& s) {
            auto& ui = s.CreateObject("UI Root");
            ui.AddChild("Panel").Add<Counter>();
            auto& hidden = ui.AddChild("Hidden");
            hidden.SetActive(false);
            for (const char* name : {"E1", "E2"}) {
                auto& e = s.CreateObject(name);
                e.tag = "Enemy";
                e.Add<Counter>();
            }
        });
    }
    // The echo switch is global, so it is put back for tests that run later in the same process.
    ~DriverTest() override { SetLogEcho(true); }
};

TEST_F(DriverTest, PassingScriptExitsZero) {
    const char* script = R"(# a comment line
scene Arena
call "UI Root/Panel" Counter.Add 3   # trailing comment
call tag:Enemy Counter.Add 2
frames 2
seconds 0.5
expect field "UI Root/Panel" Counter.count 3
expect field tag:Enemy Counter.count 2
expect field "UI Root/Panel" Counter.speed 1.5
expect active "UI Root/Hidden" false
expect active tag:Enemy true
expect log "added 3"
call "UI Root/Panel" Counter.Pause
expect timescale 0
store set LevelNo 5
store set Sound 0.25
store set Name "Ronin Hero"
expect store LevelNo 5
expect store Sound 0.25
expect store Name "Ronin Hero"
expect store Never 0
)";
    EXPECT_EQ(driver.Run(script, "ok.txt"), 0) << out.str();
    // Half a second is 30 frames at 60 a second, and frames 2 adds two more. The calls,
    // expectations and store lines advance nothing, or the total would pass 33.
    EXPECT_EQ(runtime.Time().frame, 1u + 2u + 30u);
}

TEST_F(DriverTest, FailedExpectationExitsOneWithLineExpectedAndSeen) {
    EXPECT_EQ(
        driver.Run("scene Arena\n\nexpect field \"UI Root/Panel\" Counter.count 4\n", "f.txt"), 1);
    EXPECT_EQ(out.str(), "f.txt:3: expected UI Root/Panel Counter.count 4, saw 0\n");
    out.str("");
    EXPECT_EQ(driver.Run("store set LevelNo 2\nexpect store LevelNo 3\n", "g.txt"), 1);
    EXPECT_EQ(out.str(), "g.txt:2: expected store LevelNo 3, saw 2\n");
}

// A script's log expectations hold against lines from anywhere in the run, while the driver
// keeps only those: thousands of other lines do not stay in memory.
TEST_F(DriverTest, ExpectLogSeesWantedLinesOfALongRunAndKeepsNoOthers) {
    std::string script = "scene Arena\n";
    for (int i = 0; i < 3000; ++i)
        script += "call \"UI Root/Panel\" Counter.Add " + std::to_string(i) + "\n";
    script += "expect log \"added 7\"\nexpect log \"added 2999\"\n";
    EXPECT_EQ(driver.Run(script, "long"), 0) << out.str();
    // Matching is on the whole line: added 70 contains added 7 and is not kept. Both wanted lines
    // were logged before the script reached its expect lines, so the driver has to know the wanted
    // texts before it starts running.
    EXPECT_EQ(driver.LogLines().Lines(), (std::vector<std::string>{"added 7", "added 2999"}));

    // The last line logged is remembered even when no expectation wants it, so the failure can
    // name added 1. The stream was not cleared, so the comparison also shows that the passing run
    // printed nothing.
    EXPECT_EQ(driver.Run("call \"UI Root/Panel\" Counter.Add 1\nexpect log \"added 5\"", "f"), 1);
    EXPECT_EQ(out.str(), "f:2: expected log line \"added 5\", saw last \"added 1\"\n");
}

TEST_F(DriverTest, AnalyticsExpectationsReadTheLastEventOfTheirKind) {
    auto& analytics = analytics::Analytics::Of(runtime);
    analytics.ProgressionEvent(analytics::Status::Start, "Level_3");
    analytics.DesignEvent("Cash reward");
    analytics.ProgressionEvent(analytics::Status::Complete, "Level_3");
    EXPECT_EQ(driver.Run("expect analytics Complete Level_3\n"
                         "expect analytics progression Level_3\n"
                         "expect analytics design \"Cash reward\"\n",
                         "a"),
              0)
        << out.str();
    // Start Level_3 was recorded as well, but Complete came later and took its place as the last
    // progression event. The design event in between is of another kind and does not count.
    EXPECT_EQ(driver.Run("expect analytics Fail Level_3", "a"), 1);
    EXPECT_EQ(out.str(),
              "a:1: expected last progression event Fail Level_3, saw Complete Level_3\n");
}

// speed is 1.5 and count 3: each comparison either side of its edge.
TEST_F(DriverTest, FieldComparisonsCountsAndPlacement) {
    ASSERT_EQ(driver.Run("scene Arena\ncall \"UI Root/Panel\" Counter.Add 3\n", "s"), 0)
        << out.str();
    // The ~ cases bracket its tolerance: 1.50009 is 0.00009 from 1.5 and passes, 1.5002 is 0.0002
    // away and fails. Lines that cannot be read give 2 rather than 1: != is no operator here, Lost
    // is no analytics status, and place needs three numbers.
    struct Case {
        const char* line;
        int exit;
    } cases[] = {
        {"expect field \"UI Root/Panel\" Counter.speed < 1.6", 0},
        {"expect field \"UI Root/Panel\" Counter.speed < 1.5", 1},
        {"expect field \"UI Root/Panel\" Counter.speed <= 1.5", 0},
        {"expect field \"UI Root/Panel\" Counter.count > 2", 0},
        {"expect field \"UI Root/Panel\" Counter.count > 3", 1},
        {"expect field \"UI Root/Panel\" Counter.count >= 3", 0},
        {"expect field \"UI Root/Panel\" Counter.speed ~ 1.50009", 0},
        {"expect field \"UI Root/Panel\" Counter.speed ~ 1.5002", 1},
        {"expect field \"UI Root/Panel\" Counter.speed = 1.5", 0},
        {"expect field \"UI Root/Panel\" Counter.speed != 1.5", 2},
        {"call \"UI Root/Panel\" Counter.Add 0\ncall \"UI Root/Panel\" Counter.Add 0\n"
         "expect count log \"added 0\" 2",
         0},
        {"expect count log \"added 9\" 1", 1},
        {"expect count log \"added 9\" 0", 0},
        {"expect count analytics Fail Level_1 0", 0},
        {"expect count analytics Fail Level_1 1", 1},
        {"expect count analytics Lost Level_1 1", 2},
        {"place tag:Enemy 1 2", 2},
        {"place Nowhere 1 2 3", 2},
    };
    // The cases share the loaded Arena. The one that calls Add passes 0, so count stays 3 for the
    // cases after it.
    for (const Case& c : cases) {
        out.str("");
        EXPECT_EQ(driver.Run(c.line, "c"), c.exit) << c.line << "\n" << out.str();
    }

    // Every tagged object is set down; near puts it D away, facing the other.
    ASSERT_EQ(driver.Run("place tag:Enemy 4 0 -2\nplace E2 near E1 3\n", "p"), 0) << out.str();
    // Both enemies stood on the same point after the first place, so near had no direction between
    // them to go by and still had to end 3 away.
    SceneObject* e1 = runtime.FindIncludingInactive("E1");
    SceneObject* e2 = runtime.FindIncludingInactive("E2");
    EXPECT_EQ(e1->Position(), glm::vec3(4, 0, -2));
    EXPECT_NEAR(glm::distance(e1->Position(), e2->Position()), 3.f, 1e-5f);
    EXPECT_GT(glm::dot(e2->Forward(), glm::normalize(e1->Position() - e2->Position())), 0.9999f);
}

// start loads build index 0 whatever was loaded before; type: finds active carriers only.
TEST_F(DriverTest, StartSceneExpectationsAndTypeTargets) {
    // Second scene registered, hence index 1. Its object carries no Counter, so the type: call
    // finds its targets only because start has loaded Arena again.
    runtime.AddScene("Other", [](Scene& s) { s.CreateObject("Lone"); });
    EXPECT_EQ(driver.Run(R"(scene Other
expect scene Other
expect scene index 1
start
expect scene Arena
expect scene index 0
call type:Counter Counter.Add 4
expect field E2 Counter.count 4
expect field "UI Root/Panel" Counter.count 4
expect active type:Counter true
)",
                         "ok.txt"),
              0)
        << out.str();
    // E1 is at 4 from the call above. Inactive, it misses the next Add and stays at 4 while E2
    // goes to 5, yet looking it up by name still works.
    runtime.Find("E1")->SetActive(false);
    const char* afterHiding = R"(call type:Counter Counter.Add 1
expect field E1 Counter.count 4
expect field E2 Counter.count 5
)";
    EXPECT_EQ(driver.Run(afterHiding, "t.txt"), 0) << out.str();
    struct Case {
        const char* script;
        int status;
        const char* message;
    } cases[] = {
        {"expect scene Other", 1, "s:1: expected scene Other, saw Arena\n"},
        {"expect scene index 3", 1, "s:1: expected scene index 3, saw 0 (Arena)\n"},
        {"expect scene index one", 2, "s:1: usage: expect scene index N\n"},
        {"call type:Nothing Counter.Add 1", 2, "s:1: no object 'type:Nothing'\n"},
        {"start now", 2, "s:1: usage: start\n"},
    };
    for (const Case& c : cases) {
        out.str("");
        EXPECT_EQ(driver.Run(c.script, "s"), c.status) << c.script;
        EXPECT_EQ(out.str(), c.message);
    }
}

TEST_F(DriverTest, BadLinesExitTwoWithTheirLineNumber) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"dance", "s:1: unknown command 'dance'\n"},
        {"scene Arena\nframes many", "s:2: usage: frames N (a whole number ≥ 0)\n"},
        {"scene Nowhere", "s:1: scene 'Nowhere' is not in the build\n"},
        {"scene Arena\ncall Missing Counter.Add 1", "s:2: no object 'Missing'\n"},
        {"scene Arena\ncall \"UI Root/Panel\" Counter.Jump",
         "s:2: Counter has no operation Jump\n"},
        {"scene Arena\ncall \"UI Root/Panel\" Counter.Add x", "s:2: cannot read \"x\" as an int\n"},
        {"expect colour red", "s:1: unknown expectation 'colour'\n"},
        {"expect log \"open", "s:1: unclosed quote\n"},
        {"store put X 1", "s:1: usage: store set KEY VALUE | store get KEY\n"},
        // Numbers no frame count can hold, and numbers that are none.
        {"seconds 1e30", "s:1: usage: seconds S (a number from 0 to 1e7)\n"},
        {"seconds 10000001", "s:1: usage: seconds S (a number from 0 to 1e7)\n"},
        {"seconds nan", "s:1: usage: seconds S (a number from 0 to 1e7)\n"},
        {"seconds inf", "s:1: usage: seconds S (a number from 0 to 1e7)\n"},
        {"seconds -0.1", "s:1: usage: seconds S (a number from 0 to 1e7)\n"},
        {"joystick nan 0", "s:1: usage: joystick X Y | joystick release\n"},
        {"key shift down", "s:1: no key named 'shift'\n"},
        {"key ESCAPE down", "s:1: no key named 'ESCAPE'\n"},
    };
    for (const Case& c : cases) {
        out.str("");
        EXPECT_EQ(driver.Run(c.script, "s"), 2) << c.script;
        EXPECT_EQ(out.str(), c.message);
    }
}

// A script that cannot be read is a bad run, never an empty one that passes; a device is not
// read to its end.
TEST_F(DriverTest, AScriptThatCannotBeReadExitsTwo) {
    testing_support::TempDir dir;
    // The missing file's reason is the system's own text for ENOENT. /dev/zero never reaches an
    // end, so only a size limit can stop the read.
    const struct {
        std::string path;
        const char* why;
    } cases[] = {{dir.path().string(), "it is a folder"},
                 {(dir.path() / "missing.txt").string(), "No such file or directory"},
                 {"/dev/zero", "longer than 1 MiB"}};
    for (const auto& c : cases) {
        out.str("");
        EXPECT_EQ(driver.RunFile(c.path), 2) << c.path;
        EXPECT_EQ(out.str(), c.path + ": cannot read the script: " + c.why + "\n");
    }
}

// The app's watch stops a script at the frame it objects, with its reason as the bad line.
TEST_F(DriverTest, AWatchThatObjectsStopsTheScriptAtThatFrame) {
    driver.SetWatch([this] {
        return runtime.Time().frame >= 10 ? driver::Outcome::Bad("the scene did not load")
                                          : driver::Outcome::Ok();
    });
    EXPECT_EQ(driver.Run("scene Arena\nframes 100\nframes 5\n", "s"), 2);
    EXPECT_EQ(out.str(), "s:2: the scene did not load\n");
    EXPECT_EQ(runtime.Time().frame, 10u);
}

}  // namespace
