#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Label.h"

// The quantity chosen on one shop panel, with its price in coins (50 a unit) and in stones
// (10 a unit). A quantity taken below 0 shows for one frame, then reads 0 with both prices.
class NumLabel : public engine::Component {
  public:
    int num = 0;
    int needCoinsNum = 0;
    int needStonesNum = 0;

    static constexpr int kCoinsPerUnit = 50;
    static constexpr int kStonesPerUnit = 10;

    ENGINE_CLASS_INFO();

    void NumAdd(int numChange);

    void OnCreate() override;
    void OnFrame() override;

  private:
    engine::Ref<ui::Label> numLabel;
};
