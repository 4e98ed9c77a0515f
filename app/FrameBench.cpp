#include "app/FrameBench.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <numeric>
#include <vector>

#include "app/render/Renderer.h"
#include "app/window/GlSurface.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/RenderWorld.h"
#include "engine/store/Store.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerHealth.h"
#include "game/state/StoreKeys.h"
#include "game/state/Tags.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Peak resident set of this process, in MiB (0 where /proc cannot tell).
double PeakResidentMiB() {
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

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

}  // namespace

int RunFrameBench(engine::Runtime& runtime, const FrameBenchOptions& options, std::ostream& out) {
    GlSurface surface;
    std::string error;
    if (!surface.Open({options.width, options.height}, error)) {
        std::cerr << "ronin: " << error << "\n";
        return 1;
    }
    Renderer renderer;
    if (!renderer.Init(error)) {
        std::cerr << "ronin: " << error << "\n";
        return 1;
    }
    runtime.GetService<engine::RenderWorld>().SetPosing(true);
    engine::Store::Of(runtime).SetInt(StoreKeys::LevelNo, options.level);
    runtime.LoadSceneNow("GamePlay");
    constexpr float kFrame = 1.f / 60.f;
    runtime.Step(kFrame);
    // The objective panel waits for its start control; return presses it.
    auto& input = runtime.GetService<engine::Input>();
    input.SetKey("return", true);
    runtime.Step(kFrame);
    input.SetKey("return", false);
    runtime.Step(kFrame);

    engine::SceneObject* hero = runtime.FindByTag(Tags::player);
    if (!hero) {
        std::cerr << "ronin: the level has no hero to film\n";
        return 1;
    }
    const glm::vec3 centre = hero->Position();
    std::vector<EnemyHealth*> enemies;
    for (engine::SceneObject* enemy : runtime.FindAllByTag(Tags::enemy)) {
        if (auto* agent = enemy->Get<engine::NavAgent>()) {
            const glm::vec3 away = enemy->Position() - centre;
            const float d = glm::length(away);
            agent->Warp(centre + (d > 1e-3f ? away / d : glm::vec3(1, 0, 0)) * 3.5f);
        }
        if (auto* h = enemy->Get<EnemyHealth>()) enemies.push_back(h);
    }
    auto* heroHealth = hero->Get<PlayerHealth>();
    if (auto* animator = hero->Get<engine::Animator>()) animator->SetBool("Attack", true);
    for (int i = 0; i < 30; ++i) runtime.Step(kFrame);

    const glm::ivec2 size = surface.Size();
    std::vector<double> frameMs, drawMs, drawCpuMs;
    frameMs.reserve(size_t(options.frames));
    drawMs.reserve(size_t(options.frames));
    int drawCalls = 0;
    long triangles = 0;
    for (int i = 0; i < options.frames; ++i) {
        const auto start = Clock::now();
        if (heroHealth) heroHealth->realHealth = heroHealth->playerHealth;
        for (EnemyHealth* e : enemies) e->realHealth = e->enemyHealth;
        runtime.Step(kFrame);
        const auto drawStart = Clock::now();
        const double cpuStart = ThreadCpuMs();
        renderer.Draw(runtime, size);
        drawCpuMs.push_back(ThreadCpuMs() - cpuStart);
        const auto drawEnd = Clock::now();
        glFinish();
        frameMs.push_back(Ms(Clock::now() - start));
        drawMs.push_back(Ms(drawEnd - drawStart));
        drawCalls = renderer.DrawCalls();
        triangles = renderer.Triangles();
        if (i + 1 == options.frames && !options.screenshot.empty() &&
            !SaveScreenshot(options.screenshot, size, error)) {
            std::cerr << "ronin: " << error << "\n";
            return 1;
        }
        surface.Present();
    }
    const double mean = std::accumulate(frameMs.begin(), frameMs.end(), 0.0) /
                        double(std::max<size_t>(frameMs.size(), 1));
    const double drawMean = std::accumulate(drawMs.begin(), drawMs.end(), 0.0) /
                            double(std::max<size_t>(drawMs.size(), 1));
    const char* renderer_name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    out << "frames " << options.frames << " of level " << options.level << " at " << size.x << "x"
        << size.y << " on " << (renderer_name ? renderer_name : "?") << "\n"
        << "frame ms: mean " << mean << " median " << Percentile(frameMs, 0.5) << " p99 "
        << Percentile(frameMs, 0.99) << " (" << (mean > 0 ? 1000.0 / mean : 0) << " fps)\n"
        << "renderer cpu ms (draw, before the GL finish): mean " << drawMean << " median "
        << Percentile(drawMs, 0.5) << " p99 " << Percentile(drawMs, 0.99)
        << "; its thread's cpu time median " << Percentile(drawCpuMs, 0.5) << "\n"
        << "draw calls " << drawCalls << ", world triangles " << triangles << "\n"
        << "peak resident MiB " << PeakResidentMiB() << "\n";
    return 0;
}

}  // namespace app
