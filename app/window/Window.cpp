#include "app/window/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/render/FillReference.h"
#include "app/render/FontAtlas.h"
#include "app/render/Renderer.h"
#include "app/render/UiViewport.h"
#include "app/replay/Recorder.h"
#include "app/window/FixedStep.h"
#include "app/window/KeyNames.h"
#include "app/window/QualitySetting.h"
#include "app/window/WindowSettings.h"
#include "engine/audio/Mixer.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/FrameTiming.h"
#include "engine/render/RenderWorld.h"
#include "engine/sdlaudio/SdlBackend.h"
#include "engine/store/Store.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiScreen.h"
#include "game/state/StoreKeys.h"

namespace app {

namespace {

constexpr float kStickDeadZone = 0.2f;

int Fail(const std::string& what) {
    std::cerr << "ronin: " << what << "\n";
    return 1;
}

// Raw controller axis to −1..1 with a radial dead zone, y up.
glm::vec2 StickValue(SDL_GameController* pad) {
    const auto read = [pad](SDL_GameControllerAxis axis) {
        return float(SDL_GameControllerGetAxis(pad, axis)) / 32767.f;
    };
    glm::vec2 v{read(SDL_CONTROLLER_AXIS_LEFTX), -read(SDL_CONTROLLER_AXIS_LEFTY)};
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length < kStickDeadZone) return glm::vec2(0.f);
    const float scaled = std::min((length - kStickDeadZone) / (1.f - kStickDeadZone), 1.f);
    return v * (scaled / length);
}

class FrontEnd {
  public:
    // Without `feedsInput` (a replay being watched) only closing and resizing are heard.
    FrontEnd(engine::Runtime& runtime, SDL_Window* window, bool keepSettings, bool feedsInput)
        : window_(window),
          input_(feedsInput ? &runtime.GetService<engine::Input>() : nullptr),
          store_(keepSettings ? &engine::Store::Of(runtime) : nullptr) {}

    ~FrontEnd() {
        for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    }

    // False once the window was closed.
    bool PollEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (!input_ && e.type != SDL_QUIT && e.type != SDL_WINDOWEVENT) continue;
            switch (e.type) {
                case SDL_QUIT:
                    return false;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) KeepSettings();
                    // Away from the window a level must not play on: it pauses as its pause
                    // control would.
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && input_) {
                        input_->SetKey("focus lost", true);
                        input_->SetKey("focus lost", false);
                    }
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (e.key.repeat) break;
                    if (e.type == SDL_KEYDOWN && ToggleFullscreenKey(e.key.keysym)) {
                        ToggleFullscreen();
                        break;
                    }
                    if (std::string name = KeyName(e.key.keysym.scancode); !name.empty())
                        input_->SetKey(name, e.type == SDL_KEYDOWN);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // Touches arrive as finger events; SDL's mouse copies of them are skipped.
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                        break;
                    input_->SetPointer(Reference(float(e.button.x), float(e.button.y)),
                                       e.type == SDL_MOUSEBUTTONDOWN);
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    input_->SetPointer(Reference(float(e.motion.x), float(e.motion.y)),
                                       (e.motion.state & SDL_BUTTON_LMASK) != 0);
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP:
                    Finger(e.tfinger);
                    break;
                case SDL_CONTROLLERDEVICEADDED:
                    if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                    break;
                case SDL_CONTROLLERDEVICEREMOVED:
                    if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                        SDL_GameControllerClose(it->second);
                        pads_.erase(it);
                    }
                    break;
                case SDL_CONTROLLERAXISMOTION:
                    if (std::string key = ControllerAxisKey(e.caxis.axis); !key.empty())
                        input_->SetKey(key, e.caxis.value > kTriggerPulled);
                    break;
                case SDL_CONTROLLERBUTTONDOWN:
                case SDL_CONTROLLERBUTTONUP:
                    if (std::string key = ControllerButtonKey(e.cbutton.button); !key.empty())
                        input_->SetKey(key, e.type == SDL_CONTROLLERBUTTONDOWN);
                    break;
                default:
                    break;
            }
        }
        // Every on-screen joystick reads the engine's stick; the first pad off centre wins.
        glm::vec2 stick{0.f};
        for (auto& [id, pad] : pads_) {
            stick = StickValue(pad);
            if (stick != glm::vec2(0.f)) break;
        }
        if (input_) input_->SetStick(stick);
        return true;
    }

    bool Fullscreen() const {
        return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }

  private:
    static bool ToggleFullscreenKey(const SDL_Keysym& key) {
        return key.scancode == SDL_SCANCODE_F11 ||
               ((key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER) &&
                (key.mod & KMOD_ALT));
    }

    void ToggleFullscreen() {
        SDL_SetWindowFullscreen(window_, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        KeepSettings();
    }

    // The windowed size is kept only while windowed: a full screen's size is the display's.
    void KeepSettings() {
        if (!store_) return;
        WindowSettings s = WindowSettings::Load(*store_);
        s.fullscreen = Fullscreen();
        if (!s.fullscreen) SDL_GetWindowSize(window_, &s.width, &s.height);
        s.Save(*store_);
    }

    glm::vec2 Reference(float x, float y) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return UiViewport::Fit({float(w), float(h)}).ToReference({x, y});
    }

    // Every finger is a touch of its own: a thumb on the joystick, another on a skill.
    void Finger(const SDL_TouchFingerEvent& f) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        input_->SetTouch(int64_t(f.fingerId), Reference(f.x * float(w), f.y * float(h)),
                         f.type != SDL_FINGERUP);
    }

    SDL_Window* window_;
    engine::Input* input_;
    engine::Store* store_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

