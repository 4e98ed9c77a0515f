/*
 * Checks the tables behind the GamePlay scene from both sides: spoilt copies must be refused with
 * one exact message, and the real ones must load without errors and make sense together. For the
 * refusals, EditedTables copies the needed files to a temporary directory and changes one, then
 * the scene is built from there and the log and scene roots are inspected. Two readers are also
 * called directly with a number the JSON library cannot hold. The last test loads the real data,
 * checks patrol points against the arena's navigation mesh and follows the growth of the levels.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/scenes/GamePlay.h"
#include "content/scenes/GamePlayParts.h"
#include "content/scenes/PoseTable.h"
#include "content/scenes/TableReader.h"
#include "content/scenes/Tables.h"
#include "engine/core/ContentDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The real tables, which the tests only read or copy from.
const fs::path kData = engine::ContentDirectory() / "data";

// Throws if the file is missing or is not valid JSON, so a broken source table stops the test that
// reads it.
json Read(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// A copy of the real tables with one file changed.
class EditedTables {
  public:
    // The file must be one of those copied below, given relative to the data folder.
    EditedTables(const std::string& file, const std::function<void(json&)>& edit) {
        // Copying a file does not create its folder, so both subfolders have to exist first.
        fs::create_directories(dir_.path() / "anim");
        fs::create_directories(dir_.path() / "music");
        // Only these files are copied. A further table that the GamePlay builder comes to need
        // must be added here, or the cases would report it missing instead of their own error.
        for (const char* f : {"levels.json", "characters.json", "objectives.json", "anim/hero.json",
                              "anim/enemy.json", "anim/hero_poses.json", "anim/enemy_poses.json",
                              "music/music_level.json"})
            fs::copy_file(kData / f, dir_.path() / f);
        json data = Read(dir_.path() / file);
        edit(data);
        // The stream is a temporary and closes here, so the edited table is complete on disk once
        // the constructor returns.
        std::ofstream(dir_.path() / file) << data.dump(1);
    }
    // Refers into this object, so it must not be used after the EditedTables is gone.
    const fs::path& Dir() const { return dir_.path(); }

  private:
    testing_support::TempDir dir_;
};

// One spoilt table and the full log line it must cause. The description serves only as the trace
// shown when a case fails.
struct BadTable {
    const char* what;
    const char* file;
    std::function<void(json&)> edit;
    const char* error;
};

// Each case builds the whole scene from its own copy. Besides the message, it checks that the
// builder reported failure and that nothing but an empty error object is left in the scene.
TEST(GamePlayTables, EachBadTableIsNamedAndNothingIsBuilt) {
    // The count cases work from 20 levels and 20 objectives: one more level asks for 21 entries
    // where there are 20, and one objective fewer leaves 19 where 20 are needed. Both are reported
    // against objectives.json, whichever file was edited.
    const BadTable cases[] = {
        {"a level with no enemy", "levels.json",
         [](json& d) { d["levels"][4]["enemies"] = json::array(); },
         "error: levels.json: levels[4].enemies: no enemy"},
        {"a patrol point outside the arena", "levels.json",
         [](json& d) {
             // Well within the 1000 m limit on points, so this gets past the reading and fails
             // only on the mesh.
             d["levels"][4]["enemies"][2]["patrol"][1] = {60, 5};
         },
         "error: levels.json: levels[4].enemies[2].patrol[1]: off the navigation mesh"},
        {"a patrol point past a float's range", "levels.json",
         [](json& d) {
             // A double holds 1e308 but a float ends near 3.4e38, so the range has to be caught as
             // the point is read. The message is therefore the one about 1000 m, not the one about
             // the mesh.
             d["levels"][4]["enemies"][2]["patrol"][1] = {1e308, 5};
         },
         "error: levels.json: levels[4].enemies[2].patrol[1]: must be a point [x, z] within 1000 "
         "m of the centre"},
        {"a patrol point inside a pillar", "levels.json",
         [](json& d) {
             // Inside the arena's bounds this time: a pillar leaves a hole in the mesh, and a
             // point there is refused just like one outside.
             d["levels"][0]["enemies"][0]["patrol"][0] = {-15, 0};
         },
         "error: levels.json: levels[0].enemies[0].patrol[0]: off the navigation mesh"},
        {"an unknown enemy kind", "levels.json",
         [](json& d) { d["levels"][2]["enemies"][1]["kind"] = "dragon"; },
         "error: levels.json: levels[2].enemies[1].kind: unknown kind \"dragon\""},
        {"a misspelt field", "levels.json", [](json& d) { d["kinds"]["grunt"]["helth"] = 5; },
         "error: levels.json: kinds.grunt.helth: unknown field"},
        {"a kind without its look", "levels.json",
         [](json& d) { d["kinds"]["veteran"].erase("armour"); },
         "error: levels.json: kinds.veteran.armour: missing"},
        {"headgear no body is built with", "levels.json",
         [](json& d) { d["kinds"]["scout"]["head"] = "crown"; },
         "error: levels.json: kinds.scout.head: unknown head \"crown\"; one of hood, band, "
         "strawHat, topknot, helmet, horns, flower, cap, wideHat"},
        {"a level more than objectives", "levels.json",
         [](json& d) { d["levels"].push_back(d["levels"][0]); },
         "error: objectives.json: objectives: 20 entries; one per level needs 21"},
        {"a level without a time", "levels.json", [](json& d) { d["levels"][6].erase("time"); },
         "error: levels.json: levels[6].time: missing"},
        {"a character without a hero", "characters.json",
         [](json& d) { d["characters"][3].erase("hero"); },
         "error: characters.json: characters[3].hero: missing"},
        {"health above the scale", "characters.json",
         [](json& d) { d["characters"][0]["hero"]["health"] = 150; },
         "error: characters.json: characters[0].hero.health: must lie within 1..100"},
        {"a power maximum below the cap", "characters.json",
         [](json& d) { d["characters"][2]["hero"]["power"] = 80; },
         "error: characters.json: characters[2].hero.power: must be 100, the cap; let characters "
         "differ otherwise"},
        {"a skin without a price", "characters.json",
         [](json& d) { d["characters"][2]["skins"][1].erase("price"); },
         "error: characters.json: characters[2].skins[1].price: missing"},
        {"a skin price below 0", "characters.json",
         [](json& d) { d["characters"][5]["skins"][0]["price"] = -1; },
         "error: characters.json: characters[5].skins[0].price: must not be below 0"},
        {"a skin pattern the renderer cannot draw", "characters.json",
         [](json& d) { d["characters"][2]["skins"][0]["pattern"] = "polka"; },
         "error: characters.json: characters[2].skins[0].pattern: unknown pattern \"polka\"; one "
         "of plain, stripes, checks, diamonds, weave, hems, waves"},
        {"a character price below 0", "characters.json",
         [](json& d) { d["characters"][1]["price"] = -300; },
         "error: characters.json: characters[1].price: must not be below 0"},
        {"one ownership key on two skins", "characters.json",
         [](json& d) { d["characters"][4]["skins"][2]["texture"] = "Tora_Ash"; },
         "error: characters.json: characters[4].skins[2].texture: ownership key \"Tora_Ash\" is "
         "already used by characters[1].skins[1].texture"},
        {"a skin named after a game key", "characters.json",
         [](json& d) { d["characters"][3]["skins"][0]["texture"] = "TotalCoin"; },
         "error: characters.json: characters[3].skins[0].texture: ownership key \"TotalCoin\" is "
         "already used by the game"},
        // Every key the game keeps is taken: these would share a stored value with the game.
        {"a skin named after the door-key count", "characters.json",
         [](json& d) { d["characters"][2]["skins"][1]["texture"] = "keyNum"; },
         "error: characters.json: characters[2].skins[1].texture: ownership key \"keyNum\" is "
         "already used by the game"},
        {"a character named after a window setting", "characters.json",
         [](json& d) { d["characters"][6]["name"] = "Vsync"; },
         "error: characters.json: characters[6].name: ownership key \"Vsync\" is already used "
         "by the game"},
        {"a character whose skin choice is a game key", "characters.json",
         [](json& d) {
             // The key for a character's skin choice is its name followed by "Skin", so "Damage"
             // gives "DamageSkin". A skin using that texture name would share its stored value,
             // and the message points to the choice of the same character.
             d["characters"][1]["name"] = "Damage";
             d["characters"][1]["skins"][0]["texture"] = "DamageSkin";
         },
         "error: characters.json: characters[1].skins[0].texture: ownership key \"DamageSkin\" is "
         "already used by the skin choice of characters[1]"},
        {"a skill without cooldown", "characters.json",
         [](json& d) { d["skills"][1]["cooldown"] = 0; },
         "error: characters.json: skills[1].cooldown: must lie within 0.1..600"},
        {"an objective short", "objectives.json", [](json& d) { d["objectives"].erase(7); },
         "error: objectives.json: objectives: 19 entries; one per level needs 20"},
        {"no level at all", "levels.json", [](json& d) { d["levels"] = json::array(); },
         "error: levels.json: levels: no level"},
        {"a transition to an unknown state", "anim/enemy.json",
         [](json& d) { d["transitions"][0]["to"] = "Flying"; },
         "error: anim/enemy.json: transitions[0].to: unknown state \"Flying\""},
        {"a state the game plays, missing", "anim/hero.json",
         [](json& d) {
             d["states"].erase("Victory");
             // Transitions into or out of the state go with it, or they would name an unknown
             // state and add messages of their own. Every transition in the table must have both
             // "from" and "to" for this loop.
             json kept = json::array();
             for (const json& t : d["transitions"])
                 if (t["from"] != "Victory" && t["to"] != "Victory") kept.push_back(t);
             d["transitions"] = kept;
         },
         "error: anim/hero.json: states.Victory: missing, the game plays it"},
        {"a misspelt animation event", "anim/hero.json",
         [](json& d) { d["clips"]["Slash2"]["events"][1]["call"] = "SlashTwoWeaponTrialEnd"; },
         "error: anim/hero.json: clips.Slash2.events[1].call: no operation "
         "\"SlashTwoWeaponTrialEnd\" on the hero"},
        {"a clip without poses", "anim/hero_poses.json",
         [](json& d) { d["clips"].erase("Skill2"); },
         "error: anim/hero_poses.json: clips.Skill2: missing, anim/hero.json plays it"},
        {"poses for a clip that does not exist", "anim/enemy_poses.json",
         [](json& d) { d["clips"]["Atack1"] = d["clips"]["Attack1"]; },
         "error: anim/enemy_poses.json: clips.Atack1: no such clip in anim/enemy.json"},
        {"a pose of an unknown bone", "anim/enemy_poses.json",
         [](json& d) {
             // The value has the shape of a rotation entry, three numbers, so only the bone's name
             // is wrong.
             d["clips"]["Run"]["keys"][1]["tail"] = {10, 0, 0};
         },
         "error: anim/enemy_poses.json: clips.Run[1].tail: no such bone"},
        {"pose keys out of order", "anim/hero_poses.json",
         [](json& d) { d["clips"]["Idle"][2]["t"] = 0.4; },
         "error: anim/hero_poses.json: clips.Idle[2].t: not after the key before"},
        {"bones in another order than the rig's", "anim/hero_poses.json",
         [](json& d) { std::swap(d["bones"][3], d["bones"][6]); },
         "error: anim/hero_poses.json: bones: must be the rig's 16 bones, hips first and weapon "
         "last"},
    };
    engine::SetLogEcho(false);
    for (const BadTable& c : cases) {
        SCOPED_TRACE(c.what);
        // Must outlive the load below, as the scene callback reads its directory through a
        // reference.
        const EditedTables tables(c.file, c.edit);
        // In place before the scene is loaded, so that it catches what the builder logs.
        engine::LogCapture log;
        engine::Runtime runtime;
        // True to begin with, so a builder that was never called fails the check below instead of
        // passing as a refusal.
        bool built = true;
        runtime.AddScene(
            "GamePlay", [&](engine::Scene& s) { built = content::BuildGamePlay(s, tables.Dir()); });
        // Loading works even when the tables are refused; the scene then holds the error object
        // instead of the game.
        ASSERT_TRUE(runtime.LoadSceneNow("GamePlay"));
        EXPECT_FALSE(built);
        // The log must hold this line and no other, so a follow-on error would fail the case as
        // well.
        EXPECT_THAT(log.Lines(), ElementsAre(c.error));
        const auto& roots = runtime.ActiveScene()->Roots();
        ASSERT_EQ(roots.size(), 1u);
        EXPECT_EQ(roots[0]->name, "Content Error");
        // No part of the game may hang below the error object either.
        EXPECT_EQ(roots[0]->ChildCount(), 0);
    }
    engine::SetLogEcho(true);
}

// The JSON library throws for a number past a double's range; that is a bad file, not a crash.
TEST(GamePlayTables, ANumberTooBigForADoubleIsReportedNotThrown) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "anim");
    // A double ends near 1.8e308, so 1e400 makes the parser throw although the text is well-formed
    // JSON. Both files get the same content, one for each reader.
    for (const char* file : {"poses.json", "controller.json"})
        std::ofstream(dir.path() / "anim" / file) << R"({"bones": [1e400]})";
    // Shared by both readers, which add to it, so the messages stand in the order of the calls.
    std::vector<std::string> errors;
    EXPECT_EQ(content::ReadPoses(dir.path(), "poses.json", nullptr, errors), nullptr);
    EXPECT_EQ(content::tables::ReadController(dir.path(), "controller.json", {}, errors), nullptr);
    ASSERT_EQ(errors.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // The rest is the library's own wording and is left open.
    EXPECT_EQ(errors[0].rfind("anim/poses.json: not valid JSON: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("anim/controller.json: not valid JSON: ", 0), 0u) << errors[1];
}

// Guards edits to the shipped data: a change to the levels that breaks their growth fails here
// even if every table is valid by itself.
TEST(GamePlayTables, TheRealTablesHoldTogether) {
    std::vector<std::string> errors;
    // Stops at once on an error, since the checks below would otherwise run on tables that are not
    // complete.
    const content::GamePlayTables t = content::LoadGamePlayTables(kData, errors);
    ASSERT_THAT(errors, IsEmpty());
    // Objectives and levels are matched one to one, the same rule that the count cases above
    // break.
    ASSERT_EQ(t.objectives.size(), t.levels.size());
    EXPECT_EQ(t.heroes.size(), 7u);

    // Every patrol point lies on the mesh the enemies walk.
    std::string error;
    // Built from the arena's own geometry and settings, with no scene loaded. A null mesh means
    // the build failed, and the text says why.
    auto mesh = engine::NavMesh::Build(content::gameplay::ArenaGeometry(),
                                       content::gameplay::ArenaNavSettings(), error);
    ASSERT_NE(mesh, nullptr) << error;
    // Adds to the same list, which was empty until now, so whatever it holds afterwards is about
    // patrol points.
    content::CheckPatrolPoints(t, *mesh, errors);
    EXPECT_THAT(errors, IsEmpty());

    // The levels grow: never fewer enemies, never less health to cut through, than the one
    // before; from a pair of weak ones to a dozen strong ones.
    float previousHealth = 0.f;
    // Starting from zero lets the first level through as long as its enemies have some health.
    size_t previousCount = 0;
    for (size_t i = 0; i < t.levels.size(); ++i) {
        float health = 0.f;
        // The level's total is the health of each enemy's kind added up, so two enemies of 60 make
        // 120.
        for (const auto& e : t.levels[i].enemies) health += t.kinds[e.kind].health;
        // The number of enemies may stay the same from one level to the next, but the total health
        // must rise each time. Two levels with equal totals fail, so a level that adds no enemy
        // needs stronger kinds.
        EXPECT_GE(t.levels[i].enemies.size(), previousCount) << "level " << i + 1;
        EXPECT_GT(health, previousHealth) << "level " << i + 1;
        previousHealth = health;
        previousCount = t.levels[i].enemies.size();
    }
    // The first level is fixed at exactly two enemies, while the last may grow beyond twelve.
    EXPECT_EQ(t.levels.front().enemies.size(), 2u);
    EXPECT_GE(t.levels.back().enemies.size(), 12u);
}

}  // namespace
