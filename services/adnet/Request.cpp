/*
 * Answers look-ups in a built request: lists are searched from the front, extras through their
 * map. A miss gives false, nullptr or an empty string.
 */
#include "services/adnet/Request.h"

#include <algorithm>

namespace adnet {

bool Request::IsTestDevice(std::string_view id) const {
    return std::find(testDevices_.begin(), testDevices_.end(), id) != testDevices_.end();
}

// The result points into this request and must not outlive it.
const MediationExtras* Request::MediationFor(std::string_view network) const {
    for (const auto& m : mediation_)
        if (m.network == network) return &m;
    return nullptr;
}

std::string Request::Extra(std::string_view key) const {
    auto it = extras_.find(std::string(key));
    return it == extras_.end() ? std::string() : it->second;
}

}  // namespace adnet
