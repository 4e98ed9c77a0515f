#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

// The loading screen: loads the scene named in Global::loadName in the background and shows
// how far it has got, as a bar and as "Loading N%".
class Loading : public engine::Component {
  public:
    engine::Ref<ui::Sprite> loadingUI;    // the sprite on this object
    engine::Ref<ui::Label> loadingLabel;  // the first label on this object or below it
    std::shared_ptr<engine::AsyncLoad> async;

    ENGINE_CLASS_INFO();

    // "Loading N%": the progress in whole percent, cut toward zero, so it never shows 100
    // before the load is done.
    static std::string Text(float progress);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

  private:
    engine::Sequence LoadScene();
};
