#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace ui {

// A line of text.
class Label : public Widget {
  public:
    std::string text;
    int fontSize = 24;

    ENGINE_CLASS_INFO();
};

}  // namespace ui
