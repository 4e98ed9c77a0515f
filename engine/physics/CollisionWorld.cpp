#include "engine/physics/CollisionWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <algorithm>
#include <array>
#include <bit>
#include <deque>
#include <glm/vector_relational.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"
#include "engine/physics/WorldShape.h"

namespace engine {
namespace {

btVector3 Bt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

// The broadphase holds each volume's box grown by this much, and is told of a move only once
// the volume's own box leaves it: a walker crosses it in several steps, not one. Every query
// tests the exact shapes after the tree's candidates, so the slack changes no answer.
constexpr float kTreeSlack = 0.25f;

bool Contains(const Bounds& outer, const Bounds& inner) {
    return glm::all(glm::lessThanEqual(outer.min, inner.min)) &&
           glm::all(glm::lessThanEqual(inner.max, outer.max));
}

// A layer outside 0 to 31 gives 0 and so matches no mask, which also keeps the shift defined.
// Layer 3 gives 8.
uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

// Collects the slots of the proxies whose boxes meet the query box.
struct SlotCollector : btBroadphaseAabbCallback {
    std::vector<int>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        // Add stores the slot number itself in the client pointer, so it is cast back and never
        // dereferenced.
        out->push_back(static_cast<int>(reinterpret_cast<intptr_t>(proxy->m_clientObject)));
        return true;
    }
};

}  // namespace

struct CollisionWorld::Impl {
    struct Entry {
        Volume* volume = nullptr;  // null: free slot
        uint64_t sequence = 0;
        btBroadphaseProxy* proxy = nullptr;
        WorldShape::Source source;  // what `shape` was made from
        WorldShape shape;
        Bounds box;
        Bounds tree;  // what the broadphase holds: `box` with slack, as of its last move
        bool finite = true;
        bool placed = false;  // false until the first placement
        int layer = -1;       // the layer it is filed under, as of the last sync
        int layerIndex = -1;  // its place in that layer's list
    };
    // A trigger and a volume inside it; `entered` once its enter has gone out.
    struct Pair {
        uint64_t trigger, other;
        Volume* triggerVolume;
        Volume* otherVolume;
        bool entered;
        bool operator<(const Pair& p) const {
            return trigger != p.trigger ? trigger < p.trigger : other < p.other;
        }
    };
    // Uses Refs because a volume may be gone by the time its event is delivered.
    struct Event {
        bool enter;
        uint64_t trigger, other;
        Ref<Volume> triggerVolume;
        Ref<Volume> otherVolume;
    };

    // The broadphase only answers box queries here: no pairs are kept, and moving a proxy
    // must not search the tree for new pairs.
    btNullPairCache pairCache;
    // Declared after the pair cache it points to, so it is destroyed first.
    btDbvtBroadphase broadphase{&pairCache};

    std::vector<Entry> entries;
    std::vector<int> freeSlots;
    // The slots on each layer: a query over a few sparse layers (the hero's) scans them
    // instead of walking the tree through the crowd on the other layers.
    std::array<std::vector<int>, 32> layerSlots;
    // The trigger volumes taking part, gathered by the sync that starts each step.
    std::vector<int> triggerSlots;
    size_t count = 0;
    std::vector<Pair> pairs;  // sorted
    std::deque<Event> events;
    // Nonzero while Deliver runs; a nested call returns at once and leaves its events to the outer
    // loop.
    int delivering = 0;

    // The clock at the last sync. The starting values match no real count, so the first sphere
    // query syncs.
    uint64_t syncedFrame = UINT64_MAX;
    uint64_t syncedSteps = UINT64_MAX;

    // scratch
    std::vector<int> candidates;
    std::vector<int> triggers;
    std::vector<Pair> nextPairs;
    std::vector<std::pair<uint64_t, Volume*>> found;

    Impl() { broadphase.m_deferedcollide = true; }
    ~Impl() {
        for (Entry& e : entries)
            if (e.proxy) broadphase.destroyProxy(e.proxy, nullptr);
    }

