/*
 * Measures how far planted feet drift over the ground while characters move. Walkers() turns the
 * content tables into cases: one for each hero, a chase and a patrol for each enemy kind, and one
 * for the boss. Measure() builds a case in a scene, lets its gait settle, records both feet frame
 * by frame and cuts the two tracks into stances. The test then asks that the body got ahead, that
 * there were enough stances to judge by, and that the worst slide stays below kMaxSlide.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "content/scenes/CharacterBody.h"
#include "content/scenes/CharacterLook.h"
#include "content/scenes/SecondPathParts.h"
#include "content/scenes/SecondPathTables.h"
#include "content/scenes/Tables.h"
#include "engine/anim/Animator.h"
#include "engine/core/ContentDirectory.h"
#include "engine/render/RenderWorld.h"
#include "tests/support/SceneFixture.h"

// Every character walks and runs on the real clips and poses at the speed the game moves it:
// while a foot is planted it must stay where it landed.

namespace {

using engine::SceneObject;

constexpr float kPlantedBand = 0.02f;  // metres above the foot's lowest point
constexpr float kMaxSlide = 0.04f;     // metres a planted foot may travel

// One case: how to build the body, how to set its gait going, and the animator state it must have
// reached once the gait has settled.
struct Walker {
    std::string name;
    std::shared_ptr<const engine::AnimationController> controller;
    std::function<void(SceneObject& root)> build;
    std::function<void(engine::Animator&)> go;  // sets the parameters of the gait
    const char* state;
    float agentSpeed = 0.f;  // metres a second a navigation agent adds; 0: root motion alone
};

// One unbroken spell of a foot on the ground; the landing frame counts in `frames`.
struct Stance {
    float slide = 0.f;  // the farthest the foot got from where it landed, along the ground
    int frames = 0;
};

class FootSlide : public testing_support::SceneFixture {
  protected:
    // The planted spells of each foot over `seconds` of the gait, after it has settled.
    std::vector<Stance> Measure(const Walker& w, float seconds, float& travelled) {
        SceneObject* root = nullptr;
        Load(
            [&](engine::Scene& s) {
                root = &s.CreateObject(w.name);
                root->Add<engine::Animator>().controller = w.controller;
                w.build(*root);
            },
            w.name);
        // The feet are read from the posed skeleton below, so posing is switched on before the
        // first step.
        runtime.GetService<engine::RenderWorld>().SetPosing(true);
        auto& animator = *root->Get<engine::Animator>();
        w.go(animator);
        // The gait's parameters are set anew before each frame. The agent's share is added by
        // hand: a second's worth of steps moves the root agentSpeed metres forward, and with 0
        // only the animation carries it.
        auto step = [&] {
            w.go(animator);
            root->SetPosition(root->Position() + root->Forward() * (w.agentSpeed * kFrame));
            Frames(1);
        };
        for (int i = 0; i < 30; ++i) step();  // past the blend into the gait
        EXPECT_TRUE(animator.IsInState(w.state)) << animator.CurrentStateName();

        const engine::Rig* body = root->Get<engine::Rig>();
        // Find gives a negative index for a bone the body lacks. Returning here leaves `travelled`
        // at the caller's value.
        if (!body || !body->body || body->body->Find("footL") < 0 ||
            body->body->Find("footR") < 0) {
            ADD_FAILURE() << "no feet on the body";
            return {};
        }
        const char* feet[] = {"footL", "footR"};
        const int frames = int(seconds / kFrame);
        std::vector<std::vector<glm::vec3>> track(2);
        // Taken after the settling steps, so the distance covers the measured frames alone.
        const glm::vec3 start = root->Position();
        for (int i = 0; i < frames; ++i) {
            step();
            for (size_t f = 0; f < 2; ++f) track[f].push_back(body->BoneWorldPosition(feet[f]));
        }
        travelled = glm::distance(root->Position(), start);

        std::vector<Stance> stances;
        for (const auto& path : track) {
            // The lowest point is found for each foot over the whole run, so no ground height is
            // needed: with a lowest point of 0.05, heights up to 0.07 count as planted.
            float lowest = path[0].y;
            for (const glm::vec3& p : path) lowest = std::min(lowest, p.y);
            auto planted = [&](size_t i) { return path[i].y <= lowest + kPlantedBand; };
            // Only whole stances: one cut off by the start or end of the run proves little.
            size_t i = 0;
            while (i < path.size() && planted(i)) ++i;
            // For planted flags 1 1 0 1 1 1 0 1 the first two frames were skipped above, frames 3
            // to 5 make one stance of 3 frames, and the last frame is dropped because no lift
            // follows it.
            while (i < path.size()) {
                if (!planted(i)) {
                    ++i;
                    continue;
                }
                const size_t from = i;
                Stance s;
                while (i < path.size() && planted(i)) {
                    // Only x and z count, as height may vary within the band. The farthest point
                    // is kept, not the last: offsets of 0, 0.03 and 0.01 give 0.03, so a foot that
                    // slips and comes back is still caught.
                    const glm::vec2 d(path[i].x - path[from].x, path[i].z - path[from].z);
                    s.slide = std::max(s.slide, glm::length(d));
                    ++s.frames;
                    ++i;
                }
                if (i < path.size()) stances.push_back(s);
            }
        }
        return stances;
    }
};

std::vector<Walker> Walkers() {
    const auto data = engine::ContentDirectory() / "data";
    std::vector<std::string> errors;
    // Static because the walkers' functions refer into these tables after this function has
    // returned; a local copy would leave them dangling.
    static const content::GamePlayTables tables = content::LoadGamePlayTables(data, errors);
    static const content::BossTables boss = content::LoadBossTables(data, errors);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    std::vector<Walker> walkers;
    for (size_t i = 0; i < tables.heroes.size(); ++i) {
        const content::HeroEntry& h = tables.heroes[i];
        // `h` lives in the static table and can be held by reference; `i` is the loop's own
        // variable and has to be copied.
        walkers.push_back({"hero " + h.name + " running", tables.heroAnimation,
                           [&h, i](SceneObject& root) {
                               content::BuildCharacterLook(root, h, int(i), nullptr,
                                                           tables.heroPoses);
                           },
                           [](engine::Animator& a) { a.SetBool("Run", true); }, "Run"});
    }
    for (const content::EnemyKind& kind : tables.kinds) {
        auto build = [&kind](SceneObject& root) {
            root.localScale = glm::vec3(kind.scale);
            content::BuildBody(root, content::BodyStyle{}, tables.enemyPoses);
        };
        // A chase has no agent speed: the kind's chase speed goes to the animator as "Speed", and
        // the root must advance by the animation's own motion.
        walkers.push_back({kind.name + " chasing", tables.enemyAnimation, build,
                           [&kind](engine::Animator& a) {
                               a.SetBool("Run", true);
                               a.SetFloat("Speed", kind.chaseSpeed);
                           },
                           "Run"});
        // On patrol "Speed" is fixed at 1, and the kind's walk speed is given as the agent's,
        // which step() adds to the root.
        walkers.push_back({kind.name + " patrolling", tables.enemyAnimation, build,
                           [](engine::Animator& a) {
                               a.SetBool("Run", false);
                               a.SetFloat("Speed", 1.f);
                           },
                           "Walk", kind.walkSpeed});
    }
    walkers.push_back({"boss walking", boss.animation,
                       [](SceneObject& root) {
                           content::BodyStyle look;
                           look.height = content::secondpath::kBossHeight;
                           content::BuildBody(root, look, boss.poses);
                       },
                       [](engine::Animator& a) { a.SetBool("Walk", true); }, "Walk"});
    return walkers;
}

TEST_F(FootSlide, APlantedFootStaysWhereItLandsInEveryGait) {
    for (const Walker& w : Walkers()) {
        SCOPED_TRACE(w.name);
        float travelled = 0.f;
        const float seconds = 3.f;
        const std::vector<Stance> stances = Measure(w, seconds, travelled);
        // At least 1.5 metres in the 3 seconds; a body standing still would have no slide to find.
        EXPECT_GT(travelled, 0.5f * seconds) << "the gait must carry the body along";
        // Too few stances end the whole test here, so the walkers after this one are not measured.
        ASSERT_GE(stances.size(), 4u) << "two planted spells of each foot at least";
        float worst = 0.f;
        for (const Stance& s : stances) {
            EXPECT_GE(s.frames, 3) << "a planted spell is more than a touch";
            worst = std::max(worst, s.slide);
        }
        // The limit applies to the single worst stance of either foot, so one bad step is not
        // averaged away by good ones.
        EXPECT_LT(worst, kMaxSlide);
    }
}

}  // namespace