// The window as the settings screen keeps it in the store: full screen, vsync, the quality and
// the resolution, followed from the frame after a change. Each is applied when the store's
// value changes, so a full screen the system refuses is not asked for again every frame.
class KeptPicture {
  public:
    KeptPicture(engine::Store& store, SDL_Window* window, Renderer& renderer,
                std::function<double()> measureFillMs, bool vsyncOn)
        : store_(store),
          window_(window),
          renderer_(renderer),
          measureFillMs_(std::move(measureFillMs)),
          fullscreen_(Fullscreen()),
          vsync_(store.GetInt(StoreKeys::Vsync, 1)),
          quality_(store.GetString(StoreKeys::Quality)),
          vsyncOn_(vsyncOn) {
        vsyncAsked_ = vsync_ != 0;
        Follow();
    }

    void Follow() {
        const int fullscreen = store_.GetInt(StoreKeys::Fullscreen, 0) != 0;
        if (fullscreen != fullscreen_) {
            fullscreen_ = fullscreen;
            if (fullscreen != Fullscreen())
                SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        }
        if (const int vsync = store_.GetInt(StoreKeys::Vsync, 1) != 0; vsync != vsync_) {
            vsync_ = vsync;
            vsyncAsked_ = vsync != 0;
            vsyncOn_ = vsyncAsked_ && SDL_GL_SetSwapInterval(1) == 0;
            if (!vsyncAsked_) SDL_GL_SetSwapInterval(0);
        }
        if (std::string quality = store_.GetString(StoreKeys::Quality); quality != quality_) {
            // Cleared (the screen's defaults): measured again, as at the first start.
            const Quality q = ResolveQuality(store_, ParseQuality(quality), measureFillMs_);
            renderer_.SetQuality(q);
            quality_ = store_.GetString(StoreKeys::Quality);
        }
        if (const int scale = store_.GetInt(StoreKeys::ResolutionScale, 0); scale != scale_) {
            scale_ = scale;
            renderer_.SetResolutionScale(float(scale) / 100.f);
        }
    }

