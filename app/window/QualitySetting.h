#pragma once
#include <functional>
#include <optional>

#include "app/render/Quality.h"

namespace engine {
class Store;
}

namespace app {

// The quality a player's window draws at: the one asked for (and then kept), else the one
// kept from an earlier start, else the one a short measurement of this machine chooses
// (`measureFillMs`: the time of one full-screen fill at the window's size), kept from then on.
Quality ResolveQuality(engine::Store& store, std::optional<Quality> asked,
                       const std::function<double()>& measureFillMs);

}  // namespace app
