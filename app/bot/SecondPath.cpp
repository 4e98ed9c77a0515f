#include "app/bot/SecondPath.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <optional>
#include <vector>

#include "app/Boot.h"
#include "app/bot/Autoplay.h"
#include "app/bot/Bot.h"
#include "app/bot/Hands.h"
#include "app/bot/PlayerView.h"
#include "app/bot/Steering.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/Volume.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kStageLimit = 180.f;  // game seconds a stage may take before the bot gives up
constexpr float kArrived = 0.6f;
constexpr float kFightRange = 11.f;  // enemies nearer than this are fought before anything else
constexpr float kDrinkBelow = 0.5f;  // of the maximum health
constexpr int kPotionsWanted = 3;

const std::string kHud = "UI Root/Camera/";
const std::string kCounters = kHud + "Anchor-TopRight/Panel/";
const std::string kCenter = kHud + "Anchor-Center/";

glm::vec2 Ground(glm::vec3 v) {
    return {v.x, v.z};
}

// The second path, played as a player would: eyes on the HUD and the world, hands on the
// stick and the buttons, a map of the walkable ground to plan walks on.
class Player {
  public:
    Player(engine::Runtime& runtime, bool clumsy, std::ostream& out)
        : runtime_(runtime), clumsy_(clumsy), out_(out), hands_(runtime) {
        paths_.panels = kCenter + "VictoryPanel";  // none of the level's panels here
        paths_.uiRoot = "UI Root";
    }

    SecondPathResult Play();

  private:
    // A count shown as "X12" / "x3" on the HUD, or 0 when it cannot be read.
    int Count(const std::string& path, const char* child) const {
        const engine::SceneObject* o = runtime_.Find(kCounters + path);
        const engine::SceneObject* c = o ? o->FindChild(child) : nullptr;
        const ui::Label* l = c ? c->Get<ui::Label>() : nullptr;
        if (!l || l->text.size() < 2) return 0;
        int n = 0;
        std::from_chars(l->text.data() + 1, l->text.data() + l->text.size(), n);
        return n;
    }
    void Report(const std::string& stage) {
        StageLine line;
        line.stage = stage;
        line.time = static_cast<float>(runtime_.Time().gameTime - start_);
        line.health =
            sight_.heroSeen && sight_.health >= 0.f ? static_cast<int>(sight_.health) : -1;
        line.coins = Count("Coins", "Label");
        line.stones = Count("Stones", "Label");
        line.keys = Count("Key", "Label");
        line.bloodPotions = Count("Blood", "Count");
        line.powerPotions = Count("Power", "Count");
        out_ << FormatStage(line) << "\n" << std::flush;
        result_.endedAt = stage;
    }
    bool InScene(const char* name) const {
        return runtime_.ActiveScene() && runtime_.ActiveScene()->Name() == name;
    }
    void Step() {
        runtime_.Step(kFrame);
        if (view_) view_->Look(sight_);
        if (sight_.heroSeen && sight_.health >= 0.f)
            result_.lowestHealth = std::min(result_.lowestHealth, static_cast<int>(sight_.health));
    }
    void NewView() {
        view_.emplace(runtime_, paths_);
        bot_.emplace(hands_, view_->Paths(), clumsy_, 1234u);
        view_->Look(sight_);
    }
    bool HeroDown() const { return sight_.heroSeen && sight_.health == 0.f; }
    const engine::NavMesh* Map() const {
        const engine::SceneObject* env = runtime_.Find("Environment");
        const auto* surface = env ? env->Get<engine::NavSurface>() : nullptr;
        return surface ? surface->mesh.get() : nullptr;
    }

