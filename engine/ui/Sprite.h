#pragma once
#include "engine/ui/FilledWidget.h"

namespace ui {

// A named picture from the UI atlas, drawn filled up to its fill amount.
class Sprite : public FilledWidget {
  public:
    static const engine::ClassInfo& Class();
    const engine::ClassInfo& Info() const override;
};

}  // namespace ui
