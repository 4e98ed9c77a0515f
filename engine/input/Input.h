#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

// Pointer, keys and axes as the game reads them during a frame.
//
// Front ends and the automation driver feed raw state between frames (SetPointer, SetKey,
// SetStick). A Phase::Input system turns what was fed into this frame's edges at the start
// of each Step, so a press fed before a Step reads as "down this frame" in every OnFrame of
// that Step, and in that Step only.
//
// Pointer positions are in UI reference pixels (1280×720), origin bottom-left, y up.
// Key names are those of the one key table (engine/input/KeyNames.h), lower case: "escape",
// "up", "w", "space", "pad a", … "focus lost" goes down and up together when the window loses
// the keyboard focus.
//
// Touches: fingers besides the pointer, each with its own id, so several can hold widgets at
// once. A finger lifted stays listed for the frame that reads its release.
class Input : public Service {
  public:
    // Axes "Mouse X"/"Mouse Y" = pointer movement this frame, in reference pixels, times this
    // factor: a full-width drag (1280 px) reads as 128 units in total.
    static constexpr float kAxisPerPixel = 0.1f;
    static constexpr float kReferenceWidth = 1280.f;
    static constexpr float kReferenceHeight = 720.f;

    // The keys that move, up, left, down and right: WASD, then the arrows. They are the
    // defaults of the move actions, which the axes read.
    static constexpr std::array<std::string_view, 8> kMoveKeys = {"w",  "a",    "s",    "d",
                                                                  "up", "left", "down", "right"};
    static constexpr std::array<std::string_view, 4> kMoveActions = {"move up", "move left",
                                                                     "move down", "move right"};

    explicit Input(Runtime& runtime);

    // --- feeding (between frames) ---
    void SetPointer(glm::vec2 position, bool down);
    void SetKey(std::string_view name, bool down);
    // A gamepad stick, x right, y up, each −1..1 (dead zone applied by the feeder).
    void SetStick(glm::vec2 axis);

    // A finger touching (down) or lifted (not down), in reference pixels like the pointer.
    void SetTouch(int64_t id, glm::vec2 position, bool down);

    struct Touch {
        int64_t id = 0;
        glm::vec2 position{0.f};
        bool down = false;
        bool pressed = false;   // went down this frame
        bool released = false;  // went up this frame
        glm::vec2 pressPosition{0.f};
        glm::vec2 releasePosition{0.f};
    };

    // One feeding call as it was made, for a recording of the run.
    struct Feed {
        enum class Kind : uint8_t { Pointer, Key, Stick, Touch } kind = Kind::Pointer;
        std::string_view key;  // Key: the name as given
        int64_t touch = 0;     // Touch: the finger's id
        glm::vec2 position{0.f};
        bool down = false;
    };
    // Sees every feeding call; null detaches it.
    void SetFeedObserver(std::function<void(const Feed&)> observer) {
        feedObserver_ = std::move(observer);
    }

    // --- reading (during a frame) ---
    const std::vector<Touch>& Touches() const { return touches_; }
    glm::vec2 PointerPosition() const { return pointer_; }
    bool PointerHeld() const { return pointerDown_; }
    bool PointerPressed() const { return pointerPressed_; }    // went down this frame
    bool PointerReleased() const { return pointerReleased_; }  // went up this frame
    // Where the pointer last went down; a press and release fed between two frames keep
    // their own positions.
    glm::vec2 PressPosition() const { return pressPosition_; }
    glm::vec2 ReleasePosition() const { return releasePosition_; }
    // Movement this frame while the pointer stayed down; a new touch never jumps.
    glm::vec2 PointerDelta() const { return delta_; }

    // "Mouse X", "Mouse Y" (see kAxisPerPixel); "Horizontal", "Vertical" from the arrow
    // keys and WASD (−1, 0, 1). Unknown names read 0.
    float GetAxis(std::string_view name) const;
    // Arrow keys and WASD as a vector, length at most 1.
    glm::vec2 KeyAxis() const;
    glm::vec2 Stick() const { return stick_; }

    bool GetKey(std::string_view name) const;      // held
    bool GetKeyDown(std::string_view name) const;  // went down this frame
    bool GetKeyUp(std::string_view name) const;    // went up this frame
    // The names that went down this frame, in name order (a key being captured for a binding).
    std::vector<std::string> KeysDownThisFrame() const;

    // --- actions: named sets of keys, which a player may rebind ---
    // An action is held while any of its keys is; an unknown action has no keys.
    void SetActionKeys(std::string_view action, std::vector<std::string> keys);
    const std::vector<std::string>& ActionKeys(std::string_view action) const;
    bool GetAction(std::string_view action) const;
    // Changes whenever an action's keys do, so that what shows them can follow.
    int BindingsVersion() const { return bindingsVersion_; }

  private:
    struct Key {
        bool down = false;     // fed state
        bool fedDown = false;  // a down edge was fed since the last frame
        bool fedUp = false;    // an up edge was fed since the last frame
        bool downThisFrame = false;
        bool upThisFrame = false;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    enum class Direction { Up, Left, Down, Right };  // kMoveKeys' order
    bool MoveHeld(Direction direction) const;
    void BeginFrame();
    const Key* FindKey(std::string_view name) const;

    std::unordered_map<std::string, Key, NameHash, std::equal_to<>> keys_;
    std::unordered_map<std::string, std::vector<std::string>, NameHash, std::equal_to<>> actions_;
    int bindingsVersion_ = 0;

    glm::vec2 pointer_{0.f};
    bool pointerDown_ = false;
    bool fedPress_ = false;
    bool fedRelease_ = false;
    bool pointerPressed_ = false;
    bool pointerReleased_ = false;
    glm::vec2 pressPosition_{0.f};
    glm::vec2 releasePosition_{0.f};
    glm::vec2 lastFramePointer_{0.f};
    bool heldAtLastFrame_ = false;
    glm::vec2 delta_{0.f};
    glm::vec2 stick_{0.f};

    struct FedTouch {
        Touch touch;
        bool fedDown = false, fedUp = false;
    };
    std::vector<FedTouch> fedTouches_;
    std::vector<Touch> touches_;
    std::function<void(const Feed&)> feedObserver_;
};

}  // namespace engine
