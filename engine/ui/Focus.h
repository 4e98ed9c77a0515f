#pragma once
#include <array>
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Input;
}

namespace ui {

class UiSystem;

// Keyboard and gamepad focus among the pressable widgets, so that every panel and menu can be
// driven without a pointer.
//
// It navigates while a modal panel is up (among that panel's widgets) or while no joystick is
// live (a menu screen); on a play screen the arrows and the stick steer the hero instead.
// Focusable: a live, interactable button or a live slider whose hit point a finger could
// press right now (its volume on, nothing in front of it, inside the top modal panel).
//
// Keys (engine::Input names): "up", "down", "left", "right" and the gamepad stick move to the
// nearest focusable in that direction; "tab" goes to the next in reading order (with a shift
// held, the previous), wrapping. On a focused slider, left and right change its value by a
// tenth instead. "return" and the gamepad's "pad a" press the focused widget as a finger would
// (press on key down, click on key up while it is still focusable). A direction goes first to
// what lies straight across (overlapping the focused widget's span), then to the nearest
// ahead. When the focused widget stops being focusable while still on show, the focus goes to
// the widget with a "return" key shortcut (the screen's main control), else the nearest
// focusable; back in a panel (or screen) left for a modal one, to where it was
// there; else to the widget with a "return" key shortcut; in a question (a modal panel with two
// answers) the one with the back key, its safe answer; else the top-left one.
class Focus {
  public:
    // The keys named above, for whoever lists the controls. Not space among the press keys:
    // the attack key mashed as a level opens must not dismiss its objective unread.
    static constexpr std::array<std::string_view, 4> kMoveKeys = {"up", "left", "down", "right"};
    static constexpr std::string_view kCycleKey = "tab";
    static constexpr std::array<std::string_view, 2> kPressKeys = {"return", "pad a"};
    // A back key shortcut ("escape") answers the pad's B too while the focus navigates.
    static constexpr std::string_view kBackKey = "escape";
    static constexpr std::string_view kPadBackKey = "pad b";

    static constexpr float kStickThreshold = 0.5f;
    static constexpr float kSliderStep = 0.1f;

    Focus(UiSystem& system, engine::Input& input) : system_(system), input_(input) {}

    // Once a frame, after the pointer and before the key shortcuts.
    void Update();
    bool Navigating() const { return navigating_; }
    engine::SceneObject* Focused() const { return navigating_ ? focused_.Get() : nullptr; }
    // The focus holds a press key down on `focused`; shortcuts for that key stand aside.
    bool OwnsKey(std::string_view key) const;
    // A modal panel came up: a press held outside it lets go without a click.
    void LetGoOutside(const engine::SceneObject& modal);

  private:
    bool Focusable(const engine::SceneObject& object) const;
    std::vector<engine::SceneObject*> Candidates() const;
    engine::SceneObject* Default(const std::vector<engine::SceneObject*>& candidates) const;
    // The candidate a live shortcut for `key` presses, or null.
    engine::SceneObject* WithKey(std::string_view key,
                                 const std::vector<engine::SceneObject*>& candidates) const;
    engine::SceneObject* Nearest(glm::vec2 point,
                                 const std::vector<engine::SceneObject*>& candidates) const;
    // Where the focus goes when the focused widget can no longer take it.
    engine::SceneObject* Replacement();
    // The scope is changing: keep where the focus was in the one being left (null: the screen).
    void Remember(engine::SceneObject* leaving);
    void Move(glm::vec2 direction);
    void Cycle(int step);
    void Press();

    UiSystem& system_;
    engine::Input& input_;
    bool navigating_ = false;
    engine::Ref<engine::SceneObject> focused_;
    engine::Ref<engine::SceneObject> held_;
    glm::vec2 lastStick_{0.f};
    // The scope the focus moves in: the top modal panel, or the screen (none).
    engine::Ref<engine::SceneObject> scope_;
    bool screenScope_ = true;
    glm::vec2 focusedAt_{0.f};
    struct Remembered {
        engine::Ref<engine::SceneObject> scope;
        bool screen;  // the screen under every modal panel, not a panel (gone or not)
        engine::Ref<engine::SceneObject> focused;
        bool Of(const engine::SceneObject* s) const {
            return focused && (s ? !screen && scope.Get() == s : screen);
        }
    };
    std::vector<Remembered> remembered_;
};

}  // namespace ui
