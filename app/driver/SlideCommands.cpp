/*
 * Adds one scripted action that sets a slider from a command's words. The arguments are checked
 * first, then the object is looked up, and only an active object that holds a slider is changed.
 */
#include "app/driver/Driver.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Slider.h"

namespace driver {
namespace {

// slide PATH VALUE: the value a finger dragging the slider would leave (0..1), then a frame.
Outcome Slide(Driver& d, const Driver::Args& a) {
    float value = 0.f;
    // ParseFloat runs only once the count is known to be two, so a[1] exists; both 0 and 1 pass.
    if (a.size() != 2 || !ParseFloat(a[1], value) || value < 0.f || value > 1.f)
        return Outcome::Bad("usage: slide PATH VALUE (0..1)");
    auto targets = d.Resolve(a[0]);
    if (targets.empty()) return Outcome::Bad("no object '" + a[0] + "'");
    if (!targets[0]->ActiveInHierarchy()) return Outcome::Bad("'" + a[0] + "' is not active");
    auto* slider = targets[0]->Get<ui::Slider>();
    if (!slider) return Outcome::Bad("'" + a[0] + "' is no slider");
    slider->SetValue(value);
    return Outcome::Ok();
}

}  // namespace

void AddSlideCommands(Driver& driver) {
    driver.AddAction("slide", "slide PATH VALUE                set a slider as a drag would (0..1)",
                     Slide, 1);
}

}  // namespace driver
