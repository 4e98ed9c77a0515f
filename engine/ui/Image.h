#pragma once
#include "engine/ui/FilledWidget.h"

namespace ui {

// A plain picture with a fill amount, the engine's own image widget.
class Image : public FilledWidget {
  public:
    ENGINE_CLASS_INFO();
};

}  // namespace ui
