#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace adnet {

// Extras handed to one mediation network's adapter with a request.
struct MediationExtras {
    std::string network;
    std::map<std::string, std::string> values;
    bool operator==(const MediationExtras&) const = default;
};

// A built ad request. Immutable; the network reads it when an ad is loaded, tests inspect it.
class Request {
  public:
    // Identifier of the emulator as a test device.
    static constexpr std::string_view kSimulator = "SIMULATOR";

    const std::vector<std::string>& TestDevices() const { return testDevices_; }
    const std::vector<std::string>& Keywords() const { return keywords_; }
    const std::vector<MediationExtras>& Mediation() const { return mediation_; }
    const std::map<std::string, std::string>& Extras() const { return extras_; }

    bool IsTestDevice(std::string_view id) const;
    // Extras of one network, or nullptr.
    const MediationExtras* MediationFor(std::string_view network) const;
    // A key/value extra, or "" when absent.
    std::string Extra(std::string_view key) const;

  private:
    friend class RequestBuilder;
    std::vector<std::string> testDevices_;
    std::vector<std::string> keywords_;
    std::vector<MediationExtras> mediation_;
    std::map<std::string, std::string> extras_;
};

}  // namespace adnet
