/*
 * Lets other threads post to the runtime through a shared line that the destructor cuts.
 */
#include "engine/core/MainThreadHandOver.h"

namespace engine {

MainThreadHandOver::MainThreadHandOver(Runtime& runtime) : line_(std::make_shared<Line>()) {
    line_->runtime = &runtime;
}

MainThreadHandOver::~MainThreadHandOver() {
    std::lock_guard lock(line_->mutex);
    line_->runtime = nullptr;
}

MainThreadHandOver::Poster MainThreadHandOver::GetPoster() const {
    return [line = line_](std::function<void()> fn) {
        // Held through Post, so the destructor cannot clear the pointer between test and use.
        std::lock_guard lock(line->mutex);
        if (line->runtime) line->runtime->Post(std::move(fn));
    };
}

}  // namespace engine
