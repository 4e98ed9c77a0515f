#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "services/adnet/Config.h"
#include "services/adnet/EventLoop.h"
#include "services/adnet/Request.h"
#include "services/adnet/Types.h"

namespace adnet {

class BannerView;

// Message of a load the network could not fill.
inline constexpr const char* kNoFill = "No fill";

// One load the network was asked for, as the network saw it.
struct LoadRecord {
    AdKind kind = AdKind::None;
    std::string unitId;
    Request request;
};

// State shared by the SDK and its ad objects. `mutex` guards every field here and the
// state of every ad object; callbacks are always called with it released.
struct Core {
    explicit Core(Config c) : config(std::move(c)), rng(config.seed), loop(config.deterministic) {}

    // The full-screen ad now on screen.
    struct Showing {
        AdKind kind = AdKind::None;
        std::string unitId;
        uint64_t generation = 0;
        std::function<void(bool watched)> finish;  // raises the closing events, on the worker
        std::function<void()> leave;               // raises leaving-application
    };

    std::mutex mutex;
    Config config;
    std::mt19937 rng;
    Showing showing;
    uint64_t showGeneration = 0;
    std::deque<LoadRecord> loads;  // the latest kKeptLoads
    std::vector<std::weak_ptr<BannerView>> banners;
    bool initialised = false;
    std::string appId;
    bool pauseAppWhileFullscreen = false;
    EventLoop loop;  // last: its worker must stop before the rest goes

    // Enough for a test to read back what it asked for; a run of hours stays bounded.
    static constexpr size_t kKeptLoads = 64;

    // Notes a load the network received. Call with `mutex` held.
    void RecordLoad(AdKind kind, const std::string& unitId, const Request& request) {
        loads.push_back(LoadRecord{kind, unitId, request});
        if (loads.size() > kKeptLoads) loads.pop_front();
    }

    // Whether a load of `kind` gets an ad. Call with `mutex` held.
    bool Fills(AdKind kind) {
        const double rate = kind == AdKind::Banner         ? config.bannerFill
                            : kind == AdKind::Interstitial ? config.interstitialFill
                                                           : config.rewardedFill;
        if (rate >= 1) return true;
        if (rate <= 0) return false;
        return std::bernoulli_distribution(rate)(rng);
    }

    // The answer to a load of `ad`, decided when it was asked (`fills`) and given after the
    // network's delay, on the worker. There `settle(ad)` runs with `mutex` held: it records the
    // outcome and says whether the load still stands (the ad was not destroyed or loaded anew
    // meanwhile). If it does, the ad raises loaded, or failed-to-load with kNoFill.
    template <class Ad, class Settle>
    void AnswerLoad(std::weak_ptr<Ad> ad, bool fills, Settle settle) {
        loop.Post(config.loadDelaySeconds, [this, ad = std::move(ad), fills, settle] {
            auto self = ad.lock();
            if (!self) return;
            {
                std::lock_guard lock(mutex);
                if (!settle(*self)) return;
            }
            if (fills)
                self->Raise([](const auto& e) {
                    if (e.loaded) e.loaded();
                });
            else
                self->Raise([](const auto& e) {
                    if (e.failedToLoad) e.failedToLoad(kNoFill);
                });
        });
    }

    // Ends the showing ad if it is still the one of `generation`. On the worker.
    void Finish(uint64_t generation, bool watched) {
        std::function<void(bool)> finish;
        {
            std::lock_guard lock(mutex);
            if (showing.kind == AdKind::None || showing.generation != generation) return;
            finish = std::move(showing.finish);
            showing = Showing{};
        }
        if (finish) finish(watched);
    }
};

}  // namespace adnet
