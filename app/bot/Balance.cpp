/*
 * Plays each chosen level once with every character in the table and prints the results as a grid,
 * then lists the games a character lost although a cheaper one won that level. Before each game
 * the store's game keys are put back and the runtime is reseeded, so one game's progress does not
 * leak into the next. Each row's wins are gathered first, because the price comparison needs the
 * whole row. The first error ends the run.
 */
#include "app/bot/Balance.h"

#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "app/Boot.h"
#include "content/scenes/Tables.h"
#include "engine/core/ContentDirectory.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/state/StoreKeys.h"

namespace app {
namespace {

constexpr uint32_t kSeed = 0x5eed;  // every game draws the same random numbers
constexpr size_t kLevelColumn = 6;
constexpr size_t kColumn = 19;  // "lost 100.0/520 100" and a space

// The game's keys as the store held them before the first game: each game starts from them,
// and the run leaves them so.
class StoreStart {
  public:
    // Values are copied, since the games overwrite the store; nullopt records that a key was
    // absent.
    explicit StoreStart(engine::Store& store) : store_(store) {
        for (std::string_view key : StoreKeys::All) {
            const engine::StoreValue* v = store.Find(key);
            kept_.emplace_back(key, v ? std::optional(*v) : std::nullopt);
        }
    }
    // Runs on every way out of RunBalance once the snapshot is taken, so the last game's writes
    // are undone too.
    ~StoreStart() { Restore(); }
    StoreStart(const StoreStart&) = delete;
    StoreStart& operator=(const StoreStart&) = delete;

    // Writes only what differs: most keys no game touches.
    void Restore() const {
        for (const auto& [key, value] : kept_) {
            const engine::StoreValue* now = store_.Find(key);
            // A key absent at the start is deleted rather than set to some default, so it reads as
            // missing again.
            if (!value) {
                if (now) store_.DeleteKey(key);
            } else if (!now || *now != *value) {
                store_.Set(key, *value);
            }
        }
    }

  private:
    engine::Store& store_;
    std::vector<std::pair<std::string_view, std::optional<engine::StoreValue>>> kept_;
};

// Text already at or past the width comes back whole with no space added, so a long name pushes
// later columns right.
std::string Padded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Changes its argument. For a line of spaces only, find_last_not_of gives npos, and npos + 1 wraps
// to 0, so the whole line is erased.
std::string& TrimmedRight(std::string& line) {
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// A win in 42.34 s of 120 with health down to 63 gives "won 42.3/120 63"; a health never read
// shows as -1.
std::string Cell(const LevelResult& r) {
    return std::string(r.won ? "won " : "lost ") + Decimal(r.used, 1) + "/" +
           Decimal(r.allowed, 0) + " " + Decimal(r.lowestHealth, 0);
}

std::string Named(const content::HeroEntry& hero) {
    return hero.name + " (" + std::to_string(hero.price) + ")";
}

}  // namespace

int RunBalance(engine::Runtime& runtime, const BotOptions& options, std::ostream& out) {
    const auto [first, last, levelsRefused] = ChosenLevels(options);
    std::vector<std::string> errors;
    const std::vector<content::HeroEntry> heroes =
        content::LoadCharacters(engine::ContentDirectory() / "data", errors);
    // The first problem found wins: level choice, then character table, then an empty table.
    const std::string refused = !levelsRefused.empty() ? levelsRefused
                                : !errors.empty()      ? errors.front()
                                : heroes.empty()       ? "the character table has no character"
                                                       : "";
    if (!refused.empty()) {
        out << "balance: error: " << refused << "\n";
        engine::LogError(refused);
        return kExitError;
    }

    out << "balance: " << heroes.size() << " characters on levels " << first << "-" << last
        << ", each game from the same start; a cell: won|lost, game seconds used/allowed, "
           "lowest health\n";
    std::string header = Padded("level", kLevelColumn);
    for (const content::HeroEntry& hero : heroes) header += Padded(Named(hero), kColumn);
    out << TrimmedRight(header) << "\n" << std::flush;

    const RunClock clock(runtime);
    const StoreStart start(engine::Store::Of(runtime));
    int won = 0, played = 0;
    std::string error;
    std::vector<std::string> worse;  // "Tora (400) lost level 17, won by Kaze (0)"
    for (int level = first; level <= last && error.empty(); ++level) {
        std::string row = Padded(std::to_string(level), kLevelColumn);
        std::vector<bool> wins;
        for (size_t c = 0; c < heroes.size(); ++c) {
            // PlayLevel stores the level and character and may raise LevelOpen, so both the store
            // and the random draws are reset before every game, not once per level.
            start.Restore();
            runtime.SeedRandom(kSeed);
            BotOptions one = options;
            // A character's number is its place in the table, which PlayLevel writes to the store.
            one.character = static_cast<int>(c);
            const LevelResult r = PlayLevelChecked(runtime, level, one);
            ++played;
            if (!r.error.empty()) {
                error = r.error;
                // The cells already finished in this row are still printed, above the error.
                out << TrimmedRight(row) << "\nlevel " << level << ", " << heroes[c].name << ": "
                    << error << "\n";
                break;
            }
            won += r.won ? 1 : 0;
            wins.push_back(r.won);
            row += Padded(Cell(r), kColumn);
        }
        // After an error wins is shorter than heroes, and the comparison below indexes it for
        // every character.
        if (!error.empty()) break;
        out << TrimmedRight(row) << "\n" << std::flush;
        for (size_t c = 0; c < heroes.size(); ++c) {
            if (wins[c]) continue;
            for (size_t cheaper = 0; cheaper < heroes.size(); ++cheaper) {
                // Only a strictly lower price counts. The break keeps one entry per lost game,
                // naming the first cheaper winner in table order: with prices 0, 400 and 900 where
                // only the last lost, the entry names the one at 0.
                if (wins[cheaper] && heroes[cheaper].price < heroes[c].price) {
                    worse.push_back(Named(heroes[c]) + " lost level " + std::to_string(level) +
                                    ", won by " + Named(heroes[cheaper]));
                    break;
                }
            }
        }
    }

    out << "balance: won " << won << " of " << played << "; ";
    if (worse.empty()) {
        out << "each character won every level a cheaper one won";
    } else {
        out << "worse than a cheaper character: ";
        for (size_t i = 0; i < worse.size(); ++i) out << (i ? "; " : "") << worse[i];
    }
    out << "; " << clock.Summary();
    if (!error.empty()) out << "; stopped by an error";
    out << "\n";
    // An error outranks the score. A level lost by every character adds nothing to worse but still
    // gives kExitLost.
    if (!error.empty()) return kExitError;
    return won == played ? kExitOk : kExitLost;
}

}  // namespace app
