/*
 * Fills in the Request it holds, each call returning the builder so that calls can be chained.
 * Test devices, mediation networks and extra keys stay unique, while keywords keep their
 * duplicates and order.
 */
#include "services/adnet/RequestBuilder.h"

#include <algorithm>

namespace adnet {

RequestBuilder& RequestBuilder::AddTestDevice(std::string deviceId) {
    if (!request_.IsTestDevice(deviceId)) request_.testDevices_.push_back(std::move(deviceId));
    return *this;
}

RequestBuilder& RequestBuilder::AddKeyword(std::string keyword) {
    request_.keywords_.push_back(std::move(keyword));
    return *this;
}

RequestBuilder& RequestBuilder::AddMediationExtras(MediationExtras extras) {
    auto& all = request_.mediation_;
    auto it = std::find_if(all.begin(), all.end(),
                           [&](const MediationExtras& m) { return m.network == extras.network; });
    // Replaced in place, so the network keeps its position in the list.
    if (it != all.end())
        *it = std::move(extras);
    else
        all.push_back(std::move(extras));
    return *this;
}

RequestBuilder& RequestBuilder::AddExtra(std::string key, std::string value) {
    // A repeated key takes the latest value.
    request_.extras_[std::move(key)] = std::move(value);
    return *this;
}

}  // namespace adnet
