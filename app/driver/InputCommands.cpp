/*
 * Feeds pointer, stick and key input to the game from script lines and checks what the interface
 * shows in return. The pointer commands turn an object into a screen point, set the pointer state
 * there and run one frame; keys run a frame too, while the stick is only set and waits for the
 * next line that advances time. The expectations for text and focus run no frames, so they see the
 * state the previous line left behind.
 */
#include <optional>

#include "app/driver/Driver.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace driver {
namespace {

// Where a finger would tap the object: its hit area, else (a blocked button) its widget.
std::optional<glm::vec2> TapPoint(const engine::SceneObject& o) {
    // The hit area comes first because it is what a press has to land on. The widget's position
    // still gives a point for a blocked button, so a script can tap it and check that nothing
    // happens.
    if (auto point = ui::UiSystem::HitPoint(o)) return point;
    if (const auto* widget = o.Get<ui::Widget>()) return widget->ScreenPosition();
    return std::nullopt;
}

// One active object by path: the driver taps what a player could see.
Outcome FindTapTarget(Driver& d, const Driver::Args& a, const char* usage, glm::vec2& point) {
    // `point` is written only when the outcome is ok, so callers must check that before using it.
    // A tag: or type: target works as well, but only its first object is tapped.
    if (a.size() != 1) return Outcome::Bad(std::string("usage: ") + usage);
    auto targets = d.Resolve(a[0]);
    if (targets.empty()) return Outcome::Bad("no object '" + a[0] + "'");
    // A path can resolve to an inactive object, which no player could tap, so it is refused here
    // as a bad line.
    if (!targets[0]->ActiveInHierarchy()) return Outcome::Bad("'" + a[0] + "' is not active");
    auto tap = TapPoint(*targets[0]);
    if (!tap) return Outcome::Bad("'" + a[0] + "' has no widget or hit area to press");
    point = *tap;
    return Outcome::Ok();
}

}  // namespace

// Pointer, keys and joystick, fed as the window front end feeds them. press, release, click
// and key each run one frame so their effect is visible on the next line.
void AddInputCommands(Driver& driver) {
    // Builds the three pointer handlers from two flags. The inner function captures by copy
    // because the driver calls it long after this function has returned; `usage` is a bare
    // pointer, so it has to be a string literal.
    auto pointer = [](bool down, bool up, const char* usage) {
        return [=](Driver& d, const Driver::Args& a) {
            glm::vec2 point;
            if (auto bad = FindTapTarget(d, a, usage, point); bad.kind != Outcome::Kind::Ok)
                return bad;
            d.Engine().GetService<ui::UiSystem>();  // dispatch exists even before any widget asked
            auto& input = d.Engine().GetService<engine::Input>();
            // For a click both calls come before the single frame, down first. A press leaves the
            // pointer down, so `press A`, `frames 30`, `release A` makes a long hold, and
            // releasing over another object makes a drag.
            if (down) input.SetPointer(point, true);
            if (up) input.SetPointer(point, false);
            d.Frames(1);
            return Outcome::Ok();
        };
    };
    driver.AddCommand("press", "press PATH                      finger down on it, one frame",
                      pointer(true, false, "press PATH"));
    driver.AddCommand("release", "release PATH                    finger up over it, one frame",
                      pointer(false, true, "release PATH"));
    driver.AddCommand("click", "click PATH                      tap it (down and up), one frame",
                      pointer(true, true, "click PATH"));
    driver.AddCommand("joystick", "joystick X Y | joystick release  hold the stick (x right, y up)",
                      [](Driver& d, const Driver::Args& a) {
                          auto& input = d.Engine().GetService<engine::Input>();
                          float x = 0, y = 0;
                          if (a.size() == 1 && a[0] == "release") {
                              // No frame runs here: the stick keeps its value until another line
                              // sets it, and `frames` or `seconds` lets the game act on it.
                              input.SetStick({0.f, 0.f});
                          } else if (a.size() == 2 && ParseFloat(a[0], x) && ParseFloat(a[1], y)) {
                              // The values go in as written, with no clamping to a unit circle;
                              // ParseFloat has already refused "nan" and "inf".
                              input.SetStick({x, y});
                          } else {
                              return Outcome::Bad("usage: joystick X Y | joystick release");
                          }
                          return Outcome::Ok();
                      });
    driver.AddCommand("key",
                      "key NAME down|up                 a key (escape is the back key), one frame",
                      [](Driver& d, const Driver::Args& a) {
                          if (a.size() != 2 || (a[1] != "down" && a[1] != "up"))
                              return Outcome::Bad("usage: key NAME down|up");
                          // An unknown name is a bad line; otherwise a misspelt key would look
                          // like a key the game ignores.
                          if (!engine::IsKeyName(a[0]))
                              return Outcome::Bad("no key named '" + a[0] + "'");
                          // Down and up are separate lines, each with its own frame, so a script
                          // that wants a tap has to write both.
                          d.Engine().GetService<engine::Input>().SetKey(a[0], a[1] == "down");
                          d.Frames(1);
                          return Outcome::Ok();
                      });
    driver.AddExpect("text", "expect text PATH \"TEXT\"        the label on it or below it",
                     [](Driver& d, const Driver::Args& a) {
                         if (a.size() != 2) return Outcome::Bad("usage: expect text PATH \"TEXT\"");
                         auto targets = d.Resolve(a[0]);
                         if (targets.empty()) return Outcome::Bad("no object '" + a[0] + "'");
                         for (engine::SceneObject* o : targets) {
                             // A label on the object itself wins over one below it, so a path may
                             // name a button and still check its caption. With several targets
                             // each one has to match.
                             const ui::Label* label = o->Get<ui::Label>();
                             if (!label) label = o->GetInChildren<ui::Label>(true);
                             if (!label) return Outcome::Bad("'" + o->Path() + "' has no label");
                             // The whole text has to be equal, including case and spaces.
                             if (label->text != a[1])
                                 return Outcome::Failed("expected text \"" + a[1] + "\" at " +
                                                        o->Path() + ", saw \"" + label->text +
                                                        "\"");
                         }
                         return Outcome::Ok();
                     });
    driver.AddExpect(
        "focused", "expect focused PATH|none         the keyboard and pad focus",
        [](Driver& d, const Driver::Args& a) {
            if (a.size() != 1) return Outcome::Bad("usage: expect focused PATH|none");
            const engine::SceneObject* focused = d.Engine().GetService<ui::UiSystem>().Focused();
            const std::string seen = focused ? focused->Path() : "none";
            // "none" is tested before any lookup, so an object with that path cannot be asked for
            // here.
            if (a[0] == "none")
                return focused ? Outcome::Failed("expected no focus, saw " + seen) : Outcome::Ok();
            auto targets = d.Resolve(a[0]);
            if (targets.empty()) return Outcome::Bad("no object '" + a[0] + "'");
            // Compares the object itself, not its path, so two objects sharing a path are told
            // apart. Without any focus this also fails, and the message says "saw none".
            if (targets[0] != focused)
                return Outcome::Failed("expected the focus on " + targets[0]->Path() + ", saw " +
                                       seen);
            return Outcome::Ok();
        });
}

}  // namespace driver
