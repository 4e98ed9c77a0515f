#include "engine/store/Store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string Quoted(const std::filesystem::path& file) {
    return "settings store " + file.string();
}

// A full disk shows up as SQLITE_FULL from a write, but as an I/O error from the shared-memory
// index or a truncate; the system's errno tells them apart.
bool DiskFull(sqlite3* db, int rc) {
    // The low byte of an extended result code is its primary code: 517 & 0xff is 5, SQLITE_BUSY. A
    // null `db` leaves `rc` to decide alone.
    return (rc & 0xff) == SQLITE_FULL || (db && sqlite3_system_errno(db) == ENOSPC);
}

// Another connection holds the write lock, or the file for a moment (a checkpoint).
bool Busy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

constexpr int kOpenPatienceMs = 2000;

// One line: which file, what is wrong, what the player can do about it.
[[noreturn]] void Fail(const std::filesystem::path& file, sqlite3* db, int rc) {
    const std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (DiskFull(db, rc)) {
        throw StoreError(Quoted(file) + " cannot be opened: the disk is full (" + reason +
                         "): free some space on the disk that holds " +
                         file.parent_path().string());
    }
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            throw StoreError(Quoted(file) + " is not a readable database (" + reason +
                             "): move it aside or delete it to start fresh");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw StoreError(Quoted(file) + " is in use (" + reason +
                             "): close the other program that has it open");
        default:
            throw StoreError(Quoted(file) + " cannot be opened (" + reason + "): check that " +
                             file.parent_path().string() + " is a writable directory");
    }
}

std::string DoubleText(double v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

Store::Store(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty()) return;
    try {
        Open();
        Load();
    } catch (...) {
        // A destructor does not run for an object whose constructor threw, so the connection has
        // to be released here.
        Close();
        throw;
    }
}

Store::~Store() {
    // Last try for queued keys; it has to come first because it uses the statements that Close
    // frees.
    Flush();
    Close();
}

Store& Store::Of(Runtime& runtime) {
    return runtime.InstalledService<Store>("the settings store");
}

