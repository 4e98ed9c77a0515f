#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Label.h"

// The stones counter of this scene, shown as "X{0}"; stones buy keys.
class Stones : public engine::Component {
  public:
    int stonesNum = 0;  // the author's value is the starting count

    ENGINE_CLASS_INFO();

    void StonesNumAdd(int num);

    void OnCreate() override;
    void OnFrame() override;

  private:
    engine::Ref<ui::Label> stonesNumLabel;
};
