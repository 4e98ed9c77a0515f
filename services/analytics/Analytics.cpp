/*
 * Turns game events into in-memory records and JSON lines. Both senders go through Record, which
 * updates the counts, the last event per kind and the bounded queue before it tries the file, so a
 * failed write costs nothing in memory. Whether out_ is open decides if lines are written: WriteTo
 * opens it, and a failure closes it until WriteTo is called again.
 */
#include "services/analytics/Analytics.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace analytics {
namespace {

std::string NewSessionId() {
    std::random_device rd;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // Takes eight hex digits from a word, lowest four bits first: 0x1234abcd adds "dcba4321".
        // Four words make 32 characters.
        for (uint32_t word = rd(), n = 0; n < 8; ++n, word >>= 4) id += kHex[word & 0xf];
    }
    return id;
}

// ISO-8601 in UTC with milliseconds, e.g. 2024-05-01T12:34:56.789Z.
std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[32];
    // n excludes the terminator, so the milliseconds overwrite it and continue the same string.
    const size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(ms));
    return buf;
}

}  // namespace

Analytics::Analytics(engine::Runtime& runtime, std::filesystem::path file)
    : runtime_(runtime), session_(NewSessionId()) {
    if (!file.empty()) WriteTo(std::move(file));
}

Analytics& Analytics::Of(engine::Runtime& runtime) {
    return runtime.InstalledService<Analytics>("analytics");
}

Analytics::~Analytics() {
    CloseFile();
}

const char* Analytics::StatusName(Status status) {
    switch (status) {
        case Status::Start:
            return "Start";
        case Status::Complete:
            return "Complete";
        case Status::Fail:
            return "Fail";
    }
    return "Unknown";
}

void Analytics::WriteTo(std::filesystem::path file) {
    CloseFile();
    file_ = std::move(file);
    // A directory error does not end the attempt; it is kept because it explains a failed open
    // better than errno.
    std::error_code ec;
    if (const auto dir = file_.parent_path(); !dir.empty()) {
        std::filesystem::create_directories(dir, ec);
    }
    out_ = std::fopen(file_.c_str(), "a");
    if (!out_) FileFailed(ec ? ec.message() : std::strerror(errno));
}

void Analytics::ProgressionEvent(Status status, std::string name) {
    Record({"progression", StatusName(status), std::move(name), runtime_.Time().realTime});
}

void Analytics::DesignEvent(std::string id) {
    Record({"design", "", std::move(id), runtime_.Time().realTime});
}

// The pointer refers to the map's own entry, which the next event of that kind overwrites.
const Event* Analytics::Last(std::string_view kind) const {
    const auto it = last_.find(kind);
    return it == last_.end() ? nullptr : &it->second;
}

int Analytics::Count(std::string_view kind, std::string_view status, std::string_view name) const {
    int n = 0;
    // Status is part of the key, so an empty one sums several entries: 3 Start and 2 Complete give
    // 5.
    for (const auto& [key, count] : counts_) {
        const auto& [k, s, e] = key;
        if (k == kind && e == name && (status.empty() || s == status)) n += count;
    }
    return n;
}

void Analytics::Record(Event event) {
    ++counts_[{event.kind, event.status, event.name}];
    last_.insert_or_assign(event.kind, event);
    // The move comes last because the two lines above still copy from the event; Append then reads
    // the queued one.
    events_.push_back(std::move(event));
    if (events_.size() > kKeptEvents) events_.pop_front();
    if (out_) Append(events_.back());
}

void Analytics::Append(const Event& event) {
    nlohmann::json line = {{"kind", event.kind}};
    if (event.kind == "progression") {
        line["status"] = event.status;
        line["name"] = event.name;
    } else {
        line["id"] = event.name;
    }
    line["timestamp"] = UtcNow();
    line["session"] = session_;
    // Replace bad UTF-8 rather than throw: an event name is never worth a crash.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Cleared so that an error left by an earlier call is not reported as this one's.
    errno = 0;
    if (std::fputs(text.c_str(), out_) < 0 || std::fputc('\n', out_) == EOF ||
        std::fflush(out_) != 0) {
        FileFailed(errno ? std::strerror(errno) : "write failed");
    }
}

// Said once; later events are kept in memory only.
void Analytics::FileFailed(std::string_view reason) {
    engine::LogError("analytics file " + file_.string() + " cannot be written (" +
                     std::string(reason) + "): events are kept in memory only");
    CloseFile();
}

void Analytics::CloseFile() {
    // fclose must not get null, and resetting out_ lets this run repeatedly.
    if (out_) std::fclose(out_);
    out_ = nullptr;
}

}  // namespace analytics
