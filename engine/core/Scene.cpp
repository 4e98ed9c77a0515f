/*
 * Creates a scene's root objects, gathers the templates defined while it is built, and records
 * build progress in an atomic that another thread can read.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name, int buildIndex)
    : runtime_(&runtime), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name) {
    roots_.push_back(
        std::unique_ptr<SceneObject>(new SceneObject(*runtime_, this, std::move(name))));
    // The reference outlives later growth of the vector, which moves only the owning pointers.
    return *roots_.back();
}

void Scene::DefineTemplate(std::string name, TemplateBuilder builder) {
    templates_[std::move(name)] = std::move(builder);
}

void Scene::ReportProgress(float progress) {
    progress_.store(std::clamp(progress, 0.f, 1.f));
}

}  // namespace engine
