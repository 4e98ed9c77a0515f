/*
 * Keeps a tree of objects that own their children and components, and turns changes to that tree
 * into activation calls on the runtime. SetActive and SetParent compare the hierarchy-wide active
 * state before and after a change, so the runtime is called only when that state flips in a
 * started scene. Placement is stored relative to the parent; World() derives the world values on
 * demand by walking up the parents and caches them per object. An object is owned by its parent's
 * child list or its scene's root list, and moves must keep parent_, scene_ and that list in
 * agreement.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Runtime& runtime, Scene* scene, std::string objectName)
    : name(std::move(objectName)), runtime_(&runtime), scene_(scene) {}

SceneObject::~SceneObject() = default;

Runtime& SceneObject::Engine() const {
    return *runtime_;
}

// False while the scene is still being built, so edits made then change data only and trigger no
// activation walk.
bool SceneObject::Running() const {
    return scene_ && scene_->started_ && !removing_;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the flag changes, or the flip could not be detected. Under an inactive
    // ancestor both readings are false, and only the flag is stored.
    const bool was = Running() && ActiveInHierarchy();
    activeSelf_ = active;
    if (!Running()) return;
    const bool now = ActiveInHierarchy();
    if (!was && now)
        runtime_->ActivateTree(*this);
    else if (was && !now)
        runtime_->DeactivateTree(*this);
}

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index].get();
}

// The child shares this object's scene. The returned reference survives later growth of children_,
// since the vector moves pointers and not the objects.
SceneObject& SceneObject::AddChild(std::string childName) {
    auto child =
        std::unique_ptr<SceneObject>(new SceneObject(*runtime_, scene_, std::move(childName)));
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

int SceneObject::SiblingIndex() const {
    // From both ends at once: the newest objects, spawned at the end of a long list, ask
    // most, and so does a scene's first (its UI root, behind a crowd spawned since).
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    // With five siblings the order of tests is 4, 0, 3, 1, 2; the middle one is tested from the hi
    // side and ends the search.
    for (size_t lo = 0, hi = siblings.size(); lo < hi; ++lo) {
        if (siblings[--hi].get() == this) return static_cast<int>(hi);
        if (siblings[lo].get() == this) return static_cast<int>(lo);
    }
    return -1;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so parenting an object to itself is refused as
    // well as to a deeper descendant. Either would make a cycle that the upward walks never leave.
    for (const SceneObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            LogError(Path() + " cannot go under " + parent->Path() + ", its own descendant");
            return;
        }
    }
    // World placement and active state depend on the old parent, so they are taken before any link
    // changes. Scale is not saved: localScale stays, and the world size follows the new parent.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const bool was = Running() && ActiveInHierarchy();

    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    // Ownership is held here between the two lists; erasing the entry without moving it out first
    // would destroy the object. It joins the new list last, so its sibling order is not preserved.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    Scene* scene = parent ? parent->scene_ : scene_;
    parent_ = parent;
    ParentChanged();
    (parent ? parent->children_ : scene->roots_).push_back(std::move(self));
    if (scene != scene_) SetSceneRecursive(scene);
    if (keepWorldPlacement) {
        SetPosition(position);
        SetRotation(rotation);
    }
    if (!Running()) return;
    const bool now = ActiveInHierarchy();
    if (!was && now)
        runtime_->ActivateTree(*this);
    else if (was && !now)
        runtime_->DeactivateTree(*this);
}

// Inactive children are found too, and an empty path gives this object. Only the first match at
// each level is followed: for "A/B" with two children named A, a B under the second is not found.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name == part && !child->removing_) {
                next = child.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

namespace {
template <class T>
bool Same(const T& a, const T& b) {
    // Bit for bit: a NaN placement stays cached instead of never comparing equal.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

const SceneObject::WorldCache& SceneObject::World() const {
    const WorldCache* parent = parent_ ? &parent_->World() : nullptr;
    WorldCache& w = world_;
    // The parent's stamp stands for all its ancestors, because a change higher up rebuilds each
    // cache on the way down. Stamps count one object's rebuilds, so comparing them means something
    // only while the parent stays the same.
    if (w.valid && (!parent || w.parentStamp == parent->stamp) &&
        Same(w.fromPosition, localPosition) && Same(w.fromRotation, localRotation) &&
        Same(w.fromScale, localScale))
        return w;
    const glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition) *
                            glm::toMat4(localRotation) * glm::scale(glm::mat4(1.f), localScale);
    if (parent) {
        w.matrix = parent->matrix * local;
        w.rotation = parent->rotation * localRotation;
        // Scales multiply per axis, ignoring rotation: a parent of 2 and a child of 3 give 6.
        w.scale = parent->scale * localScale;
        w.parentStamp = parent->stamp;
    } else {
        w.matrix = local;
        w.rotation = localRotation;
        w.scale = localScale;
        w.parentStamp = 0;
    }
    w.fromPosition = localPosition;
    w.fromRotation = localRotation;
    w.fromScale = localScale;
    w.stamp++;
    w.valid = true;
    return w;
}

const glm::mat4& SceneObject::WorldMatrix() const {
    return World().matrix;
}

// A child's position, rotation and scale come from its parent's placement alone (the same
// sums its own cache would hold): reading one does not rebuild the child's whole matrix each
// time its parent has moved.
glm::vec3 SceneObject::PositionInParent() const {
    return glm::vec3(parent_->World().matrix * glm::vec4(localPosition, 1.f));
}

void SceneObject::SetPositionInParent(const glm::vec3& world) {
    // Needs a parent whose matrix can be inverted, so no zero scale on it. With the parent at x =
    // 10, unrotated and scaled by 2, world x = 14 is stored as 2.
    localPosition = glm::vec3(glm::inverse(parent_->WorldMatrix()) * glm::vec4(world, 1.f));
}

glm::quat SceneObject::RotationInParent() const {
    return parent_->World().rotation * localRotation;
}

void SceneObject::SetRotationInParent(const glm::quat& world) {
    localRotation = glm::inverse(parent_->Rotation()) * world;
}

glm::vec3 SceneObject::ScaleInParent() const {
    return parent_->World().scale * localScale;
}

void SceneObject::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 direction = target - Position();
    // This is a squared length, so targets closer than about 1e-6 units leave the rotation alone;
    // normalizing a zero vector would give NaN.
    if (glm::dot(direction, direction) < 1e-12f) return;
    direction = glm::normalize(direction);
    glm::vec3 up = worldUp;
    // Within about 0.8 degrees of the up axis, either way, the cross product behind the look
    // rotation degenerates, so another up vector is used.
    if (std::abs(glm::dot(direction, glm::normalize(up))) > 0.9999f) up = {0, 0, 1};
    SetRotation(glm::quatLookAtLH(direction, up));
}

glm::quat SceneObject::FromEuler(float xDeg, float yDeg, float zDeg) {
    const glm::quat qx = glm::angleAxis(glm::radians(xDeg), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(yDeg), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(zDeg), glm::vec3(0, 0, 1));
    // Applied to a vector, z turns first, then x, then y. With x = 90 and y = 90, (0,0,1) goes to
    // (0,-1,0) and y leaves it there; the reverse order would end at (1,0,0).
    return qy * qx * qz;
}

void SceneObject::Attach(std::unique_ptr<Component> component, const HookCalls* hooks) {
    Component& c = *component;
    c.object_ = this;
    c.runtime_ = runtime_;
    c.hooks_ = hooks;
    components_.push_back(std::move(component));
    if (Running() && ActiveInHierarchy()) {
        runtime_->CreateComponent(c);
        // State is tested again because creation can change it: a component that is by now
        // disabled, already live or under an inactive object is not activated here.
        if (c.enabled_ && !c.live_ && ActiveInHierarchy()) runtime_->ActivateComponent(c);
    }
}

Component* SceneObject::FindComponent(std::string_view className) const {
    for (const auto& c : components_)
        if (!c->removing_ && c->Info().Name() == className) return c.get();
    return nullptr;
}

void SceneObject::Remove() {
    runtime_->RequestRemoval(*this);
}

void SceneObject::KeepAcrossLoads() {
    if (removing_) {
        // Its removal has begun (this is one of its removal hooks): it goes all the same.
        LogError(Path() + " is being removed and cannot be kept across loads");
        return;
    }
    Scene& persistent = runtime_->PersistentScene();
    if (scene_ == &persistent && !parent_) return;
    // Detaching first puts the object among its scene's roots, where the search below expects it,
    // and activates it if only an ancestor was inactive.
    if (parent_) SetParent(nullptr, true);
    auto& roots = scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    roots.erase(it);
    persistent.roots_.push_back(std::move(self));
    // The whole subtree changes scene with its root. No placement fix or activation walk is
    // needed, since a root has no parent in either scene.
    SetSceneRecursive(&persistent);
}

}  // namespace engine
