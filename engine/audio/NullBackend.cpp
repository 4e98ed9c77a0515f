#include "engine/audio/NullBackend.h"

#include <algorithm>

namespace engine {

int NullBackend::CountPlays(std::string_view clipName) const {
    return static_cast<int>(std::count_if(plays_.begin(), plays_.end(),
                                          [&](const PlayRecord& r) { return r.clip == clipName; }));
}

}  // namespace engine
