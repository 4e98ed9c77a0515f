#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/core/Runtime.h"
#include "engine/store/StoreError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One stored value; a key holds exactly one of these.
using StoreValue = std::variant<int, float, std::string>;

// The settings store: named ints, floats and strings that survive restarts.
//
// Reads come from memory (components read keys every frame). Every write updates memory and
// is committed to the file before it returns, so nothing is left to flush. Main thread only.
class Store : public Service {
  public:
    // Opens (or creates) the store file, creating its directory if missing. An empty path gives
    // a store in memory only. Throws StoreError when the file cannot be opened or read.
    explicit Store(std::filesystem::path file);
    // In memory only: what a runtime gets when nobody installed a file-backed store.
    explicit Store(Runtime&);
    ~Store() override;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The installed store, or a fresh in-memory one installed now.
    static Store& Of(Runtime& runtime);
    // $RONIN_DATA_DIR, else $XDG_DATA_HOME/ronin, else $HOME/.local/share/ronin.
    static std::filesystem::path DataDirectory();
    // DataDirectory()/"settings.db".
    static std::filesystem::path DefaultFile();

    // A key that is absent or holds another type reads as the default.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string def = {}) const;
    bool HasKey(std::string_view key) const;
    // The value of any type, or null when absent (for tools that show the store).
    const StoreValue* Find(std::string_view key) const;

    // A write replaces whatever the key held, of any type.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // Empty for an in-memory store.
    const std::filesystem::path& File() const { return file_; }

  private:
    // Lets string_view lookups find std::string keys without building a string.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, StoreValue, KeyHash, std::equal_to<>>;

    void Open();
    void Load();
    void Close();
    void Put(std::string_view key, StoreValue value);
    void Persist(std::string_view key, const StoreValue& value);
    void WriteFailed(std::string_view what);

    std::filesystem::path file_;
    Map values_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    bool writeFailing_ = false;  // logs a failing disk once, not on every write
};

}  // namespace engine
