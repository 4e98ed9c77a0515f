#include "engine/render/Visual.h"

namespace engine {

const ClassInfo& Visual::Class() {
    static const ClassInfo info = ClassInfo("Visual")
                                      .Field("primitive", &Visual::primitive)
                                      .Field("castShadow", &Visual::castShadow);
    return info;
}
}  // namespace engine
