#pragma once
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace app {

// The bot's hands: a thumb on the joystick and one finger for the buttons, fed to the input
// between frames as a front end feeds them.
class Hands {
  public:
    explicit Hands(engine::Runtime& runtime);

    void Stick(glm::vec2 axis);
    // Keeps the finger down on `button` (found by path). A finger on another button lifts
    // first, for one frame: false until the finger is actually on `button`.
    bool Hold(const std::string& button);
    void Lift();
    // The path of the button under the finger, empty when it is up.
    const std::string& Holding() const { return holding_; }

    // A tap: down and up over two frames, stepped here. False when nothing pressable is there.
    bool Tap(const std::string& button, float dt);

  private:
    engine::Runtime& runtime_;
    std::string holding_;
};

}  // namespace app
