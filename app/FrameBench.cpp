/*
 * Measures what drawing a staged fight costs and prints the figures. StartFight loads a scene,
 * waits for its enemies and hands back a Fight whose callback refills health; RunFrameBench then
 * calls that callback before each measured step, so the load stays alike from frame to frame. Two
 * loops follow: the first times whole frames, each beside a reference fill, and the second times
 * the passes with a timer attached. The samples are gathered in vectors and reduced to medians,
 * means and percentiles only after both loops are done.
 */
#include "app/FrameBench.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <numeric>
#include <vector>

#include "app/render/FillReference.h"
#include "app/render/PassTimer.h"
#include "app/render/Renderer.h"
#include "app/window/GlSurface.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/RenderWorld.h"
#include "engine/store/Store.h"
#include "game/enemies/BossHealth.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerHealth.h"
#include "game/state/StoreKeys.h"
#include "game/state/Tags.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;
// The game advances by this step whatever a frame really took, so 900 steps are 15 s of play on a
// machine of any speed.
constexpr float kFrame = 1.f / 60.f;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Peak resident set of this process, in MiB (0 where /proc cannot tell).
double PeakResidentMiB() {
    // Read word by word: a key that is not the wanted one has the rest of its line thrown away, so
    // the next word read is again a key. The figure is in KiB: 524288 gives 512.
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kib = 0;
            status >> kib;
            return kib / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// CPU time this thread has used, in ms: unlike the wall clock, other programs on a shared
// machine barely move it.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Nearest rank on a sorted copy, so the caller's samples keep their order. With 600 samples, p
// 0.99 gives 0.99 * 599 + 0.5 = 593.51, so index 593; p 0.5 gives index 300. No samples give 0.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

void Steps(engine::Runtime& runtime, int n) {
    for (int i = 0; i < n; ++i) runtime.Step(kFrame);
}

void PlaceHero(engine::SceneObject& hero, glm::vec3 at) {
    if (auto* agent = hero.Get<engine::NavAgent>()) agent->Warp(at);
    hero.SetPosition(at);
}

// The fight being filmed: its hero, and a way to keep everyone in it alive.
struct Fight {
    engine::SceneObject* hero = nullptr;
    // Empty until GatherRoundHero fills it; calling it before then would throw.
    std::function<void()> topUp;
};

// The enemies tagged so, pulled to 3.5 m round the hero; everyone's health refilled each frame.
Fight GatherRoundHero(engine::Runtime& runtime, engine::SceneObject& hero) {
    // The returned callback keeps raw component pointers, so it is good only while this scene's
    // objects live. The enemies are listed once: one that spawns later is neither pulled in nor
    // refilled.
    const glm::vec3 centre = hero.Position();
    std::vector<EnemyHealth*> enemies;
    for (engine::SceneObject* enemy : runtime.FindAllByTag(Tags::enemy)) {
        if (auto* agent = enemy->Get<engine::NavAgent>()) {
            const glm::vec3 away = enemy->Position() - centre;
            // The direction is kept and the distance replaced: an enemy 7 m away along z ends 3.5
            // m away along z. Within 1 mm of the hero there is no usable direction and the
            // division could be by zero, so +x stands in.
            const float d = glm::length(away);
            agent->Warp(centre + (d > 1e-3f ? away / d : glm::vec3(1, 0, 0)) * 3.5f);
        }
        if (auto* h = enemy->Get<EnemyHealth>()) enemies.push_back(h);
    }
    auto* heroHealth = hero.Get<PlayerHealth>();
    BossHealth* boss = nullptr;
    if (engine::SceneObject* b = runtime.FindByTag(Tags::boss)) boss = b->Get<BossHealth>();
    return {&hero, [heroHealth, enemies, boss] {
                if (heroHealth) heroHealth->realHealth = heroHealth->playerHealth;
                for (EnemyHealth* e : enemies) e->realHealth = e->enemyHealth;
                if (boss) boss->bossRealHealth = boss->bossHealth;
            }};
}

// Sets the fight up; false with the reason in `error`.
bool StartFight(engine::Runtime& runtime, const FrameBenchOptions& options, Fight& fight,
                std::string& error) {
    engine::SceneObject* hero = nullptr;
    if (options.scene.empty()) {
        // The level number reaches the scene through the store, so it is set before the load.
        engine::Store::Of(runtime).SetInt(StoreKeys::LevelNo, options.level);
        runtime.LoadSceneNow("GamePlay");
        runtime.Step(kFrame);
        // The objective panel waits for its start control; return presses it.
        auto& input = runtime.GetService<engine::Input>();
        // Down for one step and up for the next, so the press and the release each fall in a step
        // of their own.
        input.SetKey("return", true);
        runtime.Step(kFrame);
        input.SetKey("return", false);
        runtime.Step(kFrame);
        hero = runtime.FindByTag(Tags::player);
    } else if (options.scene == "Scene1" || options.scene == "Scene2") {
        // Both names load the world, since the boss's arena is reached from it by way of the
        // passage.
        if (!runtime.LoadSceneNow("Scene1")) {
            error = "the world does not load";
            return false;
        }
        Steps(runtime, 6);
        hero = runtime.FindByTag(Tags::player);
        if (!hero) {
            error = "the world has no hero to film";
            return false;
        }
        if (options.scene == "Scene1") {
            // In a spawn zone, until its enemies stand.
            PlaceHero(*hero, {13.5f, 0.f, 23.8f});
            int frames = 0;
            // The count reaches 900 only if the tag is still missing at the last look, so the test
            // after the loop tells a timeout from a find.
            while (runtime.FindAllByTag(Tags::enemy).empty() && ++frames < 900)
                runtime.Step(kFrame);
            if (frames >= 900) {
                error = "no enemies spawned round the hero in 15 s";
                return false;
            }
            Steps(runtime, 60);
        } else {
            // Through the passage, then close enough to wake the boss, until his ring burns.
            PlaceHero(*hero, {0.f, 0.f, 50.f});
            Steps(runtime, 6);
            // Looked up again, because the passage can swap the scene and leave the earlier
            // pointer behind.
            hero = runtime.FindByTag(Tags::player);
            if (!hero || !runtime.FindByTag(Tags::boss)) {
                error = "the passage does not lead to the boss";
                return false;
            }
            PlaceHero(*hero, {0.f, 0.f, 4.f});
            int frames = 0;
            while (!runtime.Find("BossRing") && ++frames < 900) runtime.Step(kFrame);
            if (frames >= 900) {
                error = "the boss threw no ring in 15 s";
                return false;
            }
        }
    } else {
        error = "--bench-frames films a level, Scene1 or Scene2, not '" + options.scene + "'";
        return false;
    }
    if (!hero) {
        error = "the scene has no hero to film";
        return false;
    }
    // Done last, once the enemies stand, since only those present now are gathered.
    fight = GatherRoundHero(runtime, *hero);
    if (auto* animator = hero->Get<engine::Animator>()) animator->SetBool("Attack", true);
    return true;
}

}  // namespace

