/*
 * Moves a keyboard and gamepad focus among the buttons and sliders that could be pressed now, and
 * turns the press keys into presses and releases on the UI system. Each Update settles whether the
 * focus navigates at all, then the scope (top modal panel or screen), then a valid focused object,
 * and only then applies moves, cycling and presses, each step relying on the one before.
 * Candidates are gathered afresh whenever a choice is made, so none is kept between frames.
 * Focused, held and remembered objects are kept as Refs and tested before use, since any of them
 * may be gone by the next frame.
 */
#include "engine/ui/Focus.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetRoster.h"

namespace ui {

namespace {

// True for the ancestor itself too, so a press held on the modal object counts as inside it.
bool Inside(const engine::SceneObject& object, const engine::SceneObject& ancestor) {
    for (const engine::SceneObject* o = &object; o; o = o->Parent())
        if (o == &ancestor) return true;
    return false;
}

// An object without a hit point is placed at the origin; candidates always have one, because
// Focusable demands it.
glm::vec2 At(const engine::SceneObject& object) {
    return UiSystem::HitPoint(object).value_or(glm::vec2(0.f));
}

// What the eye sees of a control: its widget's rect, else its hit point.
Rect Extent(const engine::SceneObject& object) {
    if (const Widget* w = object.Get<Widget>()) return w->ScreenRect();
    // A rect of no size still works in InBeam: it overlaps any span that its point lies strictly
    // within.
    return Rect::Centered(At(object), glm::vec2(0.f));
}

// `b` lies across from `a` as seen along `direction`: their spans across it overlap.
bool InBeam(const Rect& a, const Rect& b, glm::vec2 direction) {
    // The axis compared is the one across the movement: going left or right compares y spans,
    // going up or down x spans. Spans that merely touch do not overlap.
    const int axis = direction.x != 0.f ? 1 : 0;
    return a.min[axis] < b.max[axis] && b.min[axis] < a.max[axis];
}

float Distance(glm::vec2 a, glm::vec2 b) {
    return glm::length(a - b);
}

// Reading order: top to bottom, then left to right (y is up).
bool Before(const engine::SceneObject* a, const engine::SceneObject* b) {
    const glm::vec2 pa = At(*a), pb = At(*b);
    // Heights within one pixel count as the same row: at y 200 and 200.5 the one further left
    // comes first.
    if (std::abs(pa.y - pb.y) > 1.f) return pa.y > pb.y;
    return pa.x < pb.x;
}

}  // namespace

bool Focus::Focusable(const engine::SceneObject& object) const {
    if (!object.ActiveInHierarchy()) return false;
    const Button* button = object.Get<Button>();
    const Slider* slider = object.Get<Slider>();
    if (!(button && button->IsLive() && button->interactable) && !(slider && slider->IsLive()))
        return false;
    // The hit test must give back this very object, so a control covered at its hit point by
    // something else cannot take the focus.
    const auto point = UiSystem::HitPoint(object);
    return point && system_.HitTest(*point) == &object;
}

std::vector<engine::SceneObject*> Focus::Candidates() const {
    std::vector<engine::SceneObject*> out;
    auto* roster = system_.runtime_.FindService<WidgetRoster>();
    if (!roster) return out;
    for (const WidgetRoster::Member& m : roster->BackToFront()) {
        if (m.kind != WidgetKind::Button && m.kind != WidgetKind::Slider) continue;
        engine::SceneObject& object = m.widget->Object();
        if (Focusable(object)) out.push_back(&object);
    }
    return out;
}

engine::SceneObject* Focus::Default(const std::vector<engine::SceneObject*>& candidates) const {
    if (candidates.empty()) return nullptr;
    // Only candidates are considered, so a main control that is switched off or covered falls
    // through to the next rule.
    if (engine::SceneObject* main = WithKey("return", candidates)) return main;
    // A question (a modal panel with two answers) starts on its safe answer, the one Esc
    // gives.
    if (system_.TopModal() && candidates.size() == 2)
        if (engine::SceneObject* back = WithKey(kBackKey, candidates)) return back;
    return *std::min_element(candidates.begin(), candidates.end(), Before);
}

engine::SceneObject* Focus::WithKey(std::string_view key,
                                    const std::vector<engine::SceneObject*>& candidates) const {
    // The shortcut list holds Refs, and one whose shortcut is gone is skipped. With several live
    // shortcuts for a key, the first in the list whose object is a candidate wins.
    for (const auto& ref : system_.shortcuts_)
        if (const KeyShortcut* s = ref.Get(); s && s->IsLive() && s->key == key)
            if (std::find(candidates.begin(), candidates.end(), &s->Object()) != candidates.end())
                return &s->Object();
    return nullptr;
}

engine::SceneObject* Focus::Nearest(glm::vec2 point,
                                    const std::vector<engine::SceneObject*>& candidates) const {
    if (candidates.empty()) return nullptr;
    return *std::min_element(candidates.begin(), candidates.end(), [&](auto* a, auto* b) {
        return Distance(At(*a), point) < Distance(At(*b), point);
    });
}

engine::SceneObject* Focus::Replacement() {
    const std::vector<engine::SceneObject*> candidates = Candidates();
    engine::SceneObject* scope = system_.TopModal();
    // The control that went out is still on show in this panel (made inert, say): the
    // screen's main control takes over, else its neighbour, where the eye already is.
    if (engine::SceneObject* lost = focused_.Get();
        lost && lost->ActiveInHierarchy() && system_.TakesInput(*lost)) {
        // focusedAt_ still holds the place recorded while the control was focusable, so the
        // neighbour is sought from there.
        if (engine::SceneObject* main = WithKey("return", candidates)) return main;
        return Nearest(focusedAt_, candidates);
    }
    // Back to a panel left for one over it: where the focus was in it.
    for (const Remembered& r : remembered_)
        if (r.Of(scope) &&
            std::find(candidates.begin(), candidates.end(), r.focused.Get()) != candidates.end())
            return r.focused.Get();
    return Default(candidates);
}

void Focus::Remember(engine::SceneObject* leaving) {
    // Dropping the old entry for this scope keeps at most one per scope, and dropping those whose
    // object is gone keeps the list from growing.
    std::erase_if(remembered_, [&](const Remembered& r) { return !r.focused || r.Of(leaving); });
    if (focused_) remembered_.push_back({leaving, leaving == nullptr, focused_});
}

bool Focus::OwnsKey(std::string_view key) const {
    // While not navigating, Focused() is null and the press keys stay free for shortcuts.
    if (!Focused()) return false;
    return std::find(kPressKeys.begin(), kPressKeys.end(), key) != kPressKeys.end();
}

void Focus::LetGoOutside(const engine::SceneObject& modal) {
    if (engine::SceneObject* held = held_.Get(); held && !Inside(*held, modal)) {
        // Cleared before the release, so a call back into this class from it finds nothing held
        // and cannot release twice.
        held_.Reset();
        system_.ReleaseObject(*held, false);
    }
}

void Focus::Update() {
    navigating_ = system_.TopModal() || system_.liveJoysticks_ == 0;
    if (!navigating_) {
        // Tracked even while idle: a stick already pushed when a panel opens is then no new push
        // and does not move the focus.
        lastStick_ = input_.Stick();
        return;
    }
    engine::SceneObject* scope = system_.TopModal();
    // The flag is compared as well because a destroyed panel's Ref reads null, just like the
    // screen scope.
    if (scope != scope_.Get() || screenScope_ != (scope == nullptr)) {
        // Must run before the focus is replaced below, while focused_ is still the one from the
        // scope being left. A panel already destroyed is not remembered.
        if (screenScope_ || scope_) Remember(screenScope_ ? nullptr : scope_.Get());
        scope_ = scope;
        screenScope_ = scope == nullptr;
    }
    if (engine::SceneObject* f = focused_.Get(); !f || !Focusable(*f)) focused_ = Replacement();
    if (engine::SceneObject* f = focused_.Get()) focusedAt_ = At(*f);

    // The stick moves the focus once each time it is pushed past the threshold.
    const glm::vec2 stick = input_.Stick();
    glm::vec2 stickStep{0.f};
    if (glm::length(stick) >= kStickThreshold && glm::length(lastStick_) < kStickThreshold) {
        // The larger part decides: (0.6, 0.3) steps right. The stick must drop below the threshold
        // before it can step again, so rolling it around at full push gives no further steps.
        stickStep = std::abs(stick.x) > std::abs(stick.y) ? glm::vec2(stick.x > 0 ? 1 : -1, 0)
                                                          : glm::vec2(0, stick.y > 0 ? 1 : -1);
    }
    lastStick_ = stick;

    const auto step = [&](std::string_view key, glm::vec2 direction) {
        // A key and the stick giving the same direction in one frame make a single step. A zero
        // stickStep equals none of the directions.
        if (!input_.GetKeyDown(key) && stickStep != direction) return;
        Slider* slider = focused_ ? focused_->Get<Slider>() : nullptr;
        if (slider && direction.y == 0.f)
            slider->SetValue(slider->Value() + direction.x * kSliderStep);
        else
            Move(direction);
    };
    // Same order as kMoveKeys (up, left, down, right); the two are paired by index and must change
    // together.
    constexpr std::array<glm::vec2, 4> kDirections{{{0, 1}, {-1, 0}, {0, -1}, {1, 0}}};
    for (size_t i = 0; i < kMoveKeys.size(); ++i) step(kMoveKeys[i], kDirections[i]);
    if (input_.GetKeyDown(kCycleKey))
        Cycle(input_.GetKey("left shift") || input_.GetKey("right shift") ? -1 : 1);
    // Last, so a press in the same frame as a move lands on the newly focused control.
    Press();
}

void Focus::Move(glm::vec2 direction) {
    engine::SceneObject* from = focused_.Get();
    if (!from) return;
    const glm::vec2 origin = At(*from);
    const Rect extent = Extent(*from);
    engine::SceneObject* best = nullptr;
    bool bestInBeam = false;
    float bestCost = 0.f;
    for (engine::SceneObject* c : Candidates()) {
        if (c == from) continue;
        const glm::vec2 d = At(*c) - origin;
        const float along = glm::dot(d, direction);
        // Leaves out what is behind or level with the focus; with nothing ahead the focus stays
        // put, as moves do not wrap.
        if (along <= 1.f) continue;
        // What lies straight across (the row beside, the column below) comes first, however
        // near something off to the side is; then straight ahead beats closer but aside.
        const bool inBeam = InBeam(extent, Extent(*c), direction);
        const float across = std::abs(direction.x * d.y - direction.y * d.x);
        // Moving right, a control 60 ahead and 30 aside costs 60 + 2 * 30 = 120 and loses to one
        // 100 straight ahead, which costs 100.
        const float cost = along + 2.f * across;
        if (!best || (inBeam && !bestInBeam) || (inBeam == bestInBeam && cost < bestCost)) {
            best = c;
            bestInBeam = inBeam;
            bestCost = cost;
        }
    }
    if (best) focused_ = best;
}

void Focus::Cycle(int step) {
    std::vector<engine::SceneObject*> candidates = Candidates();
    if (candidates.empty()) return;
    std::sort(candidates.begin(), candidates.end(), Before);
    const auto it = std::find(candidates.begin(), candidates.end(), focused_.Get());
    const int n = int(candidates.size());
    // Without a current position, going forward starts at -1 and lands on the first, and going
    // back starts at 0 and lands on the last.
    const int at = it == candidates.end() ? (step > 0 ? -1 : 0) : int(it - candidates.begin());
    // n is added because % keeps the sign: with four candidates, back from 0 gives (-1 + 4) % 4 =
    // 3.
    focused_ = candidates[size_t(((at + step) % n + n) % n)];
}

void Focus::Press() {
    const bool down = std::any_of(kPressKeys.begin(), kPressKeys.end(),
                                  [&](std::string_view k) { return input_.GetKeyDown(k); });
    const bool held = std::any_of(kPressKeys.begin(), kPressKeys.end(),
                                  [&](std::string_view k) { return input_.GetKey(k); });
    // One press at a time: a second press key going down while the first is held does nothing, and
    // the release waits until both are up.
    if (down && !held_ && focused_) {
        held_ = focused_;
        system_.PressObject(*held_);
    }
    if (!held && held_) {
        engine::Ref<engine::SceneObject> target = held_;
        held_.Reset();
        // The release goes to the object that was pressed, even if the focus has moved on since;
        // it clicks only if that object is still focusable.
        system_.ReleaseObject(*target, Focusable(*target));
    }
}

}  // namespace ui
