/*
 * Turns each frame's pointer, touch and key edges into press, release and click calls on scene
 * objects, and drags sliders. Pointer, touches and shortcuts find their target through HitTest,
 * which looks only inside the top modal panel when one is up, and notify it through PressObject
 * and ReleaseObject. Holds last between frames in pressed_, touches_ and each shortcut's held_;
 * they are recorded before press handlers run and cleared before release handlers run, so a
 * handler that opens a panel meets up-to-date state.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/audio/Mixer.h"
#include "engine/input/Input.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Volume.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/Widget.h"

namespace ui {

namespace {

// Where an object sits on screen: its widget's position, or for a bare listener the screen
// centre plus its placement under the UI root.
glm::vec2 ScreenPositionOf(const engine::SceneObject& object) {
    if (const Widget* w = object.Get<Widget>()) return w->ScreenPosition();
    return AnchorPoint(Anchor::Center, UiScreen::Size(object.Engine())) + PlacementInRoot(object);
}

bool VolumeContains(const engine::Volume& volume, glm::vec2 origin, glm::vec2 point) {
    // The test is flat: only x and y count, and a point exactly on the edge is inside.
    const glm::vec2 centre = origin + glm::vec2(volume.center.x, volume.center.y);
    if (const auto* sphere = dynamic_cast<const engine::SphereVolume*>(&volume))
        return glm::length(point - centre) <= sphere->radius;
    if (const auto* box = dynamic_cast<const engine::BoxVolume*>(&volume))
        return Rect::Centered(centre, glm::vec2(box->size.x, box->size.y)).Contains(point);
    return false;  // capsules are world shapes, not UI hit areas
}

bool TakesPresses(const engine::SceneObject& object) {
    // Having the component is enough here, live or not; Hits is what asks for a live panel, volume
    // or joystick.
    return object.Get<Widget>() || object.Get<EventListener>();
}

bool Hits(const engine::SceneObject& object, glm::vec2 point) {
    // A live panel is hit anywhere on its rect and needs no volume.
    if (const Panel* panel = object.Get<Panel>(); panel && panel->IsLive())
        if (panel->ScreenRect().Contains(point)) return true;
    const glm::vec2 origin = ScreenPositionOf(object);
    for (const auto& c : object.Components()) {
        const auto* volume = dynamic_cast<const engine::Volume*>(c.get());
        if (volume && volume->IsLive() && VolumeContains(*volume, origin, point)) return true;
    }
    if (const Joystick* stick = object.Get<Joystick>(); stick && stick->IsLive())
        return glm::length(point - stick->ScreenPosition()) <= stick->radius;
    return false;
}

struct Best {
    engine::SceneObject* object = nullptr;
    int depth = 0;
};

bool Inside(const engine::SceneObject& object, const engine::SceneObject& ancestor) {
    // The walk starts at the object itself, so a modal panel's own object counts as inside it.
    for (const engine::SceneObject* o = &object; o; o = o->Parent())
        if (o == &ancestor) return true;
    return false;
}

// Child indices from the scene root down, behind the scene's rank among the loaded scenes:
// comparing two of these compares scene order.
std::vector<int> OrderKey(const engine::SceneObject& object, int sceneRank) {
    std::vector<int> key;
    for (const engine::SceneObject* o = &object; o; o = o->Parent())
        key.push_back(o->SiblingIndex());
    // Indices were gathered from the object upwards, so the rank goes last and the reverse puts it
    // first: child 0 of root 2 in scene 1 gives 0, 2, 1 and ends as 1, 2, 0. A parent's key is a
    // prefix of its child's and so sorts before it.
    key.push_back(sceneRank);
    std::reverse(key.begin(), key.end());
    return key;
}

// Pre-order walk = scene order; a later hit of the same depth is in front.
void Search(engine::SceneObject& object, glm::vec2 point, Best& best) {
    // An inactive object takes its whole subtree out of the search.
    if (!object.ActiveInHierarchy()) return;
    if (TakesPresses(object) && Hits(object, point)) {
        const Widget* w = object.Get<Widget>();
        const int depth = w ? w->depth : 0;
        // With equal depths the later visit must win, hence >= and not >: depths 0, 5, 5, 3 in
        // walk order leave the second 5 as best.
        if (!best.object || depth >= best.depth) best = {&object, depth};
    }
    for (const auto& child : object.Children()) Search(*child, point, best);
}

}  // namespace

UiSystem::UiSystem(engine::Runtime& runtime)
    : runtime_(runtime), input_(runtime.GetService<engine::Input>()), focus_(*this, input_) {
    // Input registered its edge system when it was created just above, so this runs after it.
    runtime.AddSystem(engine::Phase::Input, [this] { Dispatch(); });
    // Widget volumes are sized in screen pixels: keep them out of the world's triggers.
    auto& world = runtime.GetService<engine::CollisionWorld>();
    // Clears just the UI bit, 1 << 5 = 32, and leaves the other trigger layers as they were.
    world.SetTriggerLayers(world.TriggerLayers() & ~(1u << kUiLayer));
}

float UiSystem::SoundVolume(engine::Runtime& runtime) {
    const float v = engine::Store::Of(runtime).GetFloat(kSoundKey, 1.f);
    return std::isnan(v) ? 1.f : std::clamp(v, 0.f, 1.f);
}

void UiSystem::SetSoundVolume(engine::Runtime& runtime, float volume) {
    // std::clamp alone would let NaN through to the store.
    volume = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
    engine::Store& store = engine::Store::Of(runtime);
    // The sound slider sets this every frame; only a change reaches the disk.
    if (store.HasKey(kSoundKey) && store.GetFloat(kSoundKey, 1.f) == volume) return;
    store.SetFloat(kSoundKey, volume);
}

engine::SceneObject* UiSystem::HitTest(glm::vec2 point) const {
    Best best;
    // Starting at the modal panel's object means a point outside it yields null, even over a
    // widget of higher depth.
    if (engine::SceneObject* modal = TopModal()) {
        Search(*modal, point, best);
        return best.object;
    }
    // All scenes share one best, so depth outranks scene, and a tie goes to the scene later in the
    // list.
    for (engine::Scene* scene : runtime_.LoadedScenes())
        for (const auto& root : scene->Roots()) Search(*root, point, best);
    return best.object;
}

engine::SceneObject* UiSystem::TopModal() const {
    // Asked every frame by every joystick and press: with no modal panel up (the usual case)
    // it must cost nothing.
    if (std::none_of(panels_.begin(), panels_.end(),
                     [](const engine::Ref<Panel>& p) { return p && p->modal && p->IsLive(); }))
        return nullptr;
    const std::vector<engine::Scene*> scenes = runtime_.LoadedScenes();
    engine::SceneObject* top = nullptr;
    int topDepth = 0;
    std::vector<int> topKey;
    for (const auto& ref : panels_) {
        const Panel* panel = ref.Get();
        if (!panel || !panel->modal || !panel->IsLive()) continue;
        engine::SceneObject& object = panel->Object();
        // The rank is the scene's index in the same list HitTest walks, so both agree on what is
        // in front.
        const int rank = static_cast<int>(
            std::find(scenes.begin(), scenes.end(), object.GetScene()) - scenes.begin());
        std::vector<int> key = OrderKey(object, rank);
        // Depth decides first and the key only breaks ties: at equal depth, key 0, 2 beats key 0,
        // 1, 4, because the first difference settles it.
        if (!top || panel->depth > topDepth || (panel->depth == topDepth && key > topKey)) {
            top = &object;
            topDepth = panel->depth;
            topKey = std::move(key);
        }
    }
    return top;
}

bool UiSystem::TakesInput(const engine::SceneObject& object) const {
    const engine::SceneObject* modal = TopModal();
    return !modal || Inside(object, *modal);
}

void UiSystem::AddPanel(Panel& panel) {
    if (std::find(panels_.begin(), panels_.end(), engine::Ref<Panel>(&panel)) == panels_.end())
        panels_.emplace_back(&panel);
    // Must follow the listing above, since LetGoOutside asks TopModal, which looks only through
    // panels_.
    if (panel.modal) LetGoOutside(panel.Object());
}

void UiSystem::RemovePanel(Panel& panel) {
    // References whose panel is gone are dropped in the same pass.
    std::erase_if(panels_, [&](const engine::Ref<Panel>& p) { return !p || p.Get() == &panel; });
}

void UiSystem::LetGoOutside(const engine::SceneObject& modal) {
    // Only the front-most modal panel decides; one coming up behind another changes nothing.
    if (TopModal() != &modal) return;
    if (engine::SceneObject* held = pressed_.Get(); held && !Inside(*held, modal)) {
        // The hold is cleared before the handler runs, and passing false gives the release without
        // a click.
        pressed_.Reset();
        dragging_ = false;
        ReleaseObject(*held, false);
    }
    for (const auto& ref : shortcuts_) {
        KeyShortcut* shortcut = ref.Get();
        if (!shortcut || !shortcut->held_ || Inside(shortcut->Object(), modal)) continue;
        shortcut->held_.Reset();
        ReleaseObject(shortcut->Object(), false);
    }
    for (HeldTouch& touch : touches_) {
        engine::SceneObject* held = touch.object.Get();
        if (!held || Inside(*held, modal)) continue;
        // The entry itself stays until the finger lifts; its release then finds an empty object
        // and notifies nobody.
        touch.object.Reset();
        ReleaseObject(*held, false);
    }
    focus_.LetGoOutside(modal);
}

std::optional<glm::vec2> UiSystem::HeldAt(const engine::SceneObject& object) const {
    // A recorded hold counts only while the pointer or finger is really down, and the pointer is
    // asked first.
    if (pressed_.Get() == &object && input_.PointerHeld()) return input_.PointerPosition();
    for (const HeldTouch& held : touches_) {
        if (held.object.Get() != &object) continue;
        for (const engine::Input::Touch& t : input_.Touches())
            if (t.id == held.id && t.down) return t.position;
    }
    return std::nullopt;
}

std::optional<glm::vec2> UiSystem::HitPoint(const engine::SceneObject& object) {
    const glm::vec2 origin = ScreenPositionOf(object);
    for (const auto& c : object.Components()) {
        const auto* volume = dynamic_cast<const engine::Volume*>(c.get());
        // Capsules are skipped because VolumeContains never accepts them, so their centre would be
        // no hit.
        if (volume && volume->IsLive() && volume->GetShape() != engine::Volume::Shape::Capsule)
            return origin + glm::vec2(volume->center.x, volume->center.y);
    }
    if (const Joystick* stick = object.Get<Joystick>(); stick && stick->IsLive())
        return stick->ScreenPosition();
    return std::nullopt;
}

void UiSystem::Dispatch() {
    // The toolkit's sound volume is every sound's but the music's, in every scene.
    if (auto* mixer = runtime_.FindService<engine::Mixer>())
        if (runtime_.FindService<engine::Store>()) mixer->SetSoundVolume(SoundVolume(runtime_));
    const bool pressed = input_.PointerPressed();
    const bool released = input_.PointerReleased();
    // Both edges fed between two frames: the pointer's state now says which came last.
    if (pressed && released && input_.PointerHeld()) {
        // A pointer that is down now was released first and pressed again, so the old hold ends
        // before the new one starts.
        Release(input_.ReleasePosition());
        Press(input_.PressPosition());
    } else {
        // A quick tap brings both edges with the pointer already up. The press must go first, or
        // Release would find pressed_ empty and the tap would be lost.
        if (pressed) Press(input_.PressPosition());
        if (released) Release(input_.ReleasePosition());
    }
    Drag();
    DispatchTouches();
    focus_.Update();
    // Comes after the focus update because ShortcutDown asks the focus which keys it owns.
    DispatchShortcuts();
}

void UiSystem::DispatchTouches() {
    const auto release = [this](const engine::Input::Touch& t) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const HeldTouch& h) { return h.id == t.id; });
        if (it == touches_.end()) return;
        // Copied out because the erase destroys the entry, and erased before the handlers so that
        // they no longer see this finger as holding.
        engine::Ref<engine::SceneObject> held = it->object;
        touches_.erase(it);
        if (engine::SceneObject* target = held.Get())
            ReleaseObject(*target, HitTest(t.releasePosition) == target);
    };
    const auto press = [this](const engine::Input::Touch& t) {
        engine::SceneObject* target = HitTest(t.pressPosition);
        // Recorded even when the finger lands on nothing, and before PressObject, so that a modal
        // panel opened by the handler can find this hold and end it.
        touches_.push_back({t.id, engine::Ref<engine::SceneObject>(target)});
        if (target) PressObject(*target);
    };
    for (const engine::Input::Touch& t : input_.Touches()) {
        // Both edges fed between two frames: the finger's state now says which came last.
        if (t.pressed && t.released && t.down) {
            release(t);
            press(t);
        } else {
            if (t.pressed) press(t);
            if (t.released) release(t);
        }
        if (!t.down) continue;
        for (const HeldTouch& h : touches_)
            if (h.id == t.id && h.object)
                if (auto* slider = h.object->Get<Slider>(); slider && slider->IsLive())
                    slider->SetValue(slider->ValueAt(t.position.x));
    }
}

bool UiSystem::ShortcutDown(const KeyShortcut& shortcut) const {
    // A key the focus holds down on its widget stands aside.
    for (const std::string& key : shortcut.Keys(input_)) {
        if (focus_.OwnsKey(key)) continue;
        if (input_.GetKeyDown(key)) return true;
        if (key == Focus::kBackKey && focus_.Navigating() && input_.GetKeyDown(Focus::kPadBackKey))
            return true;
    }
    return false;
}

bool UiSystem::ShortcutHeld(const KeyShortcut& shortcut) const {
    for (const std::string& key : shortcut.Keys(input_)) {
        // Ownership by the focus is not asked here, unlike in ShortcutDown, so a hold already
        // begun lasts until the key lifts. With several keys bound, any one still down keeps it.
        if (input_.GetKey(key)) return true;
        if (key == Focus::kBackKey && focus_.Navigating() && input_.GetKey(Focus::kPadBackKey))
            return true;
    }
    return false;
}

void UiSystem::Press(glm::vec2 point) {
    engine::SceneObject* target = HitTest(point);
    // Set before the handler runs, so that a modal panel it opens can let this object go; null
    // when the press lands on nothing.
    pressed_ = target;
    if (target) PressObject(*target);
}

void UiSystem::Release(glm::vec2 point) {
    // The copy keeps the target reachable after pressed_ is cleared, and reads null if the object
    // has been destroyed since the press.
    engine::Ref<engine::SceneObject> held = pressed_;
    pressed_.Reset();
    dragging_ = false;
    if (engine::SceneObject* target = held.Get()) ReleaseObject(*target, HitTest(point) == target);
}

void UiSystem::PressObject(engine::SceneObject& target) {
    // The handler is copied before the call, so one that replaces onPress or removes its listener
    // does not destroy the function while it runs.
    if (auto* listener = target.Get<EventListener>(); listener && listener->IsLive())
        if (auto handler = listener->onPress) handler(target, true);
}

void UiSystem::ReleaseObject(engine::SceneObject& target, bool over) {
    // Handlers may destroy the target, so this reference is checked after each call before target
    // is used again.
    engine::Ref<engine::SceneObject> held(&target);
    // The release pairs with the press even if the object was hidden meanwhile.
    if (auto* listener = target.Get<EventListener>())
        if (auto handler = listener->onPress) handler(target, false);
    if (!held || !over) return;
    // Looked up afresh because the press handler may have removed or switched off the listener; a
    // click, unlike the release, needs it live.
    if (auto* listener = target.Get<EventListener>(); listener && listener->IsLive())
        if (auto handler = listener->onClick) handler(target);
    if (!held) return;
    if (auto* button = target.Get<Button>()) button->Click();
}

void UiSystem::DispatchShortcuts() {
    // A key presses its widget as a finger on it would: only where a finger would land on it
    // (its volume on, nothing in front of it).
    for (size_t i = 0; i < shortcuts_.size(); ++i) {
        // Indexed rather than iterated, since a handler may activate another shortcut and grow the
        // list. Dead entries are erased only after the loop, so positions hold meanwhile.
        KeyShortcut* shortcut = shortcuts_[i].Get();
        if (!shortcut || !shortcut->IsLive()) continue;
        engine::SceneObject& object = shortcut->Object();
        // The held_ check keeps a second bound key from pressing again during a hold.
        if (ShortcutDown(*shortcut) && !shortcut->held_) {
            const auto point = HitPoint(object);
            if (point && HitTest(*point) == &object) {
                // Set first, so that a handler which deactivates the shortcut or opens a modal
                // panel ends this hold properly.
                shortcut->held_ = &object;
                PressObject(object);
            }
        }
        // Tested in the same pass as the press, so a key that went down but is no longer held is
        // pressed and released in one frame.
        if (!ShortcutHeld(*shortcut) && shortcut->held_) {
            shortcut->held_.Reset();
            const auto point = HitPoint(object);
            // If the hit area is gone or something now covers it, the widget gets its release but
            // no click.
            ReleaseObject(object, point && HitTest(*point) == &object);
        }
    }
    std::erase_if(shortcuts_, [](const engine::Ref<KeyShortcut>& s) { return !s; });
}

void UiSystem::Drag() {
    engine::SceneObject* target = pressed_.Get();
    // Worked out anew each frame: any movement at all counts, and a frame without movement turns
    // it off again.
    dragging_ = target && input_.PointerHeld() && input_.PointerDelta() != glm::vec2(0.f);
    if (!target || !input_.PointerHeld()) return;
    // Set from the pointer's position, not its movement, so the slider jumps to the pointer in the
    // very frame it is pressed.
    if (auto* slider = target->Get<Slider>(); slider && slider->IsLive())
        slider->SetValue(slider->ValueAt(input_.PointerPosition().x));
}

}  // namespace ui
