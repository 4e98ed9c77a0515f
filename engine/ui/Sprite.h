#pragma once
#include "engine/ui/FilledWidget.h"

namespace ui {

// A named picture from the UI atlas, drawn filled up to its fill amount.
class Sprite : public FilledWidget {
  public:
    ENGINE_CLASS_INFO();
};

}  // namespace ui
