#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace ui {

// A line of text.
class Label : public Widget {
  public:
    std::string text;
    int fontSize = 24;

    static const engine::ClassInfo& Class();
    const engine::ClassInfo& Info() const override;
};

}  // namespace ui
