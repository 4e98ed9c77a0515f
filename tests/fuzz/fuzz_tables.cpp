// Every content table, one at a time replaced by the input (its first byte picks which),
// the others as shipped: the loaders must name a problem, never crash.
#include <array>
#include <string>
#include <vector>

#include "content/scenes/SecondPathTables.h"
#include "content/scenes/Tables.h"
#include "engine/core/ContentDirectory.h"
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// clang-format off
constexpr std::array<const char*, 13> kTables = {
    "levels.json",         "characters.json",      "objectives.json",       "world.json",
    "boss.json",           "anim/hero.json",       "anim/enemy.json",       "anim/boss.json",
    "anim/iron_door.json", "anim/hero_poses.json", "anim/enemy_poses.json", "anim/boss_poses.json",
    "anim/salesman_poses.json"};
// clang-format on

const std::filesystem::path& DataDir() {
    // The copy is made once per process, on the first call, and every later input reuses it. That
    // is why each run must leave the directory as it found it.
    static const std::filesystem::path dir = [] {
        engine::SetLogEcho(false);
        const auto d = fuzz::ScratchDir() / "data";
        std::filesystem::copy(engine::ContentDirectory() / "data", d,
                              std::filesystem::copy_options::recursive);
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto& dir = DataDir();
    // The remainder keeps the index inside the table list: byte 0 gives levels.json, and with 13
    // entries byte 17 gives 17 % 13 = 4, boss.json.
    const auto file = dir / kTables[data[0] % kTables.size()];
    const auto shipped = engine::ContentDirectory() / "data" / kTables[data[0] % kTables.size()];
    fuzz::WriteFile(file, fuzz::Text(data + 1, size - 1));
    std::vector<std::string> errors;
    const content::GamePlayTables tables = content::LoadGamePlayTables(dir, errors);
    // The world loader needs the kinds read by the call before it, so a damaged table there also
    // reaches this one.
    content::LoadWorldTables(dir, tables.kinds, errors);
    content::LoadBossTables(dir, errors);
    // Without putting the shipped table back, the next input would be loaded beside this one's
    // damage and a crash would not repeat from its input alone.
    std::filesystem::copy_file(shipped, file, std::filesystem::copy_options::overwrite_existing);
    return 0;
}
