#include "app/bot/Campaign.h"

#include <charconv>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/bot/Autoplay.h"
#include "app/bot/Hands.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/state/StoreKeys.h"

namespace app {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kTries = 3;              // attempts at one level before the campaign gives up
constexpr int kSkinReserve = 100;      // coins kept back when buying a skin
constexpr int kBlindSkinPurse = 1000;  // coins to try a skin whose price is hidden
constexpr float kPatience = 30.f;      // seconds to wait for a screen before giving up

// What the bot can read off the screens, by path.
class Screen {
  public:
    explicit Screen(engine::Runtime& runtime) : runtime_(runtime) {}

    bool Shown(const std::string& path) const { return runtime_.Find(path) != nullptr; }
    bool Pressable(const std::string& path) const {
        const engine::SceneObject* o = runtime_.Find(path);
        const ui::Button* b = o ? o->Get<ui::Button>() : nullptr;
        return b && b->interactable;
    }
    std::optional<int> Number(const std::string& path) const {
        const engine::SceneObject* o = runtime_.Find(path);
        const ui::Label* l = o ? o->Get<ui::Label>() : nullptr;
        if (!l) return std::nullopt;
        int n = 0;
        auto [p, ec] = std::from_chars(l->text.data(), l->text.data() + l->text.size(), n);
        if (ec != std::errc() || p != l->text.data() + l->text.size()) return std::nullopt;
        return n;
    }
    std::string Text(const std::string& path) const {
        const engine::SceneObject* o = runtime_.Find(path);
        const ui::Label* l = o ? o->Get<ui::Label>() : nullptr;
        return l ? l->text : std::string();
    }
    std::string Scene() const {
        return runtime_.ActiveScene() ? runtime_.ActiveScene()->Name() : std::string();
    }

  private:
    engine::Runtime& runtime_;
};

class Player {
  public:
    Player(engine::Runtime& runtime, const BotOptions& options, std::ostream& out)
        : runtime_(runtime), options_(options), out_(out), hands_(runtime), screen_(runtime) {}

    int Play();

  private:
    // Steps until `predicate` holds; false after kPatience seconds of the clock (real time:
    // a screen that stopped game time must not stop the waiting).
    template <class Predicate>
    bool WaitFor(Predicate predicate) {
        const double until = runtime_.Time().realTime + kPatience;
        while (!predicate()) {
            if (runtime_.Time().realTime > until || runtime_.QuitRequested()) return false;
            runtime_.Step(kFrame);
        }
        return true;
    }
    bool WaitForScene(const char* name) {
        return WaitFor([&] { return screen_.Scene() == name; });
    }
    bool Tap(const std::string& path) { return hands_.Tap(path, kFrame); }
    // A buy button, and yes to the price it asks.
    void Buy(const std::string& path);
    int Coins() const { return engine::Store::Of(runtime_).GetInt(StoreKeys::TotalCoin, 0); }

    bool Consent();
    bool ChooseLevel();
    bool ChooseCharacter();
    void MaybeBuySkin(int character);
    bool BetterCharacterAffordable() const;
    // Now and then, when the purse allows, back to the screen for a skin.
    bool SkinWorthAVisit() const;

