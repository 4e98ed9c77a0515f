#pragma once
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class Scene;
class Runtime;

// A node of a scene: name, tag, layer, own active flag, parent and ordered children,
// placement and components. Forward is +z, up is +y, right is +x.
class SceneObject : public Trackable {
  public:
    // Written freely; world placement is cached and checked against these on each read.
    // First, with the parent and the cache behind them: a placement read in a crowd touches
    // the object's first few cache lines only.
    glm::vec3 localPosition{0.f};
    glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale{1.f};
    int layer = 0;  // 0..31; beside the placement, which the collision sync reads with it

  private:
    // World placement as last computed, with what it was computed from. A read recomputes
    // it only when this object's local placement, its parent, or the parent's placement
    // changed since: a chain is rebuilt once per change, not once per read.
    struct WorldCache {
        glm::vec3 fromPosition{0.f};
        glm::quat fromRotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 fromScale{1.f};
        uint32_t parentStamp = 0;  // the parent's stamp it was computed from
        uint32_t stamp = 0;        // counts recomputations; children compare it
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 scale{1.f};
        bool valid = false;  // false until computed, and after a change of parent
        glm::mat4 matrix{1.f};
    };
    SceneObject* parent_ = nullptr;
    mutable WorldCache world_;

  public:
    std::string name;
    std::string tag;

    ~SceneObject() override;

    // Activation.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject* Child(int index) const;
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    SceneObject& AddChild(std::string childName);
    // Moves this object under `parent` (nullptr: a root of its scene), keeping its world
    // placement unless told otherwise.
    void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
    int SiblingIndex() const;
    // Relative path of names ("Panel/Coins"), inactive objects included.
    SceneObject* FindChild(std::string_view path) const;
    // "Root/Child/Grandchild".
    std::string Path() const;
    Scene* GetScene() const { return scene_; }
    Runtime& Engine() const;

    // Placement in the world.
    // A root's placement is its local one: read in place, without a call.
    glm::vec3 Position() const { return parent_ ? PositionInParent() : localPosition; }
    void SetPosition(const glm::vec3& world) {
        if (parent_)
            SetPositionInParent(world);
        else
            localPosition = world;
    }
    glm::quat Rotation() const { return parent_ ? RotationInParent() : localRotation; }
    void SetRotation(const glm::quat& world) {
        if (parent_)
            SetRotationInParent(world);
        else
            localRotation = world;
    }
    glm::vec3 LossyScale() const { return parent_ ? ScaleInParent() : localScale; }
    const glm::mat4& WorldMatrix() const;
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    // Euler angles in degrees, applied z, x, then y (yaw last), as a scene author sets them.
    static glm::quat FromEuler(float xDeg, float yDeg, float zDeg);

    // Components. Added to a running scene, a component is created at once.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned), &HooksOf<T>());
        return component;
    }
    template <class T>
    T* Get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->removing_) return t;
        return nullptr;
    }
    // This object first, then its descendants in scene order.
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = Get<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->removing_) out.push_back(t);
        for (const auto& child : children_) child->GetAllInChildren(out, includeInactive);
    }
    // By published class name.
    Component* FindComponent(std::string_view className) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Removal (of this object and its descendants) takes effect at the end of the frame.
    void Remove();
    // Live across scene loads: moves this object (as a root) to the persistent scene.
    void KeepAcrossLoads();

  private:
    friend class Scene;
    friend class Runtime;
    friend class Component;

    SceneObject(Runtime& runtime, Scene* scene, std::string objectName);
    // Only the hooks a class overrides are called each frame; called by their own name, so
    // the compiler sees the class's body instead of a virtual call.
    template <class T>
    static const HookCalls& HooksOf() {
        static constexpr HookCalls calls{
            std::is_same_v<decltype(&T::OnFrame), decltype(&Component::OnFrame)>
                ? nullptr
                : +[](Component& c) { static_cast<T&>(c).T::OnFrame(); },
            std::is_same_v<decltype(&T::OnPhysicsStep), decltype(&Component::OnPhysicsStep)>
                ? nullptr
                : +[](Component& c) { static_cast<T&>(c).T::OnPhysicsStep(); }};
        return calls;
    }
    void Attach(std::unique_ptr<Component> component, const HookCalls* hooks);
    void SetSceneRecursive(Scene* scene);
    bool Running() const;

    const WorldCache& World() const;
    glm::vec3 PositionInParent() const;
    void SetPositionInParent(const glm::vec3& world);
    void SetRotationInParent(const glm::quat& world);
    glm::quat RotationInParent() const;
    glm::vec3 ScaleInParent() const;
    void ParentChanged() { world_.valid = false; }

    Runtime* runtime_;
    Scene* scene_ = nullptr;  // null while a template is being built
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool removing_ = false;
};

}  // namespace engine
