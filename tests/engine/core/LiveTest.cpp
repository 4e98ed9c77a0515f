/*
 * Checks a static handle that names the newest component of its kind. OnCreate publishes the
 * component and OnRemove withdraws it, and withdrawing clears the handle only if it still names
 * the component that is leaving.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Live.h"
#include "engine/core/Runtime.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// One of its kind, as the level controllers are. Records who it saw as live while removed.
class Lone : public Component {
  public:
    static inline Ref<Lone> Instance;
    // Static, so it carries over between tests unless the fixture clears it.
    static inline std::vector<std::string> seenOnRemove;
    std::string label;
    void OnCreate() override { Publish(Instance, this); }
    void OnRemove() override {
        // Must come before the line below reads the handle, or the last one to leave would record
        // itself instead of "none".
        Withdraw(Instance, this);
        seenOnRemove.push_back(label + " sees " + (Instance ? Instance->label : "none"));
    }
};

class LiveTest : public testing_support::SceneFixture {
  protected:
    LiveTest() { Lone::seenOnRemove.clear(); }
    Lone& Make(const std::string& label) {
        auto& lone = runtime.PersistentScene().CreateObject(label).Add<Lone>();
        lone.label = label;
        return lone;
    }
};

TEST_F(LiveTest, TheNewestIsLiveAndAnOlderOneLeavingDoesNotClearIt) {
    Load([](Scene&) {});
    Lone& first = Make("first");
    Frames(1);
    EXPECT_EQ(Lone::Instance.Get(), &first);
    Lone& second = Make("second");
    Frames(1);
    EXPECT_EQ(Lone::Instance.Get(), &second);

    // The older one leaves after being replaced, so its withdrawal must leave the second in place.
    first.Object().Remove();
    Frames(1);
    EXPECT_EQ(Lone::Instance.Get(), &second);
    second.Object().Remove();
    Frames(1);
    EXPECT_FALSE(Lone::Instance);
    EXPECT_EQ(Lone::seenOnRemove,
              (std::vector<std::string>{"first sees second", "second sees none"}));
}

}  // namespace
