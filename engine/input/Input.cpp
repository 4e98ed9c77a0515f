/*
 * Collects raw input as it is fed and turns it into state that holds for one frame. The setters
 * update held state and positions at once, and latch each change between up and down in a fed
 * flag. BeginFrame, registered with the runtime by the constructor, copies those flags into the
 * per-frame ones and clears them, so a press and release that both arrive between two frames are
 * still seen. Actions and the movement axes are built on the key queries, which rely on keys being
 * stored in lower case.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <glm/geometric.hpp>

namespace engine {

namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char above 127 may be.
std::string Lower(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

Input::Input(Runtime& runtime) {
    runtime.AddSystem(Phase::Input, [this] { BeginFrame(); });
    // Pairs entry i with entry i + 4: for i = 1, "move left" gets "a" and "left".
    for (size_t i = 0; i < kMoveActions.size(); ++i)
        actions_[std::string(kMoveActions[i])] = {std::string(kMoveKeys[i]),
                                                  std::string(kMoveKeys[i + 4])};
}

void Input::SetPointer(glm::vec2 position, bool down) {
    if (feedObserver_) feedObserver_({Feed::Kind::Pointer, {}, 0, position, down});
    // Repeating a down state is no edge, so a drag keeps its first press position.
    if (down && !pointerDown_) {
        fedPress_ = true;
        pressPosition_ = position;
    } else if (!down && pointerDown_) {
        fedRelease_ = true;
        releasePosition_ = position;
    }
    pointer_ = position;
    pointerDown_ = down;
}

void Input::SetKey(std::string_view name, bool down) {
    if (feedObserver_) feedObserver_({Feed::Kind::Key, name, 0, {}, down});
    Key& key = keys_[Lower(name)];
    // Down then up before one frame sets both flags: GetKeyDown and GetKeyUp then read true while
    // GetKey reads false.
    if (down && !key.down) key.fedDown = true;
    if (!down && key.down) key.fedUp = true;
    key.down = down;
}

void Input::SetStick(glm::vec2 axis) {
    // Feeding an unchanged axis is not reported, unlike repeated pointer, key or touch states.
    if (feedObserver_ && axis != stick_) feedObserver_({Feed::Kind::Stick, {}, 0, axis, false});
    stick_ = axis;
}

void Input::SetTouch(int64_t id, glm::vec2 position, bool down) {
    if (feedObserver_) feedObserver_({Feed::Kind::Touch, {}, id, position, down});
    auto it = std::find_if(fedTouches_.begin(), fedTouches_.end(),
                           [id](const FedTouch& t) { return t.touch.id == id; });
    if (it == fedTouches_.end()) {
        if (!down) return;  // a lift of a finger never seen down
        it = fedTouches_.insert(fedTouches_.end(), FedTouch{});
        it->touch.id = id;
    }
    Touch& t = it->touch;
    if (down && !t.down) {
        it->fedDown = true;
        t.pressPosition = position;
    } else if (!down && t.down) {
        it->fedUp = true;
        t.releasePosition = position;
    }
    t.position = position;
    t.down = down;
}

void Input::BeginFrame() {
    // Fingers whose lift was read last frame are gone.
    std::erase_if(fedTouches_,
                  [](const FedTouch& t) { return !t.touch.down && !t.fedDown && !t.fedUp; });
    // Rebuilt from the fed list each frame, so readers see a snapshot that later SetTouch calls
    // don't alter.
    touches_.clear();
    for (FedTouch& t : fedTouches_) {
        t.touch.pressed = t.fedDown;
        t.touch.released = t.fedUp;
        t.fedDown = t.fedUp = false;
        touches_.push_back(t.touch);
    }

    pointerPressed_ = fedPress_;
    pointerReleased_ = fedRelease_;
    fedPress_ = fedRelease_ = false;

    // Only movement of a pointer that stayed down counts: a touch lands anywhere.
    const bool continuing = pointerDown_ && heldAtLastFrame_ && !pointerPressed_;
    // Held at x = 100 and then at 130 gives 30. The frames of the press and the release give 0, as
    // does a lift and new press between two frames.
    delta_ = continuing ? pointer_ - lastFramePointer_ : glm::vec2(0.f);
    lastFramePointer_ = pointer_;
    heldAtLastFrame_ = pointerDown_;

    for (auto& [name, key] : keys_) {
        key.downThisFrame = key.fedDown;
        key.upThisFrame = key.fedUp;
        key.fedDown = key.fedUp = false;
    }
}

const Input::Key* Input::FindKey(std::string_view name) const {
    auto it = keys_.find(name);
    // Stored names are lower case, so a lower-case name is found without building a string; a copy
    // is made only after a miss with capitals in the name.
    if (it == keys_.end() &&
        std::any_of(name.begin(), name.end(), [](unsigned char c) { return std::isupper(c); }))
        it = keys_.find(Lower(name));
    return it == keys_.end() ? nullptr : &it->second;
}

bool Input::GetKey(std::string_view name) const {
    const Key* key = FindKey(name);
    return key && key->down;
}

bool Input::GetKeyDown(std::string_view name) const {
    const Key* key = FindKey(name);
    return key && key->downThisFrame;
}

bool Input::GetKeyUp(std::string_view name) const {
    const Key* key = FindKey(name);
    return key && key->upThisFrame;
}

std::vector<std::string> Input::KeysDownThisFrame() const {
    std::vector<std::string> names;
    for (const auto& [name, key] : keys_)
        if (key.downThisFrame) names.push_back(name);
    // The map has no defined order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

void Input::SetActionKeys(std::string_view action, std::vector<std::string> keys) {
    for (std::string& key : keys) key = Lower(key);
    auto it = actions_.find(action);
    if (it == actions_.end())
        it = actions_.emplace(std::string(action), std::vector<std::string>{}).first;
    // The order of keys counts as a difference. Giving an unknown action an empty list adds it but
    // leaves the version alone.
    if (it->second == keys) return;
    it->second = std::move(keys);
    ++bindingsVersion_;
}

const std::vector<std::string>& Input::ActionKeys(std::string_view action) const {
    static const std::vector<std::string> kNone;
    auto it = actions_.find(action);
    return it == actions_.end() ? kNone : it->second;
}

bool Input::GetAction(std::string_view action) const {
    const auto& keys = ActionKeys(action);
    return std::any_of(keys.begin(), keys.end(),
                       [this](const std::string& k) { return GetKey(k); });
}

bool Input::MoveHeld(Direction direction) const {
    // Direction must keep the order of kMoveActions, since its value is the index.
    return GetAction(kMoveActions[static_cast<size_t>(direction)]);
}

glm::vec2 Input::KeyAxis() const {
    glm::vec2 axis{GetAxis("Horizontal"), GetAxis("Vertical")};
    const float length = glm::length(axis);
    // Up and right together give (1, 1), length about 1.414, scaled to about (0.707, 0.707). No
    // keys give length 0, which skips the division.
    return length > 1.f ? axis / length : axis;
}

float Input::GetAxis(std::string_view name) const {
    if (name == "Mouse X") return delta_.x * kAxisPerPixel;
    if (name == "Mouse Y") return delta_.y * kAxisPerPixel;
    if (name == "Horizontal")
        return float(MoveHeld(Direction::Right)) - float(MoveHeld(Direction::Left));
    if (name == "Vertical")
        return float(MoveHeld(Direction::Up)) - float(MoveHeld(Direction::Down));
    return 0.f;
}

}  // namespace engine
