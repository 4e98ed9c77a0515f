#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/ClassInfo.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

// Declares a component class's published table: `Class()` (defined in the class's .cpp)
// and the `Info()` override that returns it.
#define ENGINE_CLASS_INFO()                            \
    static const ::engine::ClassInfo& Class();         \
    const ::engine::ClassInfo& Info() const override { \
        return Class();                                \
    }

namespace engine {

class SceneObject;
class Runtime;
class Volume;

using SequenceId = uint64_t;
class Component;
// A per-frame hook of one component class, called directly (no virtual look-up).
using HookCall = void (*)(Component&);
// The per-frame hooks a class defines; null where it keeps the empty default.
struct HookCalls {
    HookCall frame = nullptr;
    HookCall physics = nullptr;
};

// Base of every behaviour on a scene object. Public fields are the scene author's; the
// hooks are called by the runtime (see Runtime.h for the frame order).
class Component : public Trackable {
  public:
    Component() = default;
    ~Component() override = default;

    // The published table of operations and fields. Each class publishes its own with
    // ENGINE_CLASS_INFO() in its declaration and defines Class() beside its code.
    virtual const ClassInfo& Info() const;

    SceneObject& Object() const { return *object_; }
    // Kept beside the object's pointer: asked every frame, it costs no read of the object.
    Runtime& Engine() const { return *runtime_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, created and its object active in the hierarchy.
    bool IsLive() const { return live_; }

    // Lifecycle hooks.
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnRemove() {}
    virtual void OnBodyEnter(Volume&) {}
    virtual void OnBodyLeave(Volume&) {}

    // Timed sequences run to their first wait at once; they stop when this object stops
    // being active in the hierarchy or is removed.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    // Scheduled calls of a published operation, in game time.
    void CallLater(std::string operation, float delay);
    void CancelCalls(std::string_view operation = {});
    bool IsCallPending(std::string_view operation) const;

    // Calls a published operation of this component by name (logs an unknown name).
    bool Invoke(std::string_view operation, const Value& arg = {});

    // Removal takes effect at the end of the frame.
    void Remove();

  private:
    friend class SceneObject;
    friend class Runtime;

    SceneObject* object_ = nullptr;
    Runtime* runtime_ = nullptr;        // the object's
    const HookCalls* hooks_ = nullptr;  // the class's own, shared by all its components
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;
    bool removing_ = false;
    uint32_t frameSlot_ = UINT32_MAX;
    uint32_t physicsSlot_ = UINT32_MAX;
};

}  // namespace engine
