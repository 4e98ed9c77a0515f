/*
 * Builds the level scene, or a page of error text in its place. BuildGamePlay first loads and
 * checks the tables, navigation mesh and sounds, with each step adding its problems to one shared
 * list. Only if that list is empty does it create the level's objects, passing a single Context
 * through the builders in order. Otherwise BuildErrorScene writes the list into a label, which
 * ContentError can later read back from the scene.
 */
#include "content/scenes/GamePlay.h"

#include <string>
#include <vector>

#include "content/scenes/GamePlayParts.h"
#include "content/scenes/Tables.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/ContentDirectory.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Label.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyAnimationEvent.h"
#include "game/enemies/EnemyBloodPanel.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerPower.h"
#include "game/player/PlayerSkill.h"
#include "game/player/SwordTrail.h"
#include "game/world/KeptMusicVolume.h"

namespace content {
namespace {
// The link between BuildErrorScene and ContentError: the scene is recognised as failed by a root
// of this name, so no ordinary root may use it.
constexpr const char* kContentErrorObject = "Content Error";
}  // namespace

// Returns an empty string when the scene has no error label, so an empty result means no content
// error was recorded.
std::string ContentError(const engine::Scene& scene) {
    const ui::Label* label = nullptr;
    for (const auto& root : scene.Roots())
        if (root->name == kContentErrorObject) label = root->Get<ui::Label>();
    if (!label) return {};
    // The label is the heading and a problem a line; the first problem is the one to name.
    const std::string& text = label->text;
    // For "heading\nbad a\nbad b", first is the break after the heading and second the one after
    // "bad a", so "bad a" is cut out.
    const size_t first = text.find('\n');
    const size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
    std::string line = "the " + scene.Name() + " scene's content did not load";
    // With a single problem second is npos; the count is then huge and substr stops at the end of
    // the text.
    if (first != std::string::npos) line += ": " + text.substr(first + 1, second - first - 1);
    return line;
}

// Keep the heading on one line and each problem after its own break, since ContentError splits the
// text there.
void BuildErrorScene(engine::Scene& scene, const std::vector<std::string>& errors) {
    std::string text = "The " + scene.Name() + " scene's content did not load:";
    for (const std::string& e : errors) {
        engine::LogError(e);
        text += "\n" + e;
    }
    engine::SceneObject& root = scene.CreateObject(kContentErrorObject);
    auto& label = root.Add<ui::Label>();
    label.text = text;
    label.anchor = ui::Anchor::TopLeft;
    // Half of a 1280 by 720 layout, so the label is centred, with margins of 40 at the sides and
    // 20 above and below.
    label.offset = {640.f, -360.f};
    label.size = {1200.f, 680.f};
    label.fontSize = 18;
}

// A failure gives a null clip and one more entry in `errors`; callers here test the list, not the
// clip.
engine::ClipPtr LoadSound(std::string_view name, const std::filesystem::path& dataDir,
                          std::vector<std::string>& errors) {
    std::string error;
    engine::ClipPtr clip = engine::SoundBank::Get(name, dataDir / "music", &error);
    if (!clip) errors.push_back(error);
    return clip;
}

namespace gameplay {

Sounds LoadSounds(const std::filesystem::path& dataDir, std::vector<std::string>& errors) {
    // Carries on after a failed clip, so one run lists all the missing sounds.
    auto get = [&](const char* name) { return LoadSound(name, dataDir, errors); };
    Sounds s;
    s.swish = get("swish");
    s.hit = get("hit");
    s.coin = get("coin");
    s.click = get("click");
    s.footstep = get("footstep");
    s.footstep2 = get("footstep2");
    s.cry = get("cry");
    s.skill = get("skill");
    s.victory = get("victory");
    s.defeat = get("defeat");
    return s;
}

engine::Visual& AddVisual(engine::SceneObject& object, engine::Primitive shape, glm::vec3 size,
                          glm::vec4 color, glm::vec3 offset) {
    auto& v = object.Add<engine::Visual>();
    v.primitive = shape;
    v.size = size;
    v.color = color;
    v.offset = offset;
    return v;
}

}  // namespace gameplay

void BuildGamePlay(engine::Scene& scene) {
    BuildGamePlay(scene, engine::ContentDirectory() / "data");
}

// Returns true with the level built, or false with the error scene in its place. Progress stays at
// 0.6 on failure.
bool BuildGamePlay(engine::Scene& scene, const std::filesystem::path& dataDir) {
    using namespace gameplay;
    std::vector<std::string> errors;
    const GamePlayTables tables = LoadGamePlayTables(dataDir, errors);
    scene.ReportProgress(0.1f);

    // An animation table that is null is skipped. The classes listed are those whose methods its
    // events may be matched against.
    if (tables.heroAnimation)
        CheckAnimationEvents(*tables.heroAnimation, "the hero",
                             {&PlayerControl::Class(), &PlayerHealth::Class(),
                              &PlayerPower::Class(), &PlayerSkill::Class(), &SwordTrail::Class()},
                             errors);
    if (tables.enemyAnimation)
        CheckAnimationEvents(*tables.enemyAnimation, "an enemy",
                             {&EnemyAI::Class(), &EnemyHealth::Class(),
                              &EnemyAnimationEvent::Class(), &EnemyBloodPanel::Class()},
                             errors);

    std::shared_ptr<engine::NavMesh> mesh;
    // The mesh is built only while the tables are clean, and the patrol points are checked only
    // against a mesh that exists.
    if (errors.empty()) {
        std::string error;
        mesh = engine::NavMesh::Build(ArenaGeometry(), ArenaNavSettings(), error);
        if (!mesh)
            errors.push_back("arena navigation mesh: " + error);
        else
            CheckPatrolPoints(tables, *mesh, errors);
    }
    scene.ReportProgress(0.6f);
    // Loaded even after earlier errors, so that missing sounds are reported together with bad
    // tables.
    Sounds sounds = LoadSounds(dataDir, errors);
    const engine::ClipPtr score = LoadSound("music_level", dataDir, errors);
    // The last point of failure: this function has created no object yet, so the error scene holds
    // no half-built level.
    if (!errors.empty()) {
        BuildErrorScene(scene, errors);
        return false;
    }

    // The sounds and the mesh are moved from here; use them through `c` afterwards.
    Context c(scene, tables, std::move(sounds), std::move(mesh));
    // Scene order is creation order.
    c.environment = &scene.CreateObject("Environment");
    c.gameController = &scene.CreateObject("GameController");
    c.allPlayers = &scene.CreateObject("AllPlayers");
    c.levelObjects = &scene.CreateObject("levelObjects");
    c.waypoints = &scene.CreateObject("Waypoints");
    c.mainCamera = &scene.CreateObject("Main Camera");
    c.uiRoot = &scene.CreateObject("UI Root");

    // The builders share `c`, so the roots above must be set before the first call. Wiring comes
    // last, once the other builders have run.
    BuildArena(c);
    AddControllers(c);
    BuildHud(c);
    BuildHudCounters(c, false, 1, 1, 30.f, 40.f);
    BuildPanels(c);
    BuildCharacters(c);
    BuildLevels(c);
    BuildCamera(c);
    // The fight has its own score, looped for as long as the level lasts.
    engine::SceneObject& musicObject = scene.CreateObject("Music");
    auto& music = musicObject.Add<engine::SoundSource>();
    music.clip = score;
    music.loop = true;
    music.playOnStart = true;
    musicObject.Add<KeptMusicVolume>();
    DefineTemplates(c);
    WireControllers(c);
    scene.ReportProgress(1.f);
    return true;
}

}  // namespace content
