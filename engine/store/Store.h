#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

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
// is committed to the file before it returns (a Group's, when the group ends). A write the file
// refuses (full disk, I/O error, another program holding it: a write never waits for a lock)
// stays in memory, is reported once with what to do, and is committed again with the next
// change and on Flush (the destructor flushes too); what is still unsaved when the program
// ends is its caller's error to tell (Saved). A value in the
// file wider than these types (another tool's 64-bit int, a double beyond a float's range) is
// reported and reads as unset; its row is left as it is. Main thread only.
class Store : public Service {
  public:
    // Opens (or creates) the store file, creating its directory if missing, and holds it for
    // this process alone. An empty path gives a store in memory only. Throws StoreError when
    // the file cannot be opened or read, or another process holds it.
    explicit Store(std::filesystem::path file);
    ~Store() override;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The installed store; none installed throws MissingService (saves would be lost).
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

    // Every key and its value, in key order (a snapshot of the whole store).
    std::vector<std::pair<std::string, StoreValue>> Contents() const;
    // Every key and its value, in no particular order, without a copy.
    template <class F>
    void ForEach(F&& visit) const {
        for (const auto& [key, value] : values_) visit(std::string_view(key), value);
    }

    // A write replaces whatever the key held, of any type.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // Whichever of the three `value` holds.
    void Set(std::string_view key, const StoreValue& value) { Put(key, value); }
    void DeleteKey(std::string_view key);

    // Writes that belong together (a price and what it buys): each is visible at once, and
    // they reach the file in one transaction when the outermost group ends, all or none.
    // Groups nest; a Flush inside one waits for it.
    class Group {
      public:
        explicit Group(Store& store);
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

      private:
        Store& store_;
    };

    // Empty for an in-memory store.
    const std::filesystem::path& File() const { return file_; }

    // Commits whatever earlier writes could not; true when the file holds every change.
    bool Flush();
    // Whether the file holds every change made so far.
    bool Saved() const { return pending_.empty(); }
    // Who hears of a failing file (one line: which file, what is wrong, what to do): the window
    // shows it, headless runs print it. Without one the line goes to the log as an error.
    using FaultListener = std::function<void(const std::string& line)>;
    void SetFaultListener(FaultListener listener) { faultListener_ = std::move(listener); }
    // Hears every write as it is made (`value` null: the key was deleted); null detaches it.
    using WriteObserver = std::function<void(std::string_view key, const StoreValue* value)>;
    void SetWriteObserver(WriteObserver observer) { writeObserver_ = std::move(observer); }

  private:
    // Lets string_view lookups find std::string keys without building a string.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, StoreValue, KeyHash, std::equal_to<>>;

    void Open();
    void Lock();
    void Load();
    void Close();
    void Put(std::string_view key, StoreValue value);
    int Commit();
    int Write(const std::string& key);
    int ReopenIfMoved(std::string& failure);
    void Report(const std::string& line);
    void ReportUnreadable(const std::string& key, const std::string& value, const char* kind);

    std::filesystem::path file_;
    Map values_;
    std::set<std::string, std::less<>> pending_;  // keys whose last change is not in the file
    int lock_ = -1;                               // the file, held locked while the store is open
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    bool writeFailing_ = false;  // reports a failing disk once, not on every write
    int groups_ = 0;             // open Groups; writes wait for the last to end
    FaultListener faultListener_;
    WriteObserver writeObserver_;
};

}  // namespace engine
