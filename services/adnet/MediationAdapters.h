#pragma once
#include <optional>

namespace adnet {

// The adapters of the mediation networks behind the SDK, each with the consent call its
// network offers. They only remember what they were told (there is no network behind them);
// called from the app's main thread.

// Network A: initialised by the app, then told whether the user consents.
class AdapterA {
  public:
    void Initialise() { initialised_ = true; }
    void SetUserConsent(bool consent) { userConsent_ = consent; }
    bool Initialised() const { return initialised_; }
    std::optional<bool> UserConsent() const { return userConsent_; }

  private:
    bool initialised_ = false;
    std::optional<bool> userConsent_;
};

// Network B: asked to restrict data collection.
class AdapterB {
  public:
    void SetRestrictDataCollection(bool restrict) { restrict_ = restrict; }
    std::optional<bool> RestrictDataCollection() const { return restrict_; }

  private:
    std::optional<bool> restrict_;
};

// Network C: consent as metadata.
class AdapterC {
  public:
    void SetConsentMetadata(bool consent) { consent_ = consent; }
    std::optional<bool> ConsentMetadata() const { return consent_; }

  private:
    std::optional<bool> consent_;
};

// Network D: a plain consent flag.
class AdapterD {
  public:
    void SetConsent(bool consent) { consent_ = consent; }
    std::optional<bool> Consent() const { return consent_; }

  private:
    std::optional<bool> consent_;
};

struct MediationAdapters {
    AdapterA a;
    AdapterB b;
    AdapterC c;
    AdapterD d;
};

}  // namespace adnet