    // Frames until `done`, each acted by `act`; false when the stage ran out of time or the
    // hero fell.
    bool Until(const std::function<bool()>& done, const std::function<void()>& act,
               float limit = kStageLimit) {
        const double end = runtime_.Time().gameTime + limit;
        while (!done()) {
            if (runtime_.Time().gameTime > end || HeroDown() || runtime_.QuitRequested())
                return false;
            // Passing the salesman opens his shop, which holds the stick: leave it.
            if (!shopping_ && ShopOpen()) {
                Tap(kCenter + "SalePanel/LeaveBtn");
                continue;
            }
            act();
            Step();
        }
        return true;
    }

    void Run(glm::vec2 direction) {
        hands_.Lift();
        hands_.Stick(StickFor(direction));
    }
    void Stand() { hands_.Stick({0.f, 0.f}); }

    // One frame of walking towards `goal` along the map; true once there.
    bool WalkTo(glm::vec3 goal) {
        const glm::vec3 at = sight_.hero;
        if (glm::length(Ground(goal - at)) < kArrived) return true;
        if (--replan_ <= 0 || path_.empty() || glm::length(Ground(pathGoal_ - goal)) > 0.1f) {
            path_.clear();
            if (const engine::NavMesh* map = Map()) path_ = map->FindPath(at, goal);
            pathGoal_ = goal;
            replan_ = 20;
        }
        while (!path_.empty() && glm::length(Ground(path_.front() - at)) < 0.4f)
            path_.erase(path_.begin());
        const glm::vec3 next = path_.empty() ? goal : path_.front();
        const glm::vec2 d = Ground(next - at);
        if (glm::length(d) > 1e-3f) Run(glm::normalize(d));
        return false;
    }

    // Enemies near enough to matter: fought (or, hurt, a potion first).
    bool Threatened() const {
        for (const glm::vec3& e : sight_.enemies)
            if (glm::length(Ground(e - sight_.hero)) < kFightRange) return true;
        return false;
    }
    void Fight(float dt) {
        if (MaybeDrink()) return;
        bot_->Act(sight_, dt);
    }
    // A good player drinks when hurt; a clumsy one forgets.
    bool MaybeDrink() {
        if (clumsy_ || sight_.healthMax <= 0.f) return false;
        if (sight_.health > kDrinkBelow * sight_.healthMax) return false;
        if (Count("Blood", "Count") <= 0) return false;
        const engine::SceneObject* potion = runtime_.Find(kCounters + "Blood");
        if (!potion || !ui::UiSystem::HitPoint(*potion)) return false;  // cooling down
        Stand();
        hands_.Tap(kCounters + "Blood", kFrame);
        return true;
    }

    // Walks to each goal while fighting whatever comes near.
    bool Visit(const std::function<std::optional<glm::vec3>()>& nextGoal) {
        return Until([&] { return !nextGoal().has_value() && !Threatened(); },
                     [&] {
                         if (Threatened()) {
                             Fight(kFrame);
                             return;
                         }
                         if (auto goal = nextGoal()) WalkTo(*goal);
                     });
    }

    // The nearest pickup still lying in the world between the two z lines.
    std::optional<glm::vec3> NearestPickup(float zMin, float zMax) const {
        std::optional<glm::vec3> best;
        float bestDistance = 1e9f;
        const engine::SceneObject* world = runtime_.Find("World");
        auto consider = [&](const engine::SceneObject& o) {
            const glm::vec3 p = o.Position();
            if (p.z < zMin || p.z > zMax) return;
            const float d = glm::length(Ground(p - sight_.hero));
            if (d < bestDistance) bestDistance = d, best = p;
        };
        if (world)
            for (const auto& child : world->Children()) {
                const std::string& n = child->name;
                if (child->ActiveInHierarchy() &&
                    (n.rfind("Coin", 0) == 0 || n.rfind("Stone", 0) == 0 || n.rfind("Key", 0) == 0))
                    consider(*child);
            }
        // Coins the enemies left.
        if (const engine::Scene* scene = runtime_.ActiveScene())
            for (const auto& root : scene->Roots())
                if (root->name == "CoinPickup" && root->ActiveInHierarchy()) consider(*root);
        return best;
    }

