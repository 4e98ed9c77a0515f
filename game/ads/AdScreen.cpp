/*
 * Builds a hidden set of ad widgets once, in OnCreate, and then each frame makes them match what
 * the ad network reports. OnFrame first refreshes the banner slots from the plugin's dictionary,
 * then compares the viewer's current kind and unit with showing_ and unit_; a difference restarts
 * the shownFor_ clock that drives the countdowns. closing_ is set when Close or the end of a video
 * tells the viewer to finish, and it keeps the panel hidden until the viewer reports something
 * else. OnFrame uses the widget pointers unchecked, so OnCreate must have run first.
 */
#include "game/ads/AdScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/physics/Volume.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "game/ads/AdsPlugin.h"
#include "services/adnet/Creative.h"
#include "services/adnet/SdkService.h"

namespace {

using ui::Anchor;
// Banners sit below this, at 890 and 891, so a full-screen panel at 900 covers them; its own
// contents start at 901.
constexpr int kDepth = 900;  // over every screen and panel of the game
// The full-screen ads' card, and the video's bar between it and the countdown.
constexpr glm::vec2 kCardAt{0.f, 10.f}, kCardSize{760.f, 460.f};
// The card is centred at y 10 and is 460 high, so it ends at -220; the bar spans -237 to -247, and
// the countdown text below it is centred at -290.
constexpr glm::vec2 kProgressAt{0.f, -242.f}, kProgressSize{760.f, 10.f};

template <class W>
W& Put(engine::SceneObject& parent, const char* name, Anchor anchor, glm::vec2 offset,
       glm::vec2 size, int depth, glm::vec4 color) {
    W& w = parent.AddChild(name).Add<W>();
    w.anchor = anchor;
    w.offset = offset;
    w.size = size;
    w.depth = depth;
    w.color = color;
    return w;
}

ui::Label& Text(engine::SceneObject& parent, const char* name, glm::vec2 offset, int fontSize,
                int depth) {
    auto& label =
        Put<ui::Label>(parent, name, Anchor::Center, offset, {1000.f, 60.f}, depth, glm::vec4(1.f));
    label.fontSize = fontSize;
    return label;
}

// A banner view's size in reference pixels (a width of -1 spans the screen) and where its
// position puts its centre.
glm::vec2 BannerSize(adnet::AdSize size) {
    return {size.width < 0 ? ui::kReferenceSize.x : float(size.width), float(size.height)};
}

// The offset moves the centre inwards by half the size so that the edges touch the screen's: 320
// by 50 at BottomRight gives h = (160, 25) and an offset of (-160, 25).
std::pair<Anchor, glm::vec2> BannerPlace(adnet::AdPosition position, glm::vec2 size) {
    const glm::vec2 h = size * 0.5f;
    switch (position) {
        case adnet::AdPosition::Top:
            return {Anchor::Top, {0.f, -h.y}};
        case adnet::AdPosition::Bottom:
            return {Anchor::Bottom, {0.f, h.y}};
        case adnet::AdPosition::TopLeft:
            return {Anchor::TopLeft, {h.x, -h.y}};
        case adnet::AdPosition::TopRight:
            return {Anchor::TopRight, {-h.x, -h.y}};
        case adnet::AdPosition::BottomLeft:
            return {Anchor::BottomLeft, {h.x, h.y}};
        case adnet::AdPosition::BottomRight:
            return {Anchor::BottomRight, {-h.x, h.y}};
        case adnet::AdPosition::Center:
            break;
    }
    return {Anchor::Center, {0.f, 0.f}};
}

}  // namespace

const engine::ClassInfo& AdScreen::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("AdScreen").Op("Close", &AdScreen::Close);
    return info;
}

void AdScreen::OnCreate() {
    engine::SceneObject& root = Object();
    // The slots are not tied to a unit; ShowBanners hands them out anew each frame with the real
    // place and size.
    for (size_t i = 0; i < banners_.size(); ++i) {
        auto& box = Put<ui::Sprite>(root, "Banner", Anchor::Center, {}, {320.f, 50.f}, kDepth - 10,
                                    {0.92f, 0.9f, 0.8f, 1.f});
        bannerViews_[i].Build(box.Object(), kDepth - 9, &box);
        banners_[i] = &box.Object();
        box.Object().SetActive(false);
    }

    engine::SceneObject& screen = root.AddChild("FullScreenAd");
    auto& panel = screen.Add<ui::Panel>();
    panel.size = ui::kReferenceSize;
    panel.depth = kDepth;
    panel.modal = true;
    panel.color = {0.03f, 0.03f, 0.05f, 1.f};
    title_ = &Text(screen, "Title", {0.f, 300.f}, 30, kDepth + 1);
    title_->color = {0.8f, 0.8f, 0.8f, 1.f};
    countdown_ = &Text(screen, "Countdown", {0.f, -290.f}, 30, kDepth + 1);
    card_.Build(screen, kDepth + 1);
    engine::SceneObject& progress = screen.AddChild("Progress");
    Put<ui::Sprite>(progress, "Track", Anchor::Center, kProgressAt, kProgressSize, kDepth + 1,
                    {0.2f, 0.2f, 0.22f, 1.f});
    Put<ui::Sprite>(progress, "Played", Anchor::Center, kProgressAt, kProgressSize, kDepth + 2,
                    {0.95f, 0.78f, 0.25f, 1.f});
    progress_ = &progress;

    const glm::vec2 closeSize{220.f, 64.f};
    auto& close = Put<ui::Button>(screen, "Close", Anchor::TopRight, {-140.f, -60.f}, closeSize,
                                  kDepth + 1, {0.3f, 0.3f, 0.34f, 1.f});
    close.Object().Add<engine::BoxVolume>().size = {closeSize.x, closeSize.y, 1.f};
    close.Object().Add<ui::KeyShortcut>().key = "escape";
    close.onClick.push_back([this] { Close(); });
    // Same anchor and offset as the button and one depth above it, so the text lies on the
    // button's face.
    Put<ui::Label>(close.Object(), "Text", Anchor::TopRight, {-140.f, -60.f}, closeSize, kDepth + 2,
                   glm::vec4(1.f))
        .fontSize = 26;
    close_ = &close.Object();
    fullScreen_ = &screen;
    screen.SetActive(false);
}

