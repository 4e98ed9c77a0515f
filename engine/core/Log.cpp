#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex gMutex;
std::vector<LogCapture*> gSinks;
bool gEcho = true;
}  // namespace

void Emit(std::string_view line) {
    std::lock_guard lock(gMutex);
    if (gEcho) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    for (LogCapture* sink : gSinks) sink->lines_.emplace_back(line);
}

void Log(std::string_view line) {
    Emit(line);
}

void LogError(std::string_view line) {
    Emit(std::string("error: ").append(line));
}

void SetLogEcho(bool echo) {
    std::lock_guard lock(gMutex);
    gEcho = echo;
}

LogCapture::LogCapture() {
    std::lock_guard lock(gMutex);
    gSinks.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(gMutex);
    std::erase(gSinks, this);
}

bool LogCapture::Contains(std::string_view line) const {
    return Count(line) > 0;
}

int LogCapture::Count(std::string_view line) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace engine
