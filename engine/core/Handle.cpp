#include "engine/core/Handle.h"

#include <mutex>
#include <stdexcept>
#include <vector>

namespace engine {

uint32_t* Liveness::chunks_[Liveness::kChunks] = {};

namespace {
// Never destroyed: a target that outlives static destruction still releases its slot.
std::mutex& SlotsMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}
// Released slots, used again before the table grows; and how far it has grown.
std::vector<uint32_t>& FreeSlots() {
    static auto* slots = new std::vector<uint32_t>;
    return *slots;
}
uint32_t nextSlot = 0;
}  // namespace

Liveness::Key Liveness::Claim() {
    std::lock_guard lock(SlotsMutex());
    uint32_t slot;
    if (auto& free = FreeSlots(); !free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = nextSlot;
        const uint32_t chunk = slot >> kChunkBits;
        if (chunk >= kChunks) throw std::length_error("more live objects than handles can track");
        if (!chunks_[chunk]) chunks_[chunk] = new uint32_t[1u << kChunkBits]();
        ++nextSlot;
    }
    return {slot, Entry(slot)};
}

void Liveness::Release(Key key) {
    std::lock_guard lock(SlotsMutex());
    Expire(key);
    FreeSlots().push_back(key.slot);
}

}  // namespace engine