    // Re-reads the volume's placement and fields; builds its shape again only if they changed.
    // Returns whether they did.
    bool Place(Entry& e) {
        const WorldShape::Source source = WorldShape::Source::Of(*e.volume);
        if (e.placed && source.Same(e.source)) return false;
        e.placed = true;
        e.source = source;
        e.shape = WorldShape::From(e.volume->GetShape(), source);
        Bounds b = e.shape.WorldBounds();
        e.finite = WorldShape::IsFinite(b);
        // A NaN box would poison the tree for everyone; park it at the origin instead.
        if (!e.finite) b = Bounds{};
        if (e.proxy && b.min == e.box.min && b.max == e.box.max) return true;
        e.box = b;
        if (e.proxy && !Contains(e.tree, b)) {
            e.tree = Slack(b);
            broadphase.setAabb(e.proxy, Bt(e.tree.min), Bt(e.tree.max), nullptr);
        }
        return true;
    }
    static Bounds Slack(const Bounds& b) {
        return Bounds{b.min - glm::vec3(kTreeSlack), b.max + glm::vec3(kTreeSlack)};
    }

    void File(int slot, int layer) {
        Entry& e = entries[slot];
        if (e.layer == layer) return;
        Unfile(slot);
        if (layer < 0 || layer >= 32) return;
        std::vector<int>& list = layerSlots[layer];
        e.layer = layer;
        e.layerIndex = static_cast<int>(list.size());
        list.push_back(slot);
    }
    void Unfile(int slot) {
        Entry& e = entries[slot];
        if (e.layer < 0) return;
        std::vector<int>& list = layerSlots[e.layer];
        const int moved = list.back();
        list[e.layerIndex] = moved;
        entries[moved].layerIndex = e.layerIndex;
        list.pop_back();
        e.layer = -1;
        e.layerIndex = -1;
    }

    // The slots on the mask's layers, when there are few enough that scanning them beats
    // the tree; false otherwise.
    bool FewOnLayers(uint32_t mask, std::vector<int>& out) const {
        constexpr size_t kScanLimit = 32;
        size_t n = 0;
        for (uint32_t bits = mask; bits; bits &= bits - 1)
            if ((n += layerSlots[std::countr_zero(bits)].size()) > kScanLimit) return false;
        out.clear();
        for (uint32_t bits = mask; bits; bits &= bits - 1) {
            const std::vector<int>& list = layerSlots[std::countr_zero(bits)];
            out.insert(out.end(), list.begin(), list.end());
        }
        return true;
    }

    void Query(const glm::vec3& min, const glm::vec3& max, std::vector<int>& out) {
        out.clear();
        SlotCollector collector;
        collector.out = &out;
        broadphase.aabbTest(Bt(min), Bt(max), collector);
    }

    // Needs `pairs` sorted. The pointer holds only until `pairs` changes, so it must not be kept
    // across a hook.
    Pair* FindPair(uint64_t trigger, uint64_t other) {
        const Pair key{trigger, other, nullptr, nullptr, false};
        auto it = std::lower_bound(pairs.begin(), pairs.end(), key);
        return it != pairs.end() && it->trigger == trigger && it->other == other ? &*it : nullptr;
    }

    // Hooks may enable, disable or remove volumes, which queues more events: one loop
    // drains them all in order, so nobody hears a leave before its enter.
    void Deliver() {
        if (delivering) return;
        ++delivering;
        while (!events.empty()) {
            Event ev = std::move(events.front());
            events.pop_front();
            Volume* trigger = ev.triggerVolume.Get();
            Volume* other = ev.otherVolume.Get();
            // The trigger must still be live, but the other volume only has to exist: one that was
            // just removed still gets its leave.
            if (!trigger || !other || !trigger->IsLive()) continue;
            if (const Scene* scene = trigger->Object().GetScene(); scene && scene->Unloading())
                continue;
            if (ev.enter) {
                Pair* pair = FindPair(ev.trigger, ev.other);
                if (!pair || pair->entered) continue;  // the pair ended before its turn
                // Set before the hooks run, so that a hook which removes the other volume gets a
                // leave queued for this enter.
                pair->entered = true;
            }
            // Hooks may change the component list, so the receivers are fixed first and each is
            // checked again before its call.
            std::vector<Ref<Component>> targets;
            for (const auto& c : trigger->Object().Components())
                if (c->IsLive()) targets.emplace_back(c.get());
            for (const Ref<Component>& ref : targets) {
                Component* c = ref.Get();
                Volume* body = ev.otherVolume.Get();
                if (!body) break;
                if (!c || !c->IsLive()) continue;
                if (ev.enter)
                    c->OnBodyEnter(*body);
                else
                    c->OnBodyLeave(*body);
            }
        }
        --delivering;
    }
};

