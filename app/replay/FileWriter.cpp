#include "app/replay/FileWriter.h"

namespace replay {

FileWriter::FileWriter(std::FILE* file) : file_(file), thread_([this] { Run(); }) {}

FileWriter::~FileWriter() {
    Close();
}

void FileWriter::Write(std::string_view bytes) {
    {
        std::lock_guard lock(mutex_);
        queued_.append(bytes);
    }
    wake_.notify_one();
}

void FileWriter::Run() {
    // The two buffers trade places, so after the first writes none allocates.
    std::string writing;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return closing_ || !queued_.empty(); });
        if (queued_.empty()) return;
        writing.swap(queued_);
        lock.unlock();
        // Nothing goes after a hole: what follows it would not read.
        if (!failed_ && (std::fwrite(writing.data(), 1, writing.size(), file_) != writing.size() ||
                         std::fflush(file_) != 0))
            failed_ = true;
        writing.clear();
        lock.lock();
    }
}

bool FileWriter::Close() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    if (file_) {
        if (std::fclose(file_) != 0) failed_ = true;
        file_ = nullptr;
    }
    return !failed_;
}

}  // namespace replay