    // Vsync was asked for; it was granted.
    bool VsyncAsked() const { return vsyncAsked_; }
    bool VsyncOn() const { return vsyncOn_; }

  private:
    int Fullscreen() const {
        return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }

    engine::Store& store_;
    SDL_Window* window_;
    Renderer& renderer_;
    std::function<double()> measureFillMs_;
    int fullscreen_;
    int vsync_;
    std::string quality_;
    int scale_ = -1;
    bool vsyncOn_;
    bool vsyncAsked_ = true;
};

struct SdlSession {
    ~SdlSession() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER); }
};

SDL_Window* OpenWindow(const WindowOptions& options, bool multisample) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return SDL_CreateWindow("Ronin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            std::max(options.width, 64), std::max(options.height, 64), flags);
}

}  // namespace

bool DisplayAvailable() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // Asked for by name: a GL context with no display server (screenshots, frame timing).
    if (const char* asked = std::getenv("SDL_VIDEODRIVER");
        asked && std::strcmp(asked, "offscreen") == 0)
        return true;
    // No display server named: nothing to probe (and no probing noise on stderr).
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Only a display server shows a window to someone; the dummy, offscreen and console
    // drivers open windows nobody can see.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool usable =
        driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return usable;
}

std::string WindowSizeProblem(int width, int height) {
    const bool started = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!started && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
    SDL_Rect display{};
    const bool known = SDL_GetDisplayBounds(0, &display) == 0;
    if (!started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!known) return {};
    return WindowSettings::SizeProblem({width, height}, {display.w, display.h});
}

bool ShowStartError(const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Ronin cannot start", message.c_str(),
                                    nullptr) == 0;
}