    bool ShopOpen() const {
        const engine::SceneObject* sale = runtime_.Find(kCenter + "SalePanel");
        return sale && sale->ActiveInHierarchy();
    }
    bool ThroughDoor(int n, float wallZ);
    bool Shop();
    bool Tap(const std::string& path) { return hands_.Tap(path, kFrame); }
    bool BossFight();

    engine::Runtime& runtime_;
    bool clumsy_;
    std::ostream& out_;
    Hands hands_;
    HudPaths paths_;
    std::optional<PlayerView> view_;
    std::optional<Bot> bot_;
    Sight sight_;
    double start_ = 0;
    SecondPathResult result_;
    bool shopping_ = false;
    std::vector<glm::vec3> path_;
    glm::vec3 pathGoal_{0.f};
    int replan_ = 0;
};

bool Player::ThroughDoor(int n, float wallZ) {
    // Up to the door's volume, then on through the doorway once it has slid aside.
    if (!Until([&] { return WalkTo({0.f, 0.f, wallZ - 2.f}); }, [] {})) return false;
    const glm::vec3 beyond{0.f, 0.f, wallZ + 3.f};
    if (!Until([&] { return WalkTo(beyond); }, [] {}, 20.f)) {
        Report("door " + std::to_string(n) + " stays shut");
        return false;
    }
    Report("door " + std::to_string(n) + " open");
    return true;
}

bool Player::Shop() {
    const engine::SceneObject* man = runtime_.FindByTag("SalesMan");
    if (!man) return false;
    const glm::vec3 at = man->Position() + glm::vec3(1.2f, 0.f, 0.f);
    shopping_ = true;
    const bool there = Until([&] { return ShopOpen(); }, [&] { WalkTo(at); }, 60.f);
    shopping_ = false;
    if (!there) return false;
    Stand();
    Step();
    // A key for the stones, then as many health potions as the coins pay for; each number
    // panel closed before the next tab, the shop left at the end.
    const int keys = Count("Stones", "Label") / 10;
    if (keys > 0) {
        Tap(kCenter + "SalePanel/KeySaleButton");
        for (int i = 0; i < keys; ++i) Tap(kCenter + "KeySaleNumPanel/Plus");
        Tap(kCenter + "KeySaleNumPanel/Buy");
        Tap(kCenter + "KeySaleNumPanel/Close");
    }
    const int potions = clumsy_ ? 0 : std::min(kPotionsWanted, Count("Coins", "Label") / 50);
    if (potions > 0) {
        Tap(kCenter + "SalePanel/BloodSaleButton");
        for (int i = 0; i < potions; ++i) Tap(kCenter + "BloodSaleNumPanel/Plus");
        Tap(kCenter + "BloodSaleNumPanel/Buy");
        Tap(kCenter + "BloodSaleNumPanel/Close");
    }
    Step();
    Report("shop");
    Tap(kCenter + "SalePanel/LeaveBtn");
    return true;
}

bool Player::BossFight() {
    engine::SceneObject* boss = runtime_.FindByTag("Boss");
    if (!boss) return false;
    // The fight is over when the victory shows, as a player sees it.
    const engine::SceneObject* victory = runtime_.FindIncludingInactive(kCenter + "VictoryPanel");
    auto won = [&] { return victory && victory->ActiveInHierarchy(); };
    // Awake, the boss's health shows along the top of the screen.
    const engine::SceneObject* bar = runtime_.Find(kHud + "Anchor-Top/BossBar");
    const ui::Sprite* fill = bar ? bar->Get<ui::Sprite>() : nullptr;
    auto awake = [&] { return fill && fill->Enabled(); };
    // Into the wake-up volume.
    if (!Until(
            awake,
            [&] {
                WalkTo({0.f, 0.f, 4.f});
            },
            60.f))
        return false;
    Report("boss awake");
    const bool dead = Until(
        won,
        [&] {
            sight_.enemies = {boss->Position()};
            Fight(kFrame);
        },
        300.f);
    Stand();
    hands_.Lift();
    if (!dead) {
        Report(HeroDown() ? "hero dead" : "boss still standing");
        return false;
    }
    Report("boss dead");
    return true;
}

