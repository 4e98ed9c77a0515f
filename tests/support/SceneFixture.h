#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Store.h"
#include "services/analytics/Analytics.h"

namespace testing_support {

// A headless runtime with one scene built by the test, and what set-up installs for every run
// that needs no file (a settings store and analytics, both in memory). Steps a fixed 1/60 s.
class SceneFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.f / 60.f;

    engine::Runtime runtime;
    engine::LogCapture log;

    SceneFixture() {
        engine::SetLogEcho(false);
        runtime.SetDeterministicLoads(true);
        runtime.InstallService(std::make_unique<engine::Store>(""));
        runtime.InstallService(std::make_unique<analytics::Analytics>(runtime, ""));
    }
    ~SceneFixture() override { engine::SetLogEcho(true); }

    // Builds and starts a scene named `name` from `build`.
    engine::Scene& Load(std::function<void(engine::Scene&)> build,
                        const std::string& name = "Test") {
        if (runtime.SceneIndex(name) < 0) runtime.AddScene(name, std::move(build));
        runtime.LoadSceneNow(name);
        return *runtime.ActiveScene();
    }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) runtime.Step(dt);
    }
    void Seconds(float s, float dt = kFrame) {
        const int n = static_cast<int>(s / dt + 0.5f);
        Frames(n, dt);
    }
};

}  // namespace testing_support
