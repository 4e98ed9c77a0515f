#pragma once
#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/Runtime.h"

// Carries work from the ad network's thread to the main thread: a post lands in the runtime's
// queue, drained at the start of the next frame. The poster may outlive the runtime (the
// network's objects keep it); once this service is gone, posts are dropped.
class MainThreadHandOver : public engine::Service {
  public:
    using Poster = std::function<void(std::function<void()>)>;

    explicit MainThreadHandOver(engine::Runtime& runtime);
    ~MainThreadHandOver() override;

    // Safe from any thread.
    Poster GetPoster() const;

  private:
    struct Line {
        std::mutex mutex;
        engine::Runtime* runtime;
    };
    std::shared_ptr<Line> line_;
};
