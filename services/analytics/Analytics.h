#pragma once
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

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
// goes on. In memory it keeps what can still be asked about, so a run of any length stays
// bounded: the latest events in full, the last of each kind, and a count per event for the
// whole run. Main thread only.
class Analytics : public engine::Service {
  public:
    using Event = analytics::Event;

    // Appends to `file` when one is named; empty: in memory only, until WriteTo names one.
    Analytics(engine::Runtime& runtime, std::filesystem::path file);
    // The installed one; none installed throws engine::MissingService.
    static Analytics& Of(engine::Runtime& runtime);
    ~Analytics() override;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Appends every later event to `file` (its directory is made if missing).
    void WriteTo(std::filesystem::path file);

    void ProgressionEvent(Status status, std::string name);
    void DesignEvent(std::string id);

    static constexpr size_t kKeptEvents = 256;

    // The latest kKeptEvents events, oldest first.
    const std::deque<Event>& Events() const { return events_; }
    // The latest event of that kind, or null.
    const Event* Last(std::string_view kind) const;
    // How many events of that kind and name were sent in the whole run; an empty status
    // counts them whatever their status.
    int Count(std::string_view kind, std::string_view status, std::string_view name) const;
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
    std::deque<Event> events_;
    std::map<std::string, Event, std::less<>> last_;                           // by kind
    std::map<std::tuple<std::string, std::string, std::string>, int> counts_;  // kind, status, name
    std::filesystem::path file_;
    std::FILE* out_ = nullptr;
};

}  // namespace analytics
