#pragma once
// The game on a throwaway save, drawn by the window's renderer at high quality into an
// offscreen GL surface: what every screen test starts from.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/Options.h"
#include "app/render/Renderer.h"
#include "app/window/GlSurface.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "tests/support/TempDir.h"

struct OffscreenGame {
    testing_support::TempDir data;
    engine::Runtime runtime;
    app::GlSurface surface;
    app::Renderer renderer;

    // A `size` surface and a headless runtime with every scene, posing its rigs as a window
    // would; false with the reason in `error`.
    bool Open(glm::ivec2 size, std::string& error) {
        engine::SetLogEcho(false);
        if (!surface.Open(size, error) || !renderer.Init(error)) return false;
        renderer.SetQuality(app::Quality::High);  // the pictures under docs are the full one
        renderer.SetTransitions(false);           // each picture shows its screen, not a fade
        app::Options options;
        options.headless = true;
        options.dataDir = data.path().string();
        if (!app::Boot(runtime, options, error)) return false;
        runtime.GetService<engine::RenderWorld>().SetPosing(true);
        return true;
    }

    // Draws the game, keeps the picture as `name`.png in the build's screens folder (for a
    // person to look at) and returns its pixels, top row first.
    std::vector<uint8_t> DrawPicture(const std::string& name) {
        renderer.Draw(runtime, surface.Size());
        std::vector<uint8_t> rgba = app::ReadPixels(surface.Size());
        std::filesystem::create_directories(RONIN_SCREENS_DIR);
        std::string error;
        EXPECT_TRUE(app::SavePng(std::string(RONIN_SCREENS_DIR) + "/" + name + ".png",
                                 surface.Size(), rgba, error))
            << error;
        return rgba;
    }

    // Where a world point lands in the picture the main camera draws (pixels, top-left
    // origin).
    glm::vec2 OnScreen(glm::vec3 world) const {
        const glm::vec2 size(surface.Size());
        const engine::Camera* camera = engine::Camera::Main(runtime);
        const glm::vec4 c = camera->ProjectionMatrix(size.x / size.y) * camera->ViewMatrix() *
                            glm::vec4(world, 1.f);
        const glm::vec2 ndc = glm::vec2(c) / c.w;
        return {(ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y};
    }
};
