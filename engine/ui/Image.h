#pragma once
#include "engine/ui/FilledWidget.h"

namespace ui {

// A plain picture with a fill amount, the engine's own image widget.
class Image : public FilledWidget {
  public:
    static const engine::ClassInfo& Class();
    const engine::ClassInfo& Info() const override;
};

}  // namespace ui
