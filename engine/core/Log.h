#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log: plain lines to stderr and to any capture sinks (tests read those).
void Log(std::string_view line);
// An engine-side error: the same line prefixed with "error: ".
void LogError(std::string_view line);
// Whether lines also go to stderr (the driver and tests may turn the echo off).
void SetLogEcho(bool echo);

// Collects every line logged while it lives. Not thread-safe against logging from other
// threads; the log is written from the main thread only.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view line) const;
    int Count(std::string_view line) const;
    void Clear() { lines_.clear(); }

  private:
    friend void Emit(std::string_view);
    std::vector<std::string> lines_;
};

}  // namespace engine
