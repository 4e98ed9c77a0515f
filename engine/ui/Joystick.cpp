#include "engine/ui/Joystick.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace ui {

namespace {

struct Subscribers {
    SubscriptionId next = 1;
    std::vector<std::pair<SubscriptionId, std::function<void(glm::vec2)>>> move;
    std::vector<std::pair<SubscriptionId, std::function<void()>>> moveEnd;
};

Subscribers& Subs() {
    static Subscribers subs;
    return subs;
}

glm::vec2 ClampLength(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 1.f ? v / length : v;
}

// Handlers may unsubscribe themselves or others while being called: walk a snapshot of the
// ids and call only those still subscribed.
template <class List, class... Args>
void Raise(List& list, Args... args) {
    std::vector<SubscriptionId> ids;
    ids.reserve(list.size());
    for (const auto& entry : list) ids.push_back(entry.first);
    for (SubscriptionId id : ids) {
        auto it =
            std::find_if(list.begin(), list.end(), [id](const auto& e) { return e.first == id; });
        if (it == list.end()) continue;
        auto handler = it->second;
        if (handler) handler(args...);
    }
}

}  // namespace

const engine::ClassInfo& Joystick::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("Joystick").Inherit(Widget::Class()).Field("radius", &Joystick::radius);
    return info;
}
SubscriptionId Joystick::SubscribeMove(std::function<void(glm::vec2)> handler) {
    const SubscriptionId id = Subs().next++;
    Subs().move.emplace_back(id, std::move(handler));
    return id;
}

SubscriptionId Joystick::SubscribeMoveEnd(std::function<void()> handler) {
    const SubscriptionId id = Subs().next++;
    Subs().moveEnd.emplace_back(id, std::move(handler));
    return id;
}

void Joystick::Unsubscribe(SubscriptionId id) {
    std::erase_if(Subs().move, [id](const auto& e) { return e.first == id; });
    std::erase_if(Subs().moveEnd, [id](const auto& e) { return e.first == id; });
}

void Joystick::OnCreate() {
    Widget::OnCreate();
    Engine().GetService<engine::Input>();
}

glm::vec2 Joystick::ComputeAxis() const {
    const auto& input = Engine().GetService<engine::Input>();
    const auto& system = Engine().GetService<UiSystem>();
    if (system.PressedObject() == &Object() && input.PointerHeld() && radius > 0.f)
        return ClampLength((input.PointerPosition() - ScreenPosition()) / radius);
    return ClampLength(input.KeyAxis() + input.Stick() + fed_);
}

void Joystick::OnFrame() {
    axis_ = ComputeAxis();
    if (axis_ != glm::vec2(0.f)) {
        moving_ = true;
        RaiseMove(axis_);
    } else if (moving_) {
        RaiseMoveEnd();
    }
}

// Switched off mid-move (the pause menu does that): the hero must not keep running.
void Joystick::OnDeactivate() {
    axis_ = glm::vec2(0.f);
    if (moving_) RaiseMoveEnd();
}

void Joystick::RaiseMove(glm::vec2 axis) {
    Raise(Subs().move, axis);
}

void Joystick::RaiseMoveEnd() {
    moving_ = false;
    Raise(Subs().moveEnd);
}

}  // namespace ui
