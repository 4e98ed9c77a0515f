#pragma once
#include "engine/ui/Widget.h"

namespace ui {

// A group of widgets with one opacity; the renderer multiplies its children by the alpha.
// A panel is opaque to presses over its rect: nothing behind it takes them. A modal panel,
// while active, takes the whole screen's input for its own widgets (see UiSystem).
// A framed panel is drawn as a dialog (a border and a shadow under it); an unframed one is a
// plain backdrop or curtain.
class Panel : public Widget {
  public:
    bool modal = false;
    bool framed = false;

    ENGINE_CLASS_INFO();

    void OnActivate() override;
    void OnDeactivate() override;

    float Alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);

  private:
    friend class WidgetRoster;
    float alpha_ = 1.f;
    engine::Ref<Panel> outer_;  // the next panel up, found when it or a widget under it went live
    bool outerResolved_ = false;
};

}  // namespace ui
