#pragma once
#include <string>

#include "services/adnet/Request.h"

namespace adnet {

// Collects the parts of an ad request; Build() hands out the finished request.
class RequestBuilder {
  public:
    RequestBuilder& AddTestDevice(std::string deviceId);
    RequestBuilder& AddKeyword(std::string keyword);
    // A second set of extras for the same network replaces the first.
    RequestBuilder& AddMediationExtras(MediationExtras extras);
    RequestBuilder& AddExtra(std::string key, std::string value);
    Request Build() const { return request_; }

  private:
    Request request_;
};

}  // namespace adnet