SecondPathResult Player::Play() {
    StartScene(runtime_, "Menu");
    start_ = runtime_.Time().gameTime;
    Step();
    // The curtain takes a couple of seconds to let go of the screen.
    const std::string begin = kCenter + "BeginBtn";
    if (!Until([&] { return !InScene("Menu"); }, [&] { Tap(begin); }, 20.f)) return result_;
    Report("menu");
    if (!Until([&] { return InScene("Scene1"); }, [] {}, 30.f)) return result_;
    NewView();
    Step();
    Report("world");

    // The first part of the world, up to the first door.
    if (!Visit([&] { return NearestPickup(-40.f, -1.f); })) return Report("world"), result_;
    Report("pickups before door 1");
    if (!ThroughDoor(1, 0.f)) return result_;
    // Behind it the spawners: fight what comes, take what lies about (the enemies' coins too).
    if (!Visit([&] { return NearestPickup(0.5f, 29.f); })) return Report("fights"), result_;
    Report("fights and pickups before door 2");
    if (!Shop()) return Report("shop"), result_;
    if (!ThroughDoor(2, 30.f)) return result_;
    if (!Until([&] { return InScene("Scene2"); }, [&] { WalkTo({0.f, 0.f, 50.f}); }, 60.f))
        return Report("passage"), result_;
    NewView();
    Step();
    Report("arena");
    if (!BossFight()) return result_;

    const std::string again = kCenter + "FinallyStopPanel/GameAgainBtn";
    for (int i = 0; i < 60; ++i) Step();  // the victory sinks in
    if (!Until([&] { return InScene("Menu"); }, [&] { Tap(again); }, 10.f)) return result_;
    Step();
    Report("play again: menu");
    result_.won = true;
    return result_;
}

}  // namespace

std::string FormatStage(const StageLine& l) {
    const std::string head = l.stage + ": t " + Decimal(l.time, 1) + " s, ";
    // Off the world's screens there is no hero and no HUD to read counts from.
    if (l.health < 0) return head + "no hero on screen";
    return head + "health " + std::to_string(l.health) + ", coins " + std::to_string(l.coins) +
           ", stones " + std::to_string(l.stones) + ", keys " + std::to_string(l.keys) +
           ", potions " + std::to_string(l.bloodPotions) + " health, " +
           std::to_string(l.powerPotions) + " power";
}

SecondPathResult PlaySecondPath(engine::Runtime& runtime, bool clumsy, std::ostream& out) {
    return Player(runtime, clumsy, out).Play();
}

int RunSecondPath(engine::Runtime& runtime, bool clumsy, std::ostream& out) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double gameStart = runtime.Time().gameTime;
    // A run that logged an error (a broken table) proves nothing about the bot.
    engine::LogCapture errors([](std::string_view line) { return line.starts_with("error: "); });
    const SecondPathResult r = PlaySecondPath(runtime, clumsy, out);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    auto lines = errors.Lines();
    // Cut short (a signal): no boss fight lost.
    if (const std::string why = StopReason(runtime); lines.empty() && !why.empty()) {
        lines.push_back("error: " + why);
        engine::LogError(why);
    }
    if (!lines.empty()) out << lines.front() << "\n";
    out << "second path: " << (r.won ? "won" : "lost") << " (ended at " << r.endedAt
        << ", lowest health " << r.lowestHealth << "); "
        << Decimal(runtime.Time().gameTime - gameStart, 1) << " s of game time in "
        << Decimal(wall, 2) << " s" << (lines.empty() ? "" : "; stopped by an error") << "\n";
    if (!lines.empty()) return kExitError;
    return r.won ? kExitOk : kExitLost;
}

}  // namespace app