    engine::Runtime& runtime_;
    const BotOptions& options_;
    std::ostream& out_;
    Hands hands_;
    Screen screen_;
    int level_ = 0;
    int character_ = 0;
    std::string characterName_;
    std::string step_;  // where the player is, for the line when it gets stuck
    // Prices seen on the character screen, and whether each character is owned.
    std::vector<std::optional<int>> prices_;
    std::vector<bool> owned_;
    bool skinsLeft_ = false;           // the character on show has skins not owned
    std::optional<int> cheapestSkin_;  // the cheapest of them whose price is shown
};

const std::string kUi = "UI Root/";

void Player::Buy(const std::string& path) {
    Tap(path);
    if (screen_.Shown(kUi + "PurchasePanel")) Tap(kUi + "PurchasePanel/Yes");
}
const std::string kLevelsGrid = kUi + "LevelSelection/Levels/Level";
const std::string kPanels = "UI Root/Camera/Anchor-Center/Panels/";

bool Player::Consent() {
    step_ = "the consent screen";
    if (!WaitFor([&] { return screen_.Shown(kUi + "TermsPanel") || screen_.Scene() != "Consent"; }))
        return false;
    if (screen_.Shown(kUi + "TermsPanel")) Tap(kUi + "TermsPanel/Agree");
    return WaitForScene("MainMenu");
}

bool Player::ChooseLevel() {
    step_ = "the level selection";
    if (!Tap(kUi + "Menu/Play")) return false;
    runtime_.Step(kFrame);
    // The highest level whose button takes a press.
    level_ = 0;
    for (int n = LevelCount(); n >= 1 && level_ == 0; --n)
        if (screen_.Pressable(kLevelsGrid + std::to_string(n))) level_ = n;
    if (level_ == 0 || !Tap(kLevelsGrid + std::to_string(level_))) return false;
    if (!Tap(kUi + "LevelSelection/Next")) return false;
    return WaitForScene("TankSelection");
}

bool Player::ChooseCharacter() {
    step_ = "the character screen";
    runtime_.Step(kFrame);
    const std::string buttons = kUi + "CharacterButtons/Character";
    int count = 0;
    while (runtime_.Find(buttons + std::to_string(count))) ++count;
    prices_.assign(count, std::nullopt);
    owned_.assign(count, false);
    // From the strongest down: the first one owned, or affordable, is the one.
    int chosen = -1;
    for (int i = count - 1; i >= 0; --i) {
        if (!Tap(buttons + std::to_string(i))) return false;
        owned_[i] = screen_.Shown(kUi + "Play");
        prices_[i] = screen_.Number(kUi + "TankPrice");
        if (chosen >= 0) continue;  // looking on, to know the prices
        if (owned_[i]) {
            chosen = i;
        } else if (prices_[i] && *prices_[i] <= Coins()) {
            const int before = Coins();
            Buy(kUi + "Buy");
            if (screen_.Shown(kUi + "Play")) {
                owned_[i] = true;
                chosen = i;
                out_ << "bought " << screen_.Text(buttons + std::to_string(i) + "/Label") << " for "
                     << (before - Coins()) << " coins, " << Coins() << " left\n";
            }
        }
    }
    if (chosen < 0) return false;
    character_ = chosen;
    characterName_ = screen_.Text(buttons + std::to_string(chosen) + "/Label");
    if (!Tap(buttons + std::to_string(chosen))) return false;
    MaybeBuySkin(chosen);
    if (!Tap(kUi + "Play")) return false;
    return WaitForScene("GamePlay");
}

// Spare coins go on the first skin not yet owned, as far as the purse goes.
void Player::MaybeBuySkin(int character) {
    skinsLeft_ = false;
    cheapestSkin_.reset();
    if (character == 0) return;
    const std::string selector = kUi + "Skins/Skins" + std::to_string(character) + "/Skin";
    bool bought = false, previewed = false;
    for (int k = 0; runtime_.Find(selector + std::to_string(k)); ++k) {
        Tap(selector + std::to_string(k));
        previewed = true;
        const std::string buy = kUi + "SkinBuy" + std::to_string(k);
        if (!screen_.Shown(buy)) continue;  // owned already
        // Characters 3 to 5 hide skin prices: then only a fuller purse tries.
        const std::optional<int> price =
            screen_.Number(kUi + "SkinPrices/Price" + std::to_string(k));
        if (bought || (price ? *price + kSkinReserve > Coins() : Coins() < kBlindSkinPurse)) {
            skinsLeft_ = true;
            if (price && (!cheapestSkin_ || *price < *cheapestSkin_)) cheapestSkin_ = price;
            continue;
        }
        const int before = Coins();
        Buy(buy);
        if (screen_.Shown(kUi + "OutOfCashPanel")) {
            Tap(kUi + "OutOfCashPanel/Ok");
            skinsLeft_ = true;
            continue;
        }
        bought = true;
        out_ << "bought skin " << k << " of " << characterName_ << " for " << (before - Coins())
             << " coins, " << Coins() << " left\n";
    }
    if (!previewed) return;
    // Back to what the character owns: away and back again shows its stored skin, and the
    // play button with it (the button of the one on show takes no press).
    Tap(kUi + "CharacterButtons/Character0");
    Tap(kUi + "CharacterButtons/Character" + std::to_string(character));
}

bool Player::SkinWorthAVisit() const {
    if (!skinsLeft_ || level_ % 4 != 0) return false;
    return cheapestSkin_ ? *cheapestSkin_ + kSkinReserve <= Coins() : Coins() >= kBlindSkinPurse;
}

bool Player::BetterCharacterAffordable() const {
    for (size_t i = character_ + 1; i < prices_.size(); ++i)
        if (!owned_[i] && prices_[i] && *prices_[i] <= Coins()) return true;
    return false;
}

int Player::Play() {
    const RunClock clock(runtime_);
    if (const std::string table = LevelTableError(); !table.empty()) {
        out_ << "campaign: error: " << table << "\n";
        engine::LogError(table);
        return kExitError;
    }
    StartScene(runtime_);
    int won = 0;
    std::set<int> played;  // a save further on starts further on: only these count
    bool ok = Consent() && ChooseLevel() && ChooseCharacter();
    int tries = 0;
    int gaveUpAt = 0;
    while (ok) {
        for (int i = 0; i < 2; ++i) runtime_.Step(kFrame);
        step_ = "level " + std::to_string(level_);
        played.insert(level_);
        LevelResult r = PlayLoadedLevel(runtime_, level_, options_);
        if (!r.error.empty()) {
            out_ << r.error << "\n";
            engine::LogError(r.error.substr(r.error.find(' ') + 1));
            ok = false;
            break;
        }
        out_ << "level " << level_ << ": " << characterName_ << " " << (r.won ? "won" : "lost")
             << " in " << Decimal(r.used, 1) << " s, lowest health " << Decimal(r.lowestHealth, 0)
             << ", coins " << Coins() << "\n"
             << std::flush;
        if (!r.won) {
            if (++tries >= kTries) {  // lost for good: not stuck
                gaveUpAt = level_;
                break;
            }
            step_ = "the fail panel";
            Tap(kPanels + "FailPanel/RestartBtn");
            ok = WaitFor([&] { return screen_.Shown(kPanels + "ObjectivePanel"); });
            continue;
        }
        ++won;
        tries = 0;
        // Some wins ask for a rating over the win panel.
        if (screen_.Shown(kPanels + "RatePanel")) Tap(kPanels + "RatePanel/CloseBtn");
        step_ = "the win panel";
        if (level_ == LevelCount()) {
            Tap(kPanels + "WinPanel/NextBtn");
            ok = WaitForScene("MainMenu");
            break;
        }
        if (BetterCharacterAffordable() || SkinWorthAVisit()) {
            // Back through the screens: the menu, the next open level, the shop.
            Tap(kPanels + "WinPanel/MenuBtn");
            ok = WaitForScene("MainMenu") && ChooseLevel() && ChooseCharacter();
            continue;
        }
        Tap(kPanels + "WinPanel/NextBtn");
        ++level_;
        ok = WaitFor([&] { return screen_.Shown(kPanels + "ObjectivePanel"); });
    }
    const bool home = screen_.Scene() == "MainMenu";
    if (!ok) {
        // What stopped it, when the run knows (a scene whose content did not load).
        const std::string why = StopReason(runtime_);
        const std::string line = "the campaign got no further than " + step_ + " (scene " +
                                 screen_.Scene() + ")" + (why.empty() ? "" : ": " + why);
        out_ << "error: " << line << "\n";
        engine::LogError(line);
    }
    out_ << "campaign: won " << won << " of " << played.size()
         << (home ? ", back at the main menu" : "");
    // Without this a reader sees the same lost level repeated and no reason the run ended.
    if (gaveUpAt) out_ << ", gave up at level " << gaveUpAt << " after " << kTries << " tries";
    out_ << "; " << clock.Summary() << "\n";
    if (!ok) return kExitError;
    return won == static_cast<int>(played.size()) && home ? kExitOk : kExitLost;
}

}  // namespace

int RunCampaign(engine::Runtime& runtime, const BotOptions& options, std::ostream& out) {
    Player player(runtime, options, out);
    return player.Play();
}

}  // namespace app
