#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Volume.h"

class KeyNum;

// An iron door's volume: the hero walking in with a key opens the door and spends the key (one,
// however often he walks in while it opens); with none left, the first message shows 0.2 s later.
// Walking out shows the second message for 1.5 s. Switched off (the door has opened), it takes
// its messages away.
class TieMenTrigger : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> target;  // the door, with its opening clip
    engine::Ref<engine::SceneObject> newsPanel1;
    engine::Ref<engine::SceneObject> newsPanel2;
    bool isShow = false;

    static constexpr float kShowDelay = 0.2f;
    static constexpr float kHideDelay = 1.5f;

    ENGINE_CLASS_INFO();

    void OnCreate() override;
    void OnDeactivate() override;
    void OnBodyEnter(engine::Volume& other) override;
    void OnBodyLeave(engine::Volume& other) override;
    void OnFrame() override;

    engine::Sequence ShowWaitTime();
    engine::Sequence HideWaitTime();

  private:
    engine::Ref<KeyNum> kn;
    bool opening_ = false;  // its key spent, the door slides open
};
