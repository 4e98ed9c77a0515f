#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Label.h"

// The keys counter of this scene, shown as "X{0}"; never left below 0.
class KeyNum : public engine::Component {
  public:
    int keyNum = 0;  // the author's value is the starting count

    ENGINE_CLASS_INFO();

    void KeyNumAdd(int num);

    void OnCreate() override;
    void OnFrame() override;

  private:
    engine::Ref<ui::Label> keyNumLabel;
};
