/*
 * Checks how AnimationController turns JSON into parameters, clips, states and transitions, and
 * how it refuses bad data with one exact message that names the file and the field. The parsing
 * tests start from the good document that Valid() returns; the bad ones spoil a single place in
 * it, so the expected message can only come from that change. The file tests go through Load
 * instead, using files written to a temporary directory that lives as long as one test, and the
 * door controller that ships with the content.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/core/ContentDirectory.h"
#include "engine/core/Log.h"

using engine::AnimationController;
using nlohmann::json;

namespace {

// Returns a fresh document on each call, so a caller may spoil its copy. The Slash events are
// listed out of time order, 0.4 before 0.1, to make sorting visible. The tests below reach into
// events and transitions by position, for example transitions[1] for the exitTime one, so new
// entries belong at the end of those arrays.
json Valid() {
    return json::parse(R"({
      "parameters": { "Run": "bool", "Speed": { "type": "float", "default": 0.5 }, "Level": "int",
                      "Hit": "trigger" },
      "clips": {
        "Idle": { "length": 1, "loop": true },
        "Slash": { "length": 0.6, "events": [ { "time": 0.4, "call": "SlashOneWeaponTrailEnd", "arg": true },
                                              { "time": 0.1, "call": "SlashOneWeaponTrailStart", "arg": true } ] }
      },
      "states": { "Idle": { "clip": "Idle" }, "Slash1": { "clip": "Slash", "speed": 1.5 } },
      "default": "Idle",
      "transitions": [
        { "from": "Idle", "to": "Slash1", "when": ["Run", "Speed > 0.1", "Level != 3"], "duration": 0.1 },
        { "from": "Slash1", "to": "Idle", "exitTime": 1 },
        { "from": "Any State", "to": "Slash1", "when": "Hit" }
      ]
    })");
}

TEST(AnimationControllerTest, ReadsAWholeController) {
    std::string error;
    auto c = AnimationController::Parse(Valid(), "hero.json", error);
    ASSERT_NE(c, nullptr) << error;
    EXPECT_EQ(c->States()[c->DefaultState()].fullName, "Base Layer.Idle");
    const int slash = c->FindState("Base Layer.Slash1");
    // Must stop the test here on failure: a negative result would be used as an index into
    // States() below.
    ASSERT_GE(slash, 0);
    EXPECT_FLOAT_EQ(c->States()[slash].speed, 1.5f);
    const auto& clip = c->ClipOf(slash);
    ASSERT_EQ(clip.events.size(), 2u);
    EXPECT_EQ(clip.events[0].operation, "SlashOneWeaponTrailStart");  // sorted by time
    EXPECT_EQ(clip.events[0].arg, engine::Value(true));
    EXPECT_FLOAT_EQ(c->Parameters()[c->FindParameter("Speed")].defaultFloat, 0.5f);
    ASSERT_EQ(c->Transitions().size(), 3u);
    // The three conditions cover a bare bool, a float comparison and an int comparison. The third
    // transition gives its condition as a plain string instead of an array, which is accepted too.
    EXPECT_EQ(c->Transitions()[0].conditions.size(), 3u);
    EXPECT_TRUE(c->Transitions()[1].hasExitTime);
    // The list holds indexes into Transitions(), not copies: the one from Any State is third in
    // the document, hence 2.
    EXPECT_EQ(c->AnyStateTransitions(), std::vector<int>{2});
}

TEST(AnimationControllerTest, BadDataNamesTheFileAndTheField) {
    struct Case {
        // Changes the good document in place.
        std::function<void(json&)> spoil;
        // The whole message, compared for equality, so rewording an error in the parser means
        // changing it here too.
        std::string expected;
    };
    // The numbers sit just past the rule they test. An event at 0.7 falls outside Slash, which
    // lasts 0.6. A length of 1e6 fits a float but exceeds 600, while 1e308 is a valid double that
    // overflows a float, and so gets the other message. Event indexes in messages are places in
    // the JSON as written: events[1] is the one at 0.1, although it comes first once the clip is
    // loaded and sorted.
    const Case cases[] = {
        {[](json& j) { j = json::array(); }, "hero.json: (top level): must be an object"},
        {[](json& j) { j.erase("clips"); }, "hero.json: clips: missing"},
        {[](json& j) { j["clips"]["Idle"]["length"] = 0; },
         "hero.json: clips.Idle.length: must be more than 0 and at most 600 seconds"},
        // A length no clip has, and one past a float's range.
        {[](json& j) { j["clips"]["Idle"]["length"] = 1e6; },
         "hero.json: clips.Idle.length: must be more than 0 and at most 600 seconds"},
        {[](json& j) { j["clips"]["Idle"]["length"] = 1e308; },
         "hero.json: clips.Idle.length: must be a finite number"},
        {[](json& j) { j["states"]["Slash1"]["speed"] = -1e300; },
         "hero.json: states.Slash1.speed: must be a finite number"},
        {[](json& j) { j["clips"]["Idle"]["length"] = "long"; },
         "hero.json: clips.Idle.length: must be a number"},
        {[](json& j) { j["clips"]["Slash"]["events"][0]["time"] = 0.7; },
         "hero.json: clips.Slash.events[0].time: must lie within the clip (0 to its length)"},
        {[](json& j) { j["clips"]["Slash"]["events"][1]["arg"] = "yes"; },
         "hero.json: clips.Slash.events[1].arg: must be true or false"},
        {[](json& j) { j["clips"]["Slash"]["events"][1].erase("call"); },
         "hero.json: clips.Slash.events[1].call: missing"},
        {[](json& j) { j["parameters"]["Speed"]["type"] = "double"; },
         "hero.json: parameters.Speed.type: unknown type \"double\" (bool, float, int or trigger)"},
        {[](json& j) {
             // The largest signed 64-bit number. JSON holds it as a whole number, so what fails is
             // the range of an int, not wholeness.
             j["parameters"]["Level"] = {{"type", "int"}, {"default", 9223372036854775807LL}};
         },
         "hero.json: parameters.Level.default: must be a whole number that fits an int"},
        {[](json& j) { j["parameters"]["Level"] = 3; },
         "hero.json: parameters.Level: must be bool, float, int or trigger"},
        {[](json& j) { j["states"]["Idle"]["clip"] = "Idel"; },
         "hero.json: states.Idle.clip: unknown clip \"Idel\""},
        {[](json& j) { j["states"]["Slash1"]["speed"] = -1; },
         "hero.json: states.Slash1.speed: must not be negative"},
        {[](json& j) { j["default"] = "Stand"; }, "hero.json: default: unknown state \"Stand\""},
        {[](json& j) { j["transitions"][1]["to"] = "Slah1"; },
         "hero.json: transitions[1].to: unknown state \"Slah1\""},
        {[](json& j) { j["transitions"][0]["from"] = "Walk"; },
         "hero.json: transitions[0].from: unknown state \"Walk\""},
        {[](json& j) { j["transitions"][0]["when"][0] = "Rn"; },
         "hero.json: transitions[0].when[0]: unknown parameter \"Rn\""},
        {[](json& j) { j["transitions"][0]["when"][0] = "Run > 1"; },
         "hero.json: transitions[0].when[0]: \"Run\" is a bool; write \"Run\" or \"!Run\""},
        {[](json& j) { j["transitions"][0]["when"][1] = "Speed"; },
         "hero.json: transitions[0].when[1]: \"Speed\" is a float; compare it with >, <, == or !="},
        {[](json& j) { j["transitions"][0]["when"][1] = "Speed > fast"; },
         "hero.json: transitions[0].when[1]: cannot read \"fast\" as a number"},
        {[](json& j) { j["transitions"][0]["when"][2] = "Level == 2.5"; },
         "hero.json: transitions[0].when[2]: \"Level\" is an int; compare it with a whole number"},
        {[](json& j) { j["transitions"][2]["when"] = "!Hit"; },
         "hero.json: transitions[2].when: \"Hit\" is a trigger; it can only be tested as set"},
        {[](json& j) { j["transitions"][1]["exittime"] = 1; },
         "hero.json: transitions[1].exittime: unknown field"},
        {[](json& j) { j["transitions"][2].erase("when"); },
         "hero.json: transitions[2]: a transition from Any State needs a condition"},
        {[](json& j) { j["transitions"][2]["exitTime"] = 0.5; },
         "hero.json: transitions[2].exitTime: not allowed on a transition from Any State"},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so that one case's damage cannot hide or cause the error of
        // the next.
        json data = Valid();
        c.spoil(data);
        std::string error;
        EXPECT_EQ(AnimationController::Parse(data, "hero.json", error), nullptr) << c.expected;
        EXPECT_EQ(error, c.expected);
    }
}

class ControllerFileTest : public ::testing::Test {
  protected:
    // The process id keeps test processes that run at the same time from deleting each other's
    // files. Tests within one process reuse the name, one after another, since the directory is
    // made and removed around each test.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("anim-test-" + std::to_string(::getpid()));
    ControllerFileTest() { std::filesystem::create_directories(dir); }
    ~ControllerFileTest() override { std::filesystem::remove_all(dir); }

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller hands the path to Load.
        std::ofstream(dir / name) << text;
        return dir / name;
    }
};

TEST_F(ControllerFileTest, UnreadableFilesAreReportedWithTheirPath) {
    std::string error;
    const auto missing = dir / "gone.json";
    EXPECT_EQ(AnimationController::Load(missing, error), nullptr);
    EXPECT_EQ(error, missing.string() + ": cannot open the file");

    const auto broken = Write("broken.json", "{\n  \"clips\": {,\n}");
    EXPECT_EQ(AnimationController::Load(broken, error), nullptr);
    // A search from the end limited to position 0 tests for a prefix. The rest of the text is the
    // JSON library's own wording and is left open.
    EXPECT_EQ(error.rfind(broken.string() + ": not valid JSON: parse error at line 2", 0), 0u)
        << error;

    // A loader tells its caller and logs nothing itself.
    engine::SetLogEcho(false);
    engine::LogCapture log;
    // Well-formed JSON, so the refusal comes from the content checks. The message has the same
    // form as Parse's, with the full path in place of a bare file name.
    const auto bad = Write("bad.json", R"({ "clips": {}, "states": {} })");
    EXPECT_EQ(AnimationController::Load(bad, error), nullptr);
    EXPECT_EQ(error, bad.string() + ": states: needs at least one state");
    EXPECT_TRUE(log.Lines().empty());
    // The checks above are EXPECTs, which carry on after a failure, so the echo is switched back
    // on either way. An ASSERT among them could return before this line.
    engine::SetLogEcho(true);
}

// Ties the shipped data to the names Open and SoundEvent: renaming either in the JSON, adding an
// event to the clip or making it loop fails here.
TEST_F(ControllerFileTest, ShippedDoorControllerLoads) {
    std::string error;
    auto c =
        AnimationController::Load(engine::ContentDirectory() / "data/anim/iron_door.json", error);
    ASSERT_NE(c, nullptr) << error;
    const auto* open = c->FindClip("Open");
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->loop);
    ASSERT_EQ(open->events.size(), 1u);
    EXPECT_EQ(open->events[0].operation, "SoundEvent");
}

}  // namespace
