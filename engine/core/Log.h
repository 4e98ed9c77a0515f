#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log: plain lines to stderr and to any capture sinks (tests read those). Any
// thread may log.
void Log(std::string_view line);
// An engine-side error: the same line prefixed with "error: ".
void LogError(std::string_view line);
// Whether lines also go to stderr (the driver and tests may turn the echo off).
void SetLogEcho(bool echo);
// Whether error lines go to stderr even with the echo off (headless runs: a failure is never
// hidden behind a quiet log).
void SetErrorEcho(bool echo);

// Collects lines logged while it lives, safe against logging from other threads.
class LogCapture {
  public:
    using Filter = std::function<bool(std::string_view line)>;

    // Every line.
    LogCapture();
    // Only the lines `keep` accepts, each kept once with a count, so a run of any length
    // stays bounded.
    explicit LogCapture(Filter keep);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // From now on keep only what `keep` accepts, each once with a count; drops the rest
    // already kept.
    void KeepOnly(Filter keep);

    // A copy (other threads may be logging); a filtered capture lists each line once.
    std::vector<std::string> Lines() const;
    std::string Last() const;  // the last line logged, kept or not
    bool Contains(std::string_view line) const;
    int Count(std::string_view line) const;
    void Clear();

  private:
    friend void Emit(std::string_view);
    void Add(std::string_view line);  // with the log's lock held
    void Keep(std::string_view line, int times);

    std::vector<std::string> lines_;
    std::vector<int> counts_;  // filtered: how often each of lines_ was logged
    std::string last_;
    Filter keep_;
};

}  // namespace engine
