#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Volume.h"

// A coin pickup: the hero walking in pays `num` straight into the stored coin total; the
// pickup goes 0.3 s later. It pays once: walking out and in again before it goes pays nothing.
class CoinsTrigger : public engine::Component {
  public:
    engine::ClipPtr coinsSound;
    int num = 0;

    static constexpr float kDestroyDelay = 0.3f;

    ENGINE_CLASS_INFO();

    void OnBodyEnter(engine::Volume& other) override;

    engine::Sequence DestoryWaitTime();

  private:
    bool paid_ = false;
};