CollisionWorld::CollisionWorld(Runtime& runtime)
    : runtime_(runtime), impl_(std::make_unique<Impl>()) {
    runtime_.AddSystem(Phase::PhysicsStep, [this] { Step(); });
}

CollisionWorld::~CollisionWorld() = default;

size_t CollisionWorld::VolumeCount() const {
    return impl_->count;
}

void CollisionWorld::Add(Volume& volume) {
    Impl& w = *impl_;
    if (volume.worldIndex_ >= 0) return;
    if (volume.sequence_ == 0) volume.sequence_ = NextSequence();
    int slot;
    if (!w.freeSlots.empty()) {
        slot = w.freeSlots.back();
        w.freeSlots.pop_back();
    } else {
        slot = static_cast<int>(w.entries.size());
        w.entries.emplace_back();
    }
    Impl::Entry& e = w.entries[slot];
    e = Impl::Entry{};
    e.volume = &volume;
    e.sequence = volume.sequence_;
    w.Place(e);
    w.File(slot, volume.Object().layer);
    e.tree = Impl::Slack(e.box);
    e.proxy = w.broadphase.createProxy(Bt(e.tree.min), Bt(e.tree.max), 0,
                                       reinterpret_cast<void*>(static_cast<intptr_t>(slot)), 1, -1,
                                       nullptr);
    volume.worldIndex_ = slot;
    ++w.count;
}

void CollisionWorld::Remove(Volume& volume) {
    Impl& w = *impl_;
    const int slot = volume.worldIndex_;
    if (slot < 0) return;
    Impl::Entry& e = w.entries[slot];
    w.broadphase.destroyProxy(e.proxy, nullptr);
    w.Unfile(slot);
    e = Impl::Entry{};
    w.freeSlots.push_back(slot);
    volume.worldIndex_ = -1;
    --w.count;

    // Its own overlaps as a trigger end silently; as a body inside triggers, with a leave.
    std::erase_if(w.pairs, [&](const Impl::Pair& p) {
        if (p.triggerVolume == &volume) return true;
        if (p.otherVolume != &volume) return false;
        if (p.entered)
            w.events.push_back(Impl::Event{false, p.trigger, p.other, Ref<Volume>(p.triggerVolume),
                                           Ref<Volume>(&volume)});
        return true;
    });
    w.Deliver();
}

size_t CollisionWorld::SyncTransforms() {
    Impl& w = *impl_;
    size_t changed = 0;
    w.triggerSlots.clear();
    for (size_t i = 0; i < w.entries.size(); ++i) {
        Impl::Entry& e = w.entries[i];
        if (!e.volume) continue;
        if (w.Place(e)) ++changed;
        const int slot = static_cast<int>(i);
        const int layer = e.volume->Object().layer;
        w.File(slot, layer);
        if (e.volume->isTrigger && (triggerLayers_ & LayerBit(layer)))
            w.triggerSlots.push_back(slot);
    }
    w.syncedFrame = runtime_.Time().frame;
    w.syncedSteps = runtime_.Time().physicsSteps;
    return changed;
}

std::vector<Volume*> CollisionWorld::OverlapSphere(glm::vec3 centre, float radius,
                                                   uint32_t layerMask) const {
    std::vector<Volume*> out;
    OverlapSphere(centre, radius, layerMask, out);
    return out;
}

