#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"

namespace analytics {

enum class Status { Start, Complete, Fail };

// One recorded event, as tests and tools read it back.
struct Event {
    std::string kind;    // "progression" | "design"
    std::string status;  // "Start" | "Complete" | "Fail" for progression, empty for design
    std::string name;    // progression name or design event id
    double time = 0;     // the runtime's real time when it was sent
};

// The analytics service: progression and design events, kept in memory and, once WriteTo
// names a file, appended to it as JSON lines. A file that fails is reported once; the game
// goes on and the events stay in memory. Main thread only.
class Analytics : public engine::Service {
  public:
    using Event = analytics::Event;

    explicit Analytics(engine::Runtime& runtime);
    ~Analytics() override;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Appends every later event to `file` (its directory is made if missing).
    void WriteTo(std::filesystem::path file);

    void ProgressionEvent(Status status, std::string name);
    void DesignEvent(std::string id);

    const std::vector<Event>& Events() const { return events_; }
    // The latest event of that kind, or null.
    const Event* Last(std::string_view kind) const;
    // Random per instance; every line written carries it.
    const std::string& Session() const { return session_; }

    static const char* StatusName(Status status);

  private:
    void Record(Event event);
    void Append(const Event& event);
    void FileFailed(std::string_view reason);
    void CloseFile();

    engine::Runtime& runtime_;
    std::string session_;
    std::vector<Event> events_;
    std::filesystem::path file_;
    std::FILE* out_ = nullptr;
};

}  // namespace analytics
