#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

class KeyNum;
class Radar;
class Stones;

// The next step through the world, worked out every frame from what the hero holds and what
// is left on the radar: a shut door with a key in hand is opened; without one a key lying
// about is found, else one is bought from the salesman once the stones pay for it, else
// stones are gathered; with every door open the passage is next, and past it the boss. The
// step is written on `line` and its thing ringed on `radar`.
class WorldObjective : public engine::Component {
  public:
    engine::Ref<ui::Label> line;
    engine::Ref<Radar> radar;

    static constexpr std::string_view kFindKey = "find a key";
    static constexpr std::string_view kOpenDoor = "open the iron door";
    static constexpr std::string_view kBuyKey = "buy a key from the salesman";
    static constexpr std::string_view kGatherStones = "gather stones for a key";
    static constexpr std::string_view kPassage = "the passage";
    static constexpr std::string_view kBoss = "defeat the boss";

    ENGINE_CLASS_INFO();

    void OnCreate() override;
    void OnFrame() override;

    // The step now ("" once there is none) and what it leads to (empty when nothing shows
    // where).
    const std::string& Step() const { return step_; }
    engine::SceneObject* Target() const { return target_.Get(); }

  private:
    void Choose();

    engine::Ref<KeyNum> kn;
    engine::Ref<Stones> st;
    engine::Ref<engine::SceneObject> hero_;
    std::string step_;
    engine::Ref<engine::SceneObject> target_;
};
