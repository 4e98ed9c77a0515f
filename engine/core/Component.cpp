/*
 * Connects a component to its runtime, which holds the sequences and scheduled calls; the methods
 * here add entries or pick out those belonging to this component. The runtime pointer starts null,
 * so it must be set before any of them is used.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

const ClassInfo& Component::Info() const {
    static const ClassInfo info("Component");
    return info;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine().ComponentEnabledChanged(*this);
}

SequenceId Component::StartSequence(Sequence sequence) {
    return Engine().AdoptSequence(*this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) {
    // Only the owner is cleared, so the list keeps its size during the loop. Another component's
    // id has no effect.
    for (auto& s : Engine().sequences_)
        if (s.id == id && s.owner == this) s.owner.Reset();
}

void Component::StopAllSequences() {
    Engine().StopSequences(*this);
}

void Component::CallLater(std::string operation, float delay) {
    if (!Info().FindOperation(operation)) {
        LogError(Info().Name() + " has no operation " + operation);
        return;
    }
    Runtime& rt = Engine();
    // Due time is absolute: at game time 12.0 a delay of 0.5 gives 12.5. The rising order number
    // tells apart calls due at the same moment.
    rt.calls_.insert(Runtime::ScheduledCall{rt.clock_.gameTime + delay, rt.nextCallOrder_++,
                                            Ref<Component>(this), std::move(operation)});
}

void Component::CancelCalls(std::string_view operation) {
    std::erase_if(Engine().calls_, [&](const Runtime::ScheduledCall& call) {
        return call.target == this && (operation.empty() || call.operation == operation);
    });
}

bool Component::IsCallPending(std::string_view operation) const {
    // Unlike in CancelCalls, an empty name is no wildcard here.
    for (const auto& call : Engine().calls_)
        if (call.target == this && call.operation == operation) return true;
    return false;
}

bool Component::Invoke(std::string_view operation, const Value& arg) {
    return Info().Invoke(*this, operation, arg);
}

void Component::Remove() {
    Engine().RequestRemoval(*this);
}

}  // namespace engine
