#pragma once
#include "engine/core/Scene.h"

namespace content {

// The loading screen: a progress bar and its percentage while Global::loadName loads.
void BuildLoading(engine::Scene& scene);

}  // namespace content
