#pragma once
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Subscribers.h"
#include "engine/ui/Focus.h"

namespace engine {
class Input;
}

namespace ui {

class KeyShortcut;
class Panel;

// Pointer dispatch of the UI toolkit, run each frame in Phase::Input right after
// engine::Input has computed the frame's edges (so before any OnFrame).
//
// A press goes to the front-most object under the pointer that takes presses: an object with
// a widget or an event listener and its own enabled sphere or box volume containing the
// point (sphere radius / box size in UI pixels, centred at the widget's screen position plus
// the volume's centre), or a joystick within its radius. Front-most = higher widget depth,
// then later in scene order. Everything else is transparent to presses.
// The pressed object keeps the pointer until release: it hears press(false) wherever the
// pointer lifts, and a click only when it lifts over that same object.
//
// Panels: an active panel is opaque to presses over its rect (it is a candidate like any
// widget, by depth and scene order, and takes the press itself, doing nothing), so a tap
// never passes through a panel to what lies behind it.
//
// Modal panels: while a modal panel is active in the hierarchy, the front-most of them (by
// the same depth-then-scene-order rule) owns the input. Only objects inside it (the panel
// and its descendants) take presses, clicks and key shortcuts; joysticks outside it read
// centred (and raise move-end). When a modal panel comes up, whatever outside it still holds
// the pointer or a key lets go: press(false), no click.
//
// Keyboard and gamepad focus: see Focus.h. While the focus navigates, the gamepad's "pad b"
// is the back key: it works every "escape" shortcut (a panel's close, a screen's back).
//
// Fingers: each touch (engine::Input::Touches) presses and holds what it lands on, as the
// pointer does, so a thumb on the joystick and another on a button work together.
class UiSystem : public engine::Service {
  public:
    explicit UiSystem(engine::Runtime& runtime);

    // The toolkit's global sound volume, 0..1, kept in the store as the float "Sound"
    // (default 1); written only when it changes. The mixer plays every sound but the music at
    // it (engine::Mixer::SetSoundVolume), from the frame after.
    static constexpr const char* kSoundKey = "Sound";
    static float SoundVolume(engine::Runtime& runtime);
    static void SetSoundVolume(engine::Runtime& runtime, float volume);

    // The object the pointer went down on and still holds, or null.
    engine::SceneObject* PressedObject() const { return pressed_.Get(); }
    // The pointer holds an object and moved this frame.
    bool IsDragging() const { return dragging_; }

    // The front-most object taking presses at `point`, or null.
    engine::SceneObject* HitTest(glm::vec2 point) const;
    // A screen point that lands on this object's own hit area (its volume's centre), if it
    // has one right now; for drivers that press objects by path.
    static std::optional<glm::vec2> HitPoint(const engine::SceneObject& object);

    // The joysticks' notifications (Joystick.h): move with the axis, every frame a joystick is
    // off centre; move-end once when it returns. Subscribers come and go with their
    // components' activation.
    engine::Subscribers<glm::vec2>& JoystickMove() { return joystickMove_; }
    engine::Subscribers<>& JoystickMoveEnd() { return joystickMoveEnd_; }

    // The widget the keyboard and gamepad focus is on, or null (none, or not navigating).
    engine::SceneObject* Focused() const { return focus_.Focused(); }
    // Where the pointer or a finger holding `object` is now, if one holds it.
    std::optional<glm::vec2> HeldAt(const engine::SceneObject& object) const;

    // The front-most active modal panel's object, or null when no modal panel is up.
    engine::SceneObject* TopModal() const;
    // No modal panel is up, or `object` lies inside the front-most one.
    bool TakesInput(const engine::SceneObject& object) const;

  private:
    friend class Focus;
    friend class Joystick;
    friend class KeyShortcut;
    friend class Panel;

    void AddPanel(Panel& panel);
    void RemovePanel(Panel& panel);
    void LetGoOutside(const engine::SceneObject& modal);

    void Dispatch();
    void Press(glm::vec2 point);
    void Release(glm::vec2 point);
    void PressObject(engine::SceneObject& target);
    void ReleaseObject(engine::SceneObject& target, bool over);
    void Drag();
    void DispatchShortcuts();
    void DispatchTouches();
    bool ShortcutDown(const KeyShortcut& shortcut) const;
    bool ShortcutHeld(const KeyShortcut& shortcut) const;

    engine::Runtime& runtime_;
    engine::Input& input_;
    engine::Ref<engine::SceneObject> pressed_;
    bool dragging_ = false;
    std::vector<engine::Ref<KeyShortcut>> shortcuts_;
    engine::Subscribers<glm::vec2> joystickMove_;
    engine::Subscribers<> joystickMoveEnd_;
    std::vector<engine::Ref<Panel>> panels_;  // active panels, modal or not
    int liveJoysticks_ = 0;
    struct HeldTouch {
        int64_t id;
        engine::Ref<engine::SceneObject> object;
    };
    std::vector<HeldTouch> touches_;
    Focus focus_;
};

}  // namespace ui