int RunWindow(engine::Runtime& runtime, const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0)
        return Fail(std::string("cannot start the window system: ") + SDL_GetError());
    SdlSession session;

    SDL_Window* window = OpenWindow(options, true);
    if (!window) window = OpenWindow(options, false);
    if (!window) return Fail(std::string("cannot open a window: ") + SDL_GetError());
    const std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> windowOwner(window, SDL_DestroyWindow);
    // Resizing stops where the text would be too small to read, or at the display's size.
    if (SDL_Rect display{}; SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) == 0)
        SDL_SetWindowMinimumSize(window, std::min(WindowSettings::kMinWidth, display.w),
                                 std::min(WindowSettings::kMinHeight, display.h));

    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        return Fail(std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
    const std::unique_ptr<void, void (*)(SDL_GLContext)> contextOwner(context,
                                                                      SDL_GL_DeleteContext);
    const bool vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);

    // What is drawn follows the animation: the rigs are posed every frame from now on.
    runtime.GetService<engine::RenderWorld>().SetPosing(true);
    auto renderer = std::make_unique<Renderer>();
    std::string error;
    if (!renderer->Init(error)) return Fail(error);
    Quality quality = options.quality.value_or(Quality::High);
    const auto measureFillMs = [window] {
        FillReference fill;
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        std::string failure;
        if (!fill.Init(failure)) return 0.0;  // no yardstick: the full picture
        return fill.TimeAlone({w, h});
    };
    if (options.keepSettings)
        quality = ResolveQuality(engine::Store::Of(runtime), options.quality, measureFillMs);
    renderer->SetQuality(quality);
    std::optional<KeptPicture> kept;
    if (options.keepSettings)
        kept.emplace(engine::Store::Of(runtime), window, *renderer, measureFillMs, vsync);

    // Link areas and layouts measure text with the font it is drawn in, while the window lives.
    auto& metrics = runtime.GetService<ui::TextMetrics>();
    const FontAtlas& font = renderer->Font();
    metrics.width = [&font](std::string_view line, float size) { return font.Measure(line, size); };
    metrics.lineHeight = [&font](float size) { return font.LineHeight(size); };
    struct EstimateOnExit {
        ui::TextMetrics& metrics;
        ~EstimateOnExit() {
            metrics.width = ui::TextMetrics::EstimatedWidth;
            metrics.lineHeight = [](float size) { return 1.17f * size; };
        }
    } estimate{metrics};

    auto& mixer = runtime.GetService<engine::Mixer>();
    engine::UseSdlBackend(mixer);
    // The sound device goes before the window system does.
    struct SilenceOnExit {
        engine::Mixer& mixer;
        ~SilenceOnExit() { mixer.UseNullBackend(); }
    } silence{mixer};

    // A save that stops working is told to the player in the window, once per failing spell, as
    // well as on stderr (a notice is logged); play goes on under it and the store keeps
    // retrying.
    auto& platform = runtime.GetService<engine::Platform>();
    engine::Store& store = engine::Store::Of(runtime);
    store.SetFaultListener([&platform, &runtime](const std::string& line) {
        platform.Tell(replay::NamingTheReplay(line, runtime));
    });
    // Links open in the desktop's browser.
    platform.UseDesktopOpener();
    struct LogFaultsOnExit {
        engine::Store& store;
        ~LogFaultsOnExit() { store.SetFaultListener(nullptr); }
    } logFaults{store};

    // A replay brings its own scenes and draws.
    const bool replaying = bool(options.replayStep);
    if (!replaying && !runtime.ActiveScene() && runtime.SceneCount() > 0)
        runtime.LoadSceneNow(runtime.SceneName(0));

    // A player's run need not repeat the last one's shakes.
    if (!replaying) runtime.SeedRandom(std::random_device{}());
    FrontEnd frontEnd(runtime, window, options.keepSettings, !replaying);
    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    FixedStep clock;
    int drawn = 0;
    int status = 0;
    while (frontEnd.PollEvents()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = double(now - last) / frequency;
        const float dt = float(elapsed);
        last = now;

        // Steps of 1/60 s, as many as the display's time holds; the picture shows the latest.
        // The first picture waits for one step, so it never shows a scene not yet started.
        int steps = clock.Advance(elapsed);
        if (drawn == 0) steps = std::max(steps, 1);
        // Layout and pointer hits follow the window's aspect from the next step on.
        // A replay keeps the layout it was recorded with.
        if (!replaying) {
            int windowW = 0, windowH = 0;
            SDL_GetWindowSize(window, &windowW, &windowH);
            runtime.GetService<ui::UiScreen>().size =
                ui::UiScreen::ExtentFor({float(windowW), float(windowH)});
        }
        bool replayed = false;
        for (; steps > 0 && !runtime.QuitRequested(); --steps) {
            if (!replaying)
                runtime.Step(FixedStep::kStep);
            else if (!options.replayStep())
                replayed = true;
            if (replayed) break;
        }
        if (replayed) break;
        if (!replaying && runtime.QuitRequested()) {
            status = runtime.QuitStatus();
            break;
        }

        if (kept) kept->Follow();

        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        renderer->Draw(runtime, {w, h});
        ++drawn;
        if (!options.screenshot.empty() && drawn == std::max(options.screenshotFrame, 1)) {
            if (!SaveScreenshot(options.screenshot, {w, h}, error)) {
                status = Fail(error);
                break;
            }
            if (options.quitAfterScreenshot) break;
        }
        SDL_GL_SwapWindow(window);
        runtime.GetService<engine::FrameTiming>().Presented(dt);
        // Without vsync (refused, or minimised) hold about 60 frames a second rather than spin.
        const bool minimised = (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
        const bool vsyncAsked = kept ? kept->VsyncAsked() : options.vsync;
        const bool vsyncOn = kept ? kept->VsyncOn() : vsync;
        if ((vsyncAsked && !vsyncOn) || minimised) {
            const double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
            if (spent < 1.0 / 60.0) SDL_Delay(Uint32((1.0 / 60.0 - spent) * 1000.0));
        }
    }
    renderer.reset();  // GL objects go while their context lives
    return status;
}

}  // namespace app