void AdScreen::Close() {
    auto* service = Engine().FindService<adnet::SdkService>();
    if (!service || closing_ || showing_ == adnet::AdKind::None) return;
    // Set before the viewer is told, so a second press finds the flag and does not close twice.
    closing_ = true;
    service->Network().GetViewer().CloseNow();
}

void AdScreen::OnFrame() {
    auto* service = Engine().FindService<adnet::SdkService>();
    if (!service) return;
    adnet::Sdk& sdk = service->Network();
    ShowBanners(sdk);

    const adnet::Viewer::Showing now = sdk.GetViewer().Current();
    const bool fullScreen =
        now.kind == adnet::AdKind::Interstitial || now.kind == adnet::AdKind::Rewarded;
    if (!fullScreen) {
        showing_ = adnet::AdKind::None;
        closing_ = false;
        fullScreen_->SetActive(false);
        return;
    }
    // Clearing closing_ here lets a new ad appear even when it follows directly on one that was
    // just closed.
    if (now.kind != showing_ || now.unitId != unit_) {
        showing_ = now.kind;
        unit_ = now.unitId;
        shownFor_ = 0.f;
        closing_ = false;
    }
    // Closed here: gone from the screen at once, whatever the network's thread still owes.
    if (closing_) {
        fullScreen_->SetActive(false);
        return;
    }
    fullScreen_->SetActive(true);
    // Ads run on the player's clock, not the game's (a pause stops the game's).
    shownFor_ += Engine().Time().realDeltaTime;

    const bool rewarded = showing_ == adnet::AdKind::Rewarded;
    title_->text = rewarded ? "Rewarded video" : "Advertisement";
    const float seconds = float(sdk.CurrentConfig().videoSeconds);
    // A video's picture sways as it plays; an interstitial's stands still.
    card_.Show(adnet::MakeCreative(unit_), Anchor::Center, kCardAt, kCardSize,
               rewarded ? 24.f * std::sin(shownFor_ * 2.f) : 0.f);
    progress_->SetActive(rewarded);
    // The played share of the video, such as 5 of 20 seconds giving 0.25. A length of zero counts
    // as fully played instead of dividing by zero.
    if (rewarded)
        progress_->FindChild("Played")->Get<ui::Sprite>()->SetFillAmount(
            seconds > 0.f ? shownFor_ / seconds : 1.f);
    ui::Label* closeText = close_->FindChild("Text")->Get<ui::Label>();
    if (rewarded) {
        // Shown rounded up, so 29.6 seconds left reads 30 and the last moment reads 1; the text
        // goes blank at zero.
        const float left = seconds - shownFor_;
        if (left <= 0.f) {
            countdown_->text = "";
            // Latched before WatchToEnd so that the next frame stops at the closing_ check above
            // and does not report the end again.
            closing_ = true;
            sdk.GetViewer().WatchToEnd();
            fullScreen_->SetActive(false);
            return;
        }
        countdown_->text = "Reward in " + std::to_string(int(std::ceil(left))) + " s";
        closeText->text = "Close: no reward";
        close_->SetActive(true);
    } else {
        // Until the close control comes, the player is told when it will.
        const float left = kCloseDelay - shownFor_;
        countdown_->text =
            left > 0.f ? "Close in " + std::to_string(int(std::ceil(left))) + " s" : "";
        closeText->text = "Close";
        // The delay is kept here and not in Close: until it has passed, the button and its escape
        // shortcut sit on an inactive object.
        close_->SetActive(left <= 0.f);
    }
}

void AdScreen::ShowBanners(adnet::Sdk&) {
    size_t used = 0;
    if (AdsPlugin* ads = AdsPlugin::Instance()) {
        for (const auto& [unit, view] : ads->_bannerPluginsDict) {
            // Slots are filled in dictionary order; once all three are taken, further visible
            // views are not drawn.
            if (used == banners_.size()) break;
            if (!view || view->IsDestroyed() || !view->IsLoaded() || !view->IsVisible()) continue;
            const glm::vec2 size = BannerSize(view->Size());
            const auto [anchor, offset] = BannerPlace(view->Position(), size);
            bannerViews_[used].Show(adnet::MakeCreative(unit), anchor, offset, size);
            banners_[used++]->SetActive(true);
        }
    }
    // Slots left over are switched off, which also clears them all when there is no ad service.
    for (size_t i = used; i < banners_.size(); ++i) banners_[i]->SetActive(false);
}