// The first source that gives a usable value wins: RONIN_DATA_DIR as it stands, an absolute
// XDG_DATA_HOME, the home directory, then the temporary directory. With XDG_DATA_HOME=data and
// HOME=/home/u the relative value is passed over and the result is /home/u/.local/share/ronin.
std::filesystem::path Store::DataDirectory() {
    if (auto dir = Env("RONIN_DATA_DIR"); !dir.empty()) return dir;
    // The base-directory convention ignores relative values.
    if (std::filesystem::path xdg = Env("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "ronin";
    std::filesystem::path home = Env("HOME");
    if (home.empty()) {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    if (home.empty()) return std::filesystem::temp_directory_path() / "ronin";
    return home / ".local" / "share" / "ronin";
}

std::filesystem::path Store::DefaultFile() {
    return DataDirectory() / "settings.db";
}

void Store::Open() {
    std::error_code ec;
    if (const auto dir = file_.parent_path(); !dir.empty()) {
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            throw StoreError(Quoted(file_) + " cannot be created (" + ec.message() + "): make " +
                             dir.string() + " a writable directory or set RONIN_DATA_DIR");
        }
    }
    if (std::filesystem::is_directory(file_, ec)) {
        throw StoreError(Quoted(file_) +
                         " is a directory, not a database: move it aside to start fresh");
    }
    Lock();
    int rc =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) Fail(file_, db_, rc);
    sqlite3_extended_result_codes(db_, 1);
    // Starting up may wait a moment for another program that holds the file (a tool reading
    // it); once playing, a write never waits (see Flush).
    sqlite3_busy_timeout(db_, kOpenPatienceMs);

    // Read the header before anything may write, so a foreign file is refused untouched.
    rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(file_, db_, rc);

    // WAL with synchronous=NORMAL: a commit is in the log file (written, not fsynced) when the
    // write returns, so a killed or crashed process never loses a completed write. Only an OS
    // crash or power loss can drop the last few commits, which a settings file can afford.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
    rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(file_, db_, rc);
    sqlite3_busy_timeout(db_, 0);

    rc = sqlite3_prepare_v3(db_,
                            "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) Fail(file_, db_, rc);
    rc = sqlite3_prepare_v3(db_, "DELETE FROM settings WHERE key = ?1", -1,
                            SQLITE_PREPARE_PERSISTENT, &delete_, nullptr);
    if (rc != SQLITE_OK) Fail(file_, db_, rc);
}

// One process owns a save: a second copy of the game writing the same file would overwrite
// the first one's gains with its own. The lock is the system's (flock), so it goes with the
// process however it ends. SQLite's own locks are POSIX ones on the same file, which a flock
// neither meets nor, kept open until SQLite has closed, releases.
void Store::Lock() {
    lock_ = open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock_ < 0) {
        throw StoreError(Quoted(file_) + " cannot be opened (" + std::strerror(errno) +
                         "): check that " + file_.parent_path().string() +
                         " is a writable directory");
    }
    if (flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        const std::string reason = std::strerror(errno);
        ::close(lock_);
        lock_ = -1;
        if (held) {
            throw StoreError(Quoted(file_) +
                             " is in use by another running copy of the game: close that one "
                             "first (two copies on one save would lose each other's progress)");
        }
        throw StoreError(Quoted(file_) + " cannot be locked (" + reason + ")");
    }
}

void Store::Load() {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &select, nullptr);
    if (rc != SQLITE_OK) Fail(file_, db_, rc);
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The length comes from SQLite and not from a terminator, so text with a zero byte inside
        // keeps its full size. Text is asked for before its byte count, since the call may convert
        // the column.
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER: {
                // Only 32-bit ints are written here; a wider one came from elsewhere and is
                // not cut down to some other number.
                const sqlite3_int64 v = sqlite3_column_int64(select, 1);
                // 3000000000, for one, is above 2147483647: it is reported, the key stays out of
                // `values_`, and the row stays in the file.
                if (v < INT_MIN || v > INT_MAX)
                    ReportUnreadable(key, std::to_string(v), "a 32-bit int");
                else
                    values_[key] = static_cast<int>(v);
                break;
            }
            case SQLITE_FLOAT: {
                const double v = sqlite3_column_double(select, 1);
                // A float is stored as a double, which holds it exactly, so the cast back gives
                // the same number. Infinity passes as itself; finite values beyond the float range
                // are refused.
                if (std::isfinite(v) && std::abs(v) > std::numeric_limits<float>::max())
                    ReportUnreadable(key, DoubleText(v), "a float");
                else
                    values_[key] = static_cast<float>(v);
                break;
            }
            case SQLITE_TEXT: {
                const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
                values_[key] =
                    std::string(v ? v : "", static_cast<size_t>(sqlite3_column_bytes(select, 1)));
                break;
            }
            default:  // nothing this store writes; leave the row alone
                break;
        }
    }
    // Finalised before the check because Fail throws. An end other than SQLITE_DONE means the rows
    // were cut short.
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) Fail(file_, db_, rc);
}

void Store::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    upsert_ = delete_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    // Only now: closing the lock's descriptor earlier would drop SQLite's locks on the file.
    if (lock_ >= 0) ::close(lock_);
    lock_ = -1;
}

const StoreValue* Store::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// No conversion between kinds: a key set with SetFloat gives `def` here, just like one that is
// missing.
int Store::GetInt(std::string_view key, int def) const {
    const auto* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : def;
}

float Store::GetFloat(std::string_view key, float def) const {
    const auto* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : def;
}

std::string Store::GetString(std::string_view key, std::string def) const {
    const auto* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : def;
}

std::vector<std::pair<std::string, StoreValue>> Store::Contents() const {
    std::vector<std::pair<std::string, StoreValue>> all(values_.begin(), values_.end());
    std::sort(all.begin(), all.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
}

bool Store::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Store::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void Store::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void Store::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

void Store::Put(std::string_view key, StoreValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), StoreValue{}).first;
    it->second = std::move(value);
    if (writeObserver_) writeObserver_(key, &it->second);
    if (file_.empty()) return;
    pending_.emplace(key);
    if (groups_ == 0) Flush();
}

void Store::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (writeObserver_) writeObserver_(key, nullptr);
    if (file_.empty()) return;
    pending_.emplace(key);
    if (groups_ == 0) Flush();
}

