#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

class Volume;

// The volumes of every live (enabled, active) Volume component, in a broadphase tree.
//
// Placements, shape fields and layers are read from the scene at each physics step and, for
// queries, once per frame (the first query after a frame or physics step began); only volumes
// whose placement or fields changed are placed again. Code that moves an object and queries it
// within the same frame calls SyncTransforms() in between. A query reads each candidate's
// layer as it runs, so a volume moved off the mask's layers drops out at once; one moved onto
// them since the last sync is found from the next.
//
// Triggers: after each physics step, every trigger volume is tested against every other
// live volume (volumes on the trigger's own object excepted). Each start of an overlap
// calls OnBodyEnter(other) and each end OnBodyLeave(other) on every live component of the
// trigger's object, in trigger creation order, then other creation order. A volume that
// stops taking part (disabled, its object deactivated or removed) while inside a trigger
// gets its leave at once, while it can still be read. A trigger that stops taking part
// drops its overlaps silently: its object is not told about bodies it can no longer see;
// re-enabled, it reports an enter for whatever is inside at the next step.
class CollisionWorld : public Service {
  public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    explicit CollisionWorld(Runtime& runtime);
    ~CollisionWorld() override;
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    // Volumes whose shape overlaps the sphere (touching counts), on a layer set in the mask,
    // in creation order. Triggers are included; callers that want solids skip them.
    std::vector<Volume*> OverlapSphere(glm::vec3 centre, float radius, uint32_t layerMask) const;
    // The same into a caller's vector (cleared first), for callers that query every frame.
    void OverlapSphere(glm::vec3 centre, float radius, uint32_t layerMask,
                       std::vector<Volume*>& out) const;

    // Re-reads every volume's placement, shape fields and layer now; rebuilds the shapes of
    // those whose placement or fields changed and returns how many did.
    size_t SyncTransforms();
    // Runs the trigger bookkeeping (the runtime does it after each physics step).
    void Step();

    size_t VolumeCount() const;

    // Only volumes on these layers take part in trigger overlaps, as trigger or as body
    // (the UI toolkit keeps its screen-space volumes out this way). Queries use their masks.
    void SetTriggerLayers(uint32_t mask) { triggerLayers_ = mask; }
    uint32_t TriggerLayers() const { return triggerLayers_; }

  private:
    friend class Volume;
    struct Impl;

    void Add(Volume& volume);
    void Remove(Volume& volume);
    uint64_t NextSequence() { return ++lastSequence_; }

    Runtime& runtime_;
    uint64_t lastSequence_ = 0;
    uint32_t triggerLayers_ = kAllLayers;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
