/*
 * Fills a Sight from the scene, one call to Look per frame, through handles kept between calls.
 * Look first refreshes those handles: the HUD until its panels turn up, the hero when the handle
 * is empty, the enemies on a countdown. Then it reads them into the Sight, resetting old values so
 * that nothing lingers from the frame before. Enemies are paired with health bars by position, and
 * a pair lasts from one rescan to the next.
 */
#include "app/bot/PlayerView.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace app {
namespace {

// Enemies come and go rarely (a spawn, a removal two seconds after a kill): a look around
// twice a second is plenty.
constexpr int kRescanFrames = 30;
// A bar floats right above its enemy's head.
constexpr float kBarMatchDistance = 1.5f;

// The number must fill the whole range: an empty range or trailing characters, as in "12a", give
// nullopt.
std::optional<float> ParseNumber(const char* first, const char* last) {
    float v = 0.f;
    auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last) return std::nullopt;
    return v;
}

// Height is left out, so a bar floating over a head still measures as close.
float GroundDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The fill of a health bar among a world object's own widgets or its children's.
ui::FilledWidget* BarOf(const engine::SceneObject& root) {
    // The root's own fill wins, then the first direct child with one; deeper descendants are not
    // searched.
    if (auto* fill = root.Get<ui::FilledWidget>()) return fill;
    for (int i = 0; i < root.ChildCount(); ++i)
        if (auto* fill = root.Child(i)->Get<ui::FilledWidget>()) return fill;
    return nullptr;
}

}  // namespace

// Both sides of the first colon must parse, even when the minutes are negative. "1:5" gives 1 * 60
// + 5 = 65 seconds, and "0:60" gives 60.
std::optional<float> ParseClock(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const char* s = text.data();
    auto minutes = ParseNumber(s, s + colon);
    auto seconds = ParseNumber(s + colon + 1, s + text.size());
    if (!minutes || !seconds) return std::nullopt;
    // Negative minutes: the time is out, whatever the seconds say.
    if (*minutes < 0.f) return *minutes * 60.f;
    return *minutes * 60.f + *seconds;
}

PlayerView::PlayerView(engine::Runtime& runtime, HudPaths paths)
    : runtime_(runtime), paths_(std::move(paths)) {}

void PlayerView::FindHud() {
    auto label = [this](const std::string& path) -> ui::Label* {
        engine::SceneObject* o = runtime_.Find(path);
        return o ? o->GetInChildren<ui::Label>() : nullptr;
    };
    healthText_ = label(paths_.healthText);
    timeText_ = label(paths_.timeText);
    if (engine::SceneObject* o = runtime_.Find(paths_.powerBar))
        powerBar_ = o->Get<ui::FilledWidget>();
    panels_ = runtime_.Find(paths_.panels);
    for (size_t i = 0; i < skills_.size(); ++i) {
        skills_[i] = runtime_.Find(paths_.skillButtons[i]);
        if (engine::SceneObject* b = skills_[i].Get())
            covers_[i] = b->GetInChildren<ui::Sprite>(true);
    }
    // The panels alone decide this: until they are found, each Look searches the whole HUD again.
    hudFound_ = panels_.Get() != nullptr;
}

void PlayerView::RescanEnemies() {
    std::vector<Enemy> seen;
    for (engine::SceneObject* o : runtime_.FindAllByTag(paths_.enemyTag)) {
        Enemy e{o, {}};
        // A known enemy keeps its bar, so a pair holds even after another bar has come nearer.
        for (const Enemy& known : enemies_)
            if (known.body.Get() == o) e.bar = known.bar;
        seen.push_back(std::move(e));
    }
    enemies_ = std::move(seen);
    MatchBars();
}

