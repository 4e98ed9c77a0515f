/*
 * Sends each log line to stderr and to the live LogCapture objects, all under one mutex. Log and
 * LogError meet in Emit, which echoes the line if the flags allow it and then calls Add on each
 * registered capture. A capture registers itself in its constructor and leaves in its destructor.
 * The readers take the same mutex and return copies, so their results stay valid while other
 * threads log.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex gMutex;
std::vector<LogCapture*> gSinks;
bool gEcho = true;
bool gErrorEcho = false;
constexpr std::string_view kErrorPrefix = "error: ";
}  // namespace

void Emit(std::string_view line) {
    std::lock_guard lock(gMutex);
    if (gEcho || (gErrorEcho && line.starts_with(kErrorPrefix))) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    // Filters run in here with the mutex held, so a filter must not log or query a capture.
    for (LogCapture* sink : gSinks) sink->Add(line);
}

void Log(std::string_view line) {
    Emit(line);
}

void LogError(std::string_view line) {
    Emit(std::string(kErrorPrefix).append(line));
}

void SetLogEcho(bool echo) {
    std::lock_guard lock(gMutex);
    gEcho = echo;
}

void SetErrorEcho(bool echo) {
    std::lock_guard lock(gMutex);
    gErrorEcho = echo;
}

LogCapture::LogCapture() : LogCapture(Filter{}) {}

LogCapture::LogCapture(Filter keep) : keep_(std::move(keep)) {
    std::lock_guard lock(gMutex);
    gSinks.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(gMutex);
    std::erase(gSinks, this);
}

void LogCapture::Add(std::string_view line) {
    last_.assign(line);
    if (!keep_) {
        lines_.emplace_back(line);
    } else if (keep_(line)) {
        Keep(line, 1);
    }
}

void LogCapture::Keep(std::string_view line, int times) {
    const auto it = std::find(lines_.begin(), lines_.end(), line);
    if (it != lines_.end()) {
        counts_[static_cast<size_t>(it - lines_.begin())] += times;
    } else {
        lines_.emplace_back(line);
        counts_.push_back(times);
    }
}

void LogCapture::KeepOnly(Filter keep) {
    std::lock_guard lock(gMutex);
    std::vector<std::string> lines = std::move(lines_);
    std::vector<int> counts = std::move(counts_);
    // Read before keep_ is replaced: an unfiltered capture has no counts, so each stored line goes
    // in as 1 and Keep merges repeats, turning a, b, a into a twice and b once.
    const bool filtered = static_cast<bool>(keep_);
    lines_.clear();
    counts_.clear();
    keep_ = std::move(keep);
    for (size_t i = 0; i < lines.size(); ++i)
        if (keep_ && keep_(lines[i])) Keep(lines[i], filtered ? counts[i] : 1);
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(gMutex);
    return lines_;
}

std::string LogCapture::Last() const {
    std::lock_guard lock(gMutex);
    return last_;
}

bool LogCapture::Contains(std::string_view line) const {
    return Count(line) > 0;
}

int LogCapture::Count(std::string_view line) const {
    std::lock_guard lock(gMutex);
    // Without a filter repeats are separate entries and counts_ is empty, so the entries
    // themselves are counted.
    if (!keep_) return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
    const auto it = std::find(lines_.begin(), lines_.end(), line);
    return it == lines_.end() ? 0 : counts_[static_cast<size_t>(it - lines_.begin())];
}

void LogCapture::Clear() {
    std::lock_guard lock(gMutex);
    lines_.clear();
    counts_.clear();
    last_.clear();
}

}  // namespace engine
