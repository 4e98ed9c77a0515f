/*
 * Settles the drawing quality from the first source that yields one and stores its name for later
 * starts.
 */
#include "app/window/QualitySetting.h"

#include "engine/store/Store.h"
#include "game/state/StoreKeys.h"

namespace app {

Quality ResolveQuality(engine::Store& store, std::optional<Quality> asked,
                       const std::function<double()>& measureFillMs) {
    std::optional<Quality> quality = asked;
    if (!quality) quality = ParseQuality(store.GetString(StoreKeys::Quality));
    // Measured last, so a known quality costs no measurement.
    if (!quality) quality = ChooseQuality(measureFillMs());
    if (store.GetString(StoreKeys::Quality) != NameOf(*quality))
        store.SetString(StoreKeys::Quality, NameOf(*quality));
    return *quality;
}

}  // namespace app