void CollisionWorld::OverlapSphere(glm::vec3 centre, float radius, uint32_t layerMask,
                                   std::vector<Volume*>& out) const {
    out.clear();
    if (!(radius > 0.f) || layerMask == 0) return;
    Impl& w = *impl_;
    const Clock& clock = runtime_.Time();
    if (w.syncedFrame != clock.frame || w.syncedSteps != clock.physicsSteps)
        const_cast<CollisionWorld*>(this)->SyncTransforms();

    if (!w.FewOnLayers(layerMask, w.candidates))
        w.Query(centre - glm::vec3(radius), centre + glm::vec3(radius), w.candidates);
    w.found.clear();
    for (int slot : w.candidates) {
        const Impl::Entry& e = w.entries[slot];
        // The layer is read now: a volume moved off the mask's layers drops out at once.
        if (!e.finite || !(layerMask & LayerBit(e.volume->Object().layer))) continue;
        if (e.shape.OverlapsSphere(centre, radius)) w.found.emplace_back(e.sequence, e.volume);
    }
    std::sort(w.found.begin(), w.found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    out.reserve(w.found.size());
    for (const auto& f : w.found) out.push_back(f.second);
}

void CollisionWorld::Step() {
    Impl& w = *impl_;
    SyncTransforms();

    w.triggers.clear();
    for (int slot : w.triggerSlots)
        if (w.entries[slot].finite) w.triggers.push_back(slot);
    std::sort(w.triggers.begin(), w.triggers.end(),
              [&](int a, int b) { return w.entries[a].sequence < w.entries[b].sequence; });

    w.nextPairs.clear();
    for (int t : w.triggers) {
        const Impl::Entry& trigger = w.entries[t];
        const SceneObject* own = &trigger.volume->Object();
        w.Query(trigger.box.min, trigger.box.max, w.candidates);
        for (int slot : w.candidates) {
            const Impl::Entry& e = w.entries[slot];
            if (slot == t || !e.finite || &e.volume->Object() == own ||
                !(triggerLayers_ & LayerBit(e.volume->Object().layer)))
                continue;
            // The tree's boxes are padded for movement; the exact ones reject most misses.
            if (glm::any(glm::lessThan(e.box.max, trigger.box.min)) ||
                glm::any(glm::lessThan(trigger.box.max, e.box.min)))
                continue;
            if (trigger.shape.Overlaps(e.shape))
                w.nextPairs.push_back(
                    Impl::Pair{trigger.sequence, e.sequence, trigger.volume, e.volume, false});
        }
    }
    std::sort(w.nextPairs.begin(), w.nextPairs.end());

    // Merge old and new overlaps: both keep the pair, old only is a leave, new only an enter.
    size_t i = 0, j = 0;
    auto leave = [&](const Impl::Pair& p) {
        if (p.entered)
            w.events.push_back(Impl::Event{false, p.trigger, p.other, Ref<Volume>(p.triggerVolume),
                                           Ref<Volume>(p.otherVolume)});
    };
    while (i < w.pairs.size() || j < w.nextPairs.size()) {
        if (j == w.nextPairs.size() || (i < w.pairs.size() && w.pairs[i] < w.nextPairs[j])) {
            leave(w.pairs[i++]);
        } else if (i == w.pairs.size() || w.nextPairs[j] < w.pairs[i]) {
            const Impl::Pair& p = w.nextPairs[j++];
            w.events.push_back(Impl::Event{true, p.trigger, p.other, Ref<Volume>(p.triggerVolume),
                                           Ref<Volume>(p.otherVolume)});
        } else {
            Impl::Pair& p = w.nextPairs[j++];
            p.entered = w.pairs[i++].entered;
            if (!p.entered)  // its enter never went out: try again
                w.events.push_back(Impl::Event{true, p.trigger, p.other,
                                               Ref<Volume>(p.triggerVolume),
                                               Ref<Volume>(p.otherVolume)});
        }
    }
    w.pairs.swap(w.nextPairs);
    w.Deliver();
}

}  // namespace engine
