#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace anim_test {

// A controller from inline JSON; fails the test if it does not load.
inline std::shared_ptr<const engine::AnimationController> Controller(const std::string& text) {
    std::string error;
    auto c = engine::AnimationController::Parse(nlohmann::json::parse(text), "test.json", error);
    EXPECT_NE(c, nullptr) << error;
    return c;
}

// Publishes the event operations the tests' clips call and records each call with the
// game time it came at.
class Receiver : public engine::Component {
  public:
    std::vector<std::string> calls;
    std::vector<double> times;
    // Deactivates the object from inside an event, as a door deactivating its trigger does.
    bool deactivateOnHit = false;

    static const engine::ClassInfo& Class() {
        static const engine::ClassInfo info =
            engine::ClassInfo("Receiver").Op("Hit", &Receiver::Hit).Op("Ping", &Receiver::Ping);
        return info;
    }
    const engine::ClassInfo& Info() const override { return Class(); }

    void Hit(bool on) {
        Note(on ? "Hit:true" : "Hit:false");
        if (deactivateOnHit) Object().SetActive(false);
    }
    void Ping() { Note("Ping"); }

  private:
    void Note(std::string what) {
        calls.push_back(std::move(what));
        times.push_back(Engine().Time().gameTime);
    }
};

// Publishes nothing the clips call.
class Bystander : public engine::Component {
  public:
    static const engine::ClassInfo& Class() {
        static const engine::ClassInfo info = engine::ClassInfo("Bystander");
        return info;
    }
    const engine::ClassInfo& Info() const override { return Class(); }
};

}  // namespace anim_test
