/*
 * Counts requests per clip and keeps the newest in full, so a count goes on rising after its older
 * records have been dropped.
 */
#include "engine/audio/NullBackend.h"

namespace engine {

void NullBackend::OnPlay(const PlayRecord& record) {
    ++counts_[record.clip];
    plays_.push_back(record);
    if (plays_.size() > kKeptPlays) plays_.pop_front();
}

int NullBackend::CountPlays(std::string_view clipName) const {
    const auto it = counts_.find(clipName);
    return it == counts_.end() ? 0 : it->second;
}

void NullBackend::ClearPlays() {
    plays_.clear();
    counts_.clear();
}

}  // namespace engine
