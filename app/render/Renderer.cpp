#include "app/render/Renderer.h"

#include "app/render/FontAtlas.h"
#include "app/render/SceneRenderer.h"
#include "app/render/UiRenderer.h"

namespace app {

Renderer::Renderer()
    : scene_(std::make_unique<SceneRenderer>()), ui_(std::make_unique<UiRenderer>()) {}
Renderer::~Renderer() = default;

bool Renderer::Init(std::string& error) {
    return scene_->Init(error) && ui_->Init(FontAtlas::kDefaultFont, error);
}

void Renderer::Draw(const engine::Runtime& runtime, glm::ivec2 size) {
    scene_->Draw(runtime, size);
    ui_->Draw(runtime, size);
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
