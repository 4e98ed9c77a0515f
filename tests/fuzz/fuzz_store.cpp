// The settings store opening a file of arbitrary bytes: refused with a StoreError, or opened,
// read and written like a save.
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::SetLogEcho(false);
    const auto file = fuzz::ScratchDir() / "settings.db";
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    fuzz::WriteFile(file, fuzz::Text(data, size));
    try {
        engine::Store store(file);
        store.GetInt("TotalCoin");
        store.GetString("SkinPrefs");
        store.SetInt("TotalCoin", 1);
        store.DeleteKey("LevelNo");
    } catch (const engine::StoreError&) {
    }
    return 0;
}