// Pairs each enemy not yet paired with the nearest unclaimed bar above it.
void PlayerView::MatchBars() {
    std::vector<ui::FilledWidget*> bars;
    if (const engine::Scene* scene = runtime_.ActiveScene()) {
        for (const auto& root : scene->Roots()) {
            if (root->name == paths_.uiRoot || !root->ActiveInHierarchy()) continue;
            if (root->Get<ui::Widget>()) continue;  // screen widgets, not world ones
            if (ui::FilledWidget* fill = BarOf(*root)) bars.push_back(fill);
        }
    }
    // Claimed bars go before any pairing starts, so a newcomer cannot take one from an enemy later
    // in the list.
    for (const Enemy& e : enemies_)
        if (ui::FilledWidget* b = e.bar.Get()) std::erase(bars, b);
    for (Enemy& e : enemies_) {
        if (e.bar.Get() || bars.empty()) continue;
        const glm::vec3 at = e.body->Position();
        // The limit doubles as the starting best: with bars at 0.4 and 1.2 the first wins, and one
        // at exactly 1.5 never matches. An enemy left without a bar tries again at the next
        // rescan.
        float best = kBarMatchDistance;
        ui::FilledWidget* match = nullptr;
        for (ui::FilledWidget* b : bars) {
            const float d = GroundDistance(at, b->Object().Position());
            if (d < best) best = d, match = b;
        }
        if (match) {
            e.bar = match;
            std::erase(bars, match);
        }
    }
}

void PlayerView::Look(Sight& s) {
    if (!hudFound_) FindHud();
    if (!hero_.Get()) hero_ = runtime_.FindByTag(paths_.heroTag);
    // The countdown starts at 0, so the first Look scans at once, then every 30th call after it.
    if (--framesToRescan_ <= 0) {
        RescanEnemies();
        framesToRescan_ = kRescanFrames;
    }

    s.heroSeen = false;
    if (const engine::SceneObject* hero = hero_.Get(); hero && hero->ActiveInHierarchy()) {
        s.heroSeen = true;
        s.hero = hero->Position();
    }

    s.enemies.clear();
    for (const Enemy& e : enemies_) {
        const engine::SceneObject* body = e.body.Get();
        // The body may have gone since the last rescan, so the handle is checked every frame.
        if (!body || !body->ActiveInHierarchy()) continue;
        const ui::FilledWidget* bar = e.bar.Get();
        // An enemy with no bar matched yet still counts as alive.
        if (bar && bar->FillAmount() <= 0.f) continue;  // an empty bar: down, not a threat
        s.enemies.push_back(body->Position());
    }

    // "80/100" gives 80 and 100. Each half is parsed by itself, so one that cannot be read stays
    // −1 without spoiling the other.
    s.health = s.healthMax = -1.f;
    if (const ui::Label* l = healthText_.Get()) {
        const size_t slash = l->text.find('/');
        if (slash != std::string::npos) {
            const char* t = l->text.data();
            if (auto now = ParseNumber(t, t + slash)) s.health = *now;
            if (auto max = ParseNumber(t + slash + 1, t + l->text.size())) s.healthMax = *max;
        }
    }
    s.power = powerBar_.Get() ? powerBar_->FillAmount() : -1.f;

    for (size_t i = 0; i < skills_.size(); ++i) {
        const engine::SceneObject* b = skills_[i].Get();
        const ui::Sprite* cover = covers_[i].Get();
        // A cover still filled to 0.3 means not ready; a button without a cover depends only on
        // being active and having a point to press.
        s.skillReady[i] = b && b->ActiveInHierarchy() && (!cover || cover->FillAmount() <= 0.f) &&
                          ui::UiSystem::HitPoint(*b).has_value();
    }

    s.timeLeft.reset();
    if (const ui::Label* l = timeText_.Get(); l && l->Object().ActiveInHierarchy())
        s.timeLeft = ParseClock(l->text);

    s.won = s.failed = false;
    if (const engine::SceneObject* p = panels_.Get()) {
        // Panels are told apart by child order, and the count is checked before each child is
        // touched.
        s.won = p->ChildCount() > 0 && p->Child(0)->ActiveSelf();
        s.failed = p->ChildCount() > 1 && p->Child(1)->ActiveSelf();
    }
    s.offer = runtime_.Find(paths_.offerDecline) != nullptr;
}

}  // namespace app
