/*
 * Draws one frame in two layers: the world through the scene renderer, then the UI over it at the
 * window's own size. The world goes straight to the window when its scaled size equals the
 * window's, and otherwise through the scaled target, which is then stretched over the window. Init
 * must succeed before the first Draw, and the quality, scale and timer set in between hold for
 * later frames.
 */
#include "app/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "app/render/FontAtlas.h"
#include "app/render/PassTimer.h"
#include "app/render/ScaledTarget.h"
#include "app/render/SceneRenderer.h"
#include "app/render/UiRenderer.h"
#include "engine/core/Log.h"

namespace app {

Renderer::Renderer()
    : scene_(std::make_unique<SceneRenderer>()),
      ui_(std::make_unique<UiRenderer>()),
      scaled_(std::make_unique<ScaledTarget>()) {}
// Defined here, where the types behind the unique_ptrs are complete; the header only
// forward-declares them.
Renderer::~Renderer() = default;

bool Renderer::Init(std::string& error) {
    std::string titleError;
    if (!scene_->Init(error) ||
        !ui_->Init(FontAtlas::kDefaultFont, FontAtlas::kTitleFont, error, titleError) ||
        !scaled_->Init(error))
        return false;
    // A title font that fails to load comes back in its own string, so it doesn't fail Init.
    if (!titleError.empty())
        engine::Log(titleError + ": titles drawn in the body font (install fonts-kaushanscript)");
    return true;
}

void Renderer::SetTransitions(bool on) {
    ui_->SetTransitions(on);
}

void Renderer::Draw(const engine::Runtime& runtime, glm::ivec2 size) {
    if (timer_) timer_->Begin();
    const float scale =
        resolutionScale_ > 0.f ? resolutionScale_ : SettingsOf(quality_).resolutionScale;
    // Rounded, and at least one pixel a side: 1280x720 at 0.75 gives 960x540.
    const glm::ivec2 world{std::max(1, int(std::lround(float(size.x) * scale))),
                           std::max(1, int(std::lround(float(size.y) * scale)))};
    const GLuint target = world != size ? scaled_->Bind(world) : 0;
    // A refused framebuffer gives 0, so the world is drawn at full size instead.
    if (target) {
        scene_->Draw(runtime, world, target);
        scaled_->UpscaleTo(size);
        if (timer_) timer_->End(Pass::Upscale);
    } else {
        scene_->Draw(runtime, size);
    }
    ui_->Draw(runtime, size);
    if (timer_) timer_->End(Pass::Ui);
}

void Renderer::SetQuality(Quality quality) {
    quality_ = quality;
    scene_->SetQuality(SettingsOf(quality));
}

void Renderer::SetResolutionScale(float scale) {
    // NaN and infinities become 0, which, like a negative scale, selects the quality's own.
    resolutionScale_ = std::isfinite(scale) ? std::clamp(scale, 0.f, 1.f) : 0.f;
}

void Renderer::SetPassTimer(PassTimer* timer) {
    timer_ = timer;
    scene_->SetPassTimer(timer);
}

const FontAtlas& Renderer::Font() const {
    return ui_->Font();
}

long Renderer::Triangles() const {
    return scene_->Triangles();
}

int Renderer::DrawCalls() const {
    return scene_->DrawCalls() + ui_->DrawCalls();
}

}  // namespace app
