#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Label.h"

// The coins counter: the stored coin total, re-read every frame, shown as "X{0}".
class CoinsNum : public engine::Component {
  public:
    int coinsNum = 0;
    engine::Ref<ui::Label> CoinsTxt;  // a second display of the same total

    static inline engine::Ref<CoinsNum> Instance;

    ENGINE_CLASS_INFO();

    // Lasts until the next frame's read of the store: a lasting change is stored too.
    void CoinsNumAdd(int num);

    void OnCreate() override;
    void OnFrame() override;
    void OnRemove() override;

  private:
    engine::Ref<ui::Label> coinsNumLabel;
};
