#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace ui {

// The typeface a label is set in: the body face for what a player reads, the title face for
// headings (it falls back to the body face where the title face is missing).
enum class Face { Body, Title };

// A line of text.
class Label : public Widget {
  public:
    std::string text;
    int fontSize = 24;
    Face face = Face::Body;

    ENGINE_CLASS_INFO();
};

}  // namespace ui
