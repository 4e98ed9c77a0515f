#pragma once
#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/Runtime.h"

namespace engine {

// Carries work from another thread (a network's callbacks) to the main thread: a post lands
// in the runtime's queue, drained at the start of the next frame. The poster may outlive the
// runtime (the other side's objects keep it); once this service is gone, posts are dropped.
class MainThreadHandOver : public Service {
  public:
    using Poster = std::function<void(std::function<void()>)>;

    explicit MainThreadHandOver(Runtime& runtime);
    ~MainThreadHandOver() override;

    // Safe from any thread.
    Poster GetPoster() const;

  private:
    struct Line {
        std::mutex mutex;
        Runtime* runtime;
    };
    std::shared_ptr<Line> line_;
};

}  // namespace engine