Store::Group::Group(Store& store) : store_(store) {
    ++store_.groups_;
}

Store::Group::~Group() {
    if (--store_.groups_ == 0) store_.Flush();
}

bool Store::Flush() {
    if (file_.empty() || pending_.empty()) return true;
    if (groups_ > 0) return false;  // half a group is not a save
    std::string failure;
    int rc = ReopenIfMoved(failure);
    if (rc == SQLITE_OK) rc = Commit();
    if (rc == SQLITE_OK) {
        if (writeFailing_) Log(Quoted(file_) + " is written again: every change is saved");
        writeFailing_ = false;
        pending_.clear();
        return true;
    }
    // The game goes on with the values in memory; say so once until writing works again.
    if (writeFailing_) return false;
    writeFailing_ = true;
    const std::string reason = sqlite3_errstr(rc);
    if (!failure.empty()) {
        Report(failure + "; your progress is kept and saved as soon as it can be");
    } else if (Busy(rc)) {
        Report(Quoted(file_) + " is busy: another program holds it (" + reason +
               "); your progress is kept and saved as soon as it lets go");
    } else if (DiskFull(db_, rc)) {
        Report(Quoted(file_) + " cannot be written: the disk is full (" + reason +
               "): free some space; your progress is kept and saved as soon as there is room");
    } else {
        Report(Quoted(file_) + " cannot be written (" + reason + "): check the disk that holds " +
               file_.parent_path().string() +
               "; your progress is kept and saved as soon as it can be");
    }
    return false;
}

// Every pending key in one transaction, so a retried batch lands whole or not at all.
int Store::Commit() {
    // A single statement is a transaction by itself, so one key needs no BEGIN.
    const bool batch = pending_.size() > 1;
    if (batch) {
        // IMMEDIATE takes the write lock up front, so a busy file is met before anything is
        // written.
        if (const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            rc != SQLITE_OK)
            return rc;
    }
    for (const std::string& key : pending_) {
        if (const int rc = Write(key); rc != SQLITE_OK) {
            if (batch) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return rc;
        }
    }
    if (!batch) return SQLITE_OK;
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    // A COMMIT that fails can leave the transaction open, and the next BEGIN would then be
    // refused.
    if (rc != SQLITE_OK) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

int Store::Write(const std::string& key) {
    const auto it = values_.find(key);
    sqlite3_stmt* stmt = it == values_.end() ? delete_ : upsert_;
    // SQLITE_STATIC makes SQLite keep the pointer without copying. The key belongs to `pending_`
    // and the text to `values_`, and neither changes before the bindings are cleared below.
    sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != values_.end()) {
        const StoreValue& value = it->second;
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(stmt, 2, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_double(stmt, 2, *f);
        } else {
            const auto& s = std::get<std::string>(value);
            sqlite3_bind_text(stmt, 2, s.c_str(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    const int rc = sqlite3_step(stmt);
    // Without the reset the statement could not be bound again for the next key.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A store file deleted or moved while the game runs would take every later write with it,
// unseen: make a new file at the same place and write every value in memory to it.
int Store::ReopenIfMoved(std::string& failure) {
    // `db_` is null when an earlier reopening failed; then the check is skipped and opening is
    // tried again.
    if (db_) {
        int moved = 0;
        if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK ||
            !moved)
            return SQLITE_OK;
        Close();
        Report(Quoted(file_) + " was removed while the game ran: it is made again from the " +
               "values in memory");
    }
    try {
        Open();
    } catch (const StoreError& e) {
        Close();
        failure = e.what();
        return SQLITE_CANTOPEN;
    }
    // Added to what is already queued, so a delete that had not gone through stays queued as well.
    for (const auto& [key, value] : values_) pending_.insert(key);
    return SQLITE_OK;
}

void Store::ReportUnreadable(const std::string& key, const std::string& value, const char* kind) {
    Report(Quoted(file_) + ": \"" + key + "\" holds " + value + ", more than " + kind +
           " can: it reads as unset until the game writes it again");
}

void Store::Report(const std::string& line) {
    if (faultListener_)
        faultListener_(line);
    else
        LogError(line);
}

}  // namespace engine
