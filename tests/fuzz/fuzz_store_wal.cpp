// The settings store opened over a good save whose write-ahead log is the input (a log torn,
// or written over, by a crash or another program): refused with a StoreError, or opened
// soundly, so that a value written then reads back after a restart.
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// A save as the game leaves it: a few keys of each type, its log folded in at close.
const std::string& GoodDatabase() {
    static const std::string bytes = [] {
        engine::SetLogEcho(false);
        const auto file = fuzz::ScratchDir() / "base.db";
        {
            engine::Store store(file);
            store.SetInt("TotalCoin", 1250);
            store.SetInt("LevelNo", 7);
            store.SetFloat("MusicVolume", 0.5f);
            store.SetString("SkinPrefs", "Tora_Ember");
        }
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& good = GoodDatabase();
    const auto file = fuzz::ScratchDir() / "settings.db";
    std::filesystem::remove(file.string() + "-shm");
    fuzz::WriteFile(file, good);
    fuzz::WriteFile(file.string() + "-wal", fuzz::Text(data, size));
    bool faulted = false;
    try {
        {
            engine::Store store(file);
            store.SetFaultListener([&](const std::string&) { faulted = true; });
            store.GetInt("TotalCoin");
            store.GetString("SkinPrefs");
            store.SetInt("FuzzWrote", 42);
            store.DeleteKey("LevelNo");
        }
        engine::Store again(file);
        if (!faulted && (again.GetInt("FuzzWrote") != 42 || again.HasKey("LevelNo")))
            __builtin_trap();
    } catch (const engine::StoreError& e) {
        if (std::string(e.what()).empty()) __builtin_trap();
    }
    return 0;
}
