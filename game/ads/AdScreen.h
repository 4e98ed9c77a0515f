#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/ads/CreativeView.h"
#include "services/adnet/Types.h"

namespace adnet {
class Sdk;
}
namespace ui {
class Label;
}

// The ads as a player sees them in the window, where the player is the network's viewer:
// polls what the network shows each frame and puts it on screen with the UI toolkit.
//   - visible banner views (banners, the rectangle) where their positions say, each showing its
//     unit's made-up creative (adnet::MakeCreative);
//   - an interstitial full-screen, its unit's creative on a card, counting down to its close
//     control, which appears after kCloseDelay seconds;
//   - a rewarded video full-screen, its creative moving on the card over a bar of the time
//     played, with its countdown; at zero it is watched to the end and pays; its close control
//     is there from the start, and closing before the end pays nothing.
// The full-screen ads are modal panels, so nothing behind them takes input; the close
// control answers the back key. Made only when a window runs: headless runs keep the
// network's own deterministic viewer.
class AdScreen : public engine::Component {
  public:
    static constexpr float kCloseDelay = 2.f;  // seconds before an interstitial can be closed

    ENGINE_CLASS_INFO();

    void OnCreate() override;
    void OnFrame() override;

    // For drivers and tests: the full-screen panel and its close control.
    engine::SceneObject* FullScreen() const { return fullScreen_; }
    engine::SceneObject* CloseControl() const { return close_; }

  private:
    void ShowBanners(adnet::Sdk& sdk);
    void Close();

    engine::SceneObject* fullScreen_ = nullptr;
    engine::SceneObject* close_ = nullptr;
    ui::Label* title_ = nullptr;
    ui::Label* countdown_ = nullptr;
    engine::SceneObject* progress_ = nullptr;  // the video's bar: its track, the played part
    CreativeView card_;
    std::array<engine::SceneObject*, 3> banners_{};
    std::array<CreativeView, 3> bannerViews_{};

    adnet::AdKind showing_ = adnet::AdKind::None;
    std::string unit_;
    float shownFor_ = 0.f;
    bool closing_ = false;  // closed or watched here; waits for the network to agree
};
