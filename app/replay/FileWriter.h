#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace replay {

// Appends to a file from a thread of its own, so that a game step handing bytes over never
// waits for the disk. What is handed over is written in order, and flushed each time.
class FileWriter {
  public:
    explicit FileWriter(std::FILE* file);  // and closes it
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Copies `bytes` to be written and returns at once.
    void Write(std::string_view bytes);
    // Whether a write has failed so far (it may be behind the last Write).
    bool Failed() const { return failed_; }
    // Writes everything handed over and closes the file. False when any of it failed.
    bool Close();

  private:
    void Run();

    std::FILE* file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string queued_;  // handed over, not taken up by the thread yet
    bool closing_ = false;
    std::atomic<bool> failed_{false};
    std::thread thread_;  // last: starts once the rest is set
};

}  // namespace replay