// The surface comes first because the renderer and the reference need its GL context, and as the
// first local it is also destroyed last, after they have gone. Each failure returns 1 before any
// result is printed to `out`.
int RunFrameBench(engine::Runtime& runtime, const FrameBenchOptions& options, std::ostream& out) {
    GlSurface surface;
    std::string error;
    if (!surface.Open({options.width, options.height}, error)) {
        std::cerr << "ronin: " << error << "\n";
        return 1;
    }
    Renderer renderer;
    FillReference reference;
    if (!renderer.Init(error) || !reference.Init(error)) {
        std::cerr << "ronin: " << error << "\n";
        return 1;
    }
    renderer.SetQuality(options.quality);
    // The first start's yardstick, before any frame: a fill timed beside each frame costs
    // more after a heavy one, so the choice of quality is made against this one.
    const double fillAlone = reference.TimeAlone({options.width, options.height});
    runtime.GetService<engine::RenderWorld>().SetPosing(true);
    Fight fight;
    if (!StartFight(runtime, options, fight, error)) {
        std::cerr << "ronin: " << error << "\n";
        return 1;
    }
    Steps(runtime, 30);

    const glm::ivec2 size = surface.Size();
    std::vector<double> frameMs, fillMs, drawMs, drawCpuMs, frameCpuMs, fillCpuMs;
    int drawCalls = 0;
    long triangles = 0;
    // For the pass run only; the main loop spells out the same three steps so that it can read
    // clocks between them.
    auto frame = [&] {
        fight.topUp();
        runtime.Step(kFrame);
        renderer.Draw(runtime, size);
    };
    for (int i = 0; i < options.frames; ++i) {
        const auto start = Clock::now();
        const double processStart = ProcessCpuMs();
        fight.topUp();
        runtime.Step(kFrame);
        const auto drawStart = Clock::now();
        const double cpuStart = ThreadCpuMs();
        renderer.Draw(runtime, size);
        drawCpuMs.push_back(ThreadCpuMs() - cpuStart);
        const auto drawEnd = Clock::now();
        // Blocks until the GL work is done; without it the clock could stop while drawing is still
        // queued.
        glFinish();
        frameMs.push_back(Ms(Clock::now() - start));
        frameCpuMs.push_back(ProcessCpuMs() - processStart);
        drawMs.push_back(Ms(drawEnd - drawStart));
        drawCalls = renderer.DrawCalls();
        triangles = renderer.Triangles();
        // Taken after the frame's times are stored, so saving is not counted in them, and before
        // the reference fill paints over the picture.
        if (i + 1 == options.frames && !options.screenshot.empty() &&
            !SaveScreenshot(options.screenshot, size, error)) {
            std::cerr << "ronin: " << error << "\n";
            return 1;
        }
        // Timed beside each frame, so a machine whose speed drifts moves both alike.
        const auto fillStart = Clock::now();
        const double fillCpuStart = ProcessCpuMs();
        reference.Draw(size);
        glFinish();
        fillMs.push_back(Ms(Clock::now() - fillStart));
        fillCpuMs.push_back(ProcessCpuMs() - fillCpuStart);
        // Outside both timed spans, so a wait for the display would not count as frame or fill.
        surface.Present();
    }
    // Then the passes, each finished on its own.
    PassTimer timer;
    // Attached only now, as a finish after each pass would slow the frames measured above.
    renderer.SetPassTimer(&timer);
    std::vector<std::vector<double>> passMs(kPassCount), passCpuMs(kPassCount);
    for (int i = 0; i < std::min(options.frames, 120); ++i) {
        frame();
        for (size_t p = 0; p < size_t(kPassCount); ++p) {
            passMs[p].push_back(timer.Ms()[p]);
            passCpuMs[p].push_back(timer.CpuMs()[p]);
        }
        surface.Present();
    }
    // The timer is a local, so the renderer must not be left holding a pointer to it.
    renderer.SetPassTimer(nullptr);

    // With no frames the sum is 0 and the divisor 1, giving 0 instead of a division by zero.
    const double mean = std::accumulate(frameMs.begin(), frameMs.end(), 0.0) /
                        double(std::max<size_t>(frameMs.size(), 1));
    const double drawMean = std::accumulate(drawMs.begin(), drawMs.end(), 0.0) /
                            double(std::max<size_t>(drawMs.size(), 1));
    const double fill = Percentile(fillMs, 0.5);
    const double median = Percentile(frameMs, 0.5);
    const char* renderer_name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string what =
        options.scene.empty() ? "level " + std::to_string(options.level) : options.scene;
    // A median frame of 12 ms beside a median fill of 1.5 ms reads as 8.0 fills. Fixed and
    // setprecision stay in force on the stream, so each part sets its own, and defaultfloat with 6
    // restores the usual form.
    out << "frames " << options.frames << " of " << what << " at " << size.x << "x" << size.y
        << ", quality " << NameOf(options.quality) << ", on "
        << (renderer_name ? renderer_name : "?") << "\n"
        << "frame ms: mean " << mean << " median " << median << " p99 " << Percentile(frameMs, 0.99)
        << " (" << (mean > 0 ? 1000.0 / mean : 0) << " fps)\n"
        << std::fixed << std::setprecision(1) << "frame cost: " << (fill > 0 ? median / fill : 0)
        << " full-screen fills (one fill: median " << std::setprecision(3) << fill << " ms); "
        << std::setprecision(1) << (fillAlone > 0 ? median / fillAlone : 0)
        << " of one timed alone, as the first start times it (" << std::setprecision(3) << fillAlone
        << " ms)\n"
        << std::defaultfloat << std::setprecision(6)
        << "frame process cpu ms (all threads, the rasteriser's too; less moved by a shared "
           "machine's load where one core draws): median "
        << Percentile(frameCpuMs, 0.5) << " p99 " << Percentile(frameCpuMs, 0.99) << ", one fill "
        << Percentile(fillCpuMs, 0.5) << "\n"
        << "renderer cpu ms (draw, before the GL finish): mean " << drawMean << " median "
        << Percentile(drawMs, 0.5) << " p99 " << Percentile(drawMs, 0.99)
        << "; its thread's cpu time median " << Percentile(drawCpuMs, 0.5) << "\n"
        << "pass ms, each finished on its own (median of " << passMs[0].size() << " frames):";
    // Each pass has its own median, so the passes need not add up to the frame's median.
    for (int p = 0; p < kPassCount; ++p) {
        const double ms = Percentile(passMs[size_t(p)], 0.5);
        out << " " << PassName(Pass(p)) << " " << std::fixed << std::setprecision(2) << ms << " ("
            << std::setprecision(1) << (fill > 0 ? ms / fill : 0) << " fills)";
    }
    out << "\npass process cpu ms:";
    for (int p = 0; p < kPassCount; ++p)
        out << " " << PassName(Pass(p)) << " " << std::setprecision(2)
            << Percentile(passCpuMs[size_t(p)], 0.5);
    out << std::defaultfloat << std::setprecision(6) << "\n"
        << "draw calls " << drawCalls << ", world triangles " << triangles << "\n"
        << "peak resident MiB " << PeakResidentMiB() << "\n";
    return 0;
}

}  // namespace app
