#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class Runtime;

// Builds the hierarchy of a template under the root the runtime made for it.
using TemplateBuilder = std::function<void(SceneObject& root)>;

// A loaded scene: its root objects in scene order. A scene is built whole (objects,
// components, fields) before any hook of it runs.
class Scene {
  public:
    Scene(Runtime& runtime, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    Runtime& Engine() const { return *runtime_; }
    bool Started() const { return started_; }
    // True while the scene is being taken down by a load: hooks still run, but subsystems
    // hold back news about it (a trigger going away hears no leaves).
    bool Unloading() const { return unloading_; }

    SceneObject& CreateObject(std::string name);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }

    // Templates defined while the scene is built; they join the runtime's registry when
    // the scene starts (a scene may be built off the main thread).
    void DefineTemplate(std::string name, TemplateBuilder builder);

    // Progress of the build, 0..1, for an asynchronous load (safe from the build thread).
    void ReportProgress(float progress);
    float BuildProgress() const { return progress_.load(); }

  private:
    friend class Runtime;
    friend class SceneObject;

    Runtime* runtime_;
    std::string name_;
    int buildIndex_;
    bool started_ = false;
    bool unloading_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::map<std::string, TemplateBuilder> templates_;
    std::atomic<float> progress_{0.f};
};

}  // namespace engine
