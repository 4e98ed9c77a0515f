/*
 * Tests how key and pointer changes fed between frames show up inside a step. Two Probe components
 * read the input service in OnFrame and write to separate lists in the fixture; Step clears both,
 * runs one frame and returns the first probe's reading after checking that the second saw the same
 * key-down edge. Tests feed input first and then call Step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "tests/support/SceneFixture.h"

using engine::Input;

namespace {

// What each OnFrame of a step saw; two probes show every OnFrame of a step sees the same.
struct Seen {
    bool held, down, up;
    float mouseX, mouseY;
};

class Probe : public engine::Component {
  public:
    // Must be set before the first frame, since OnFrame writes through it without a check.
    std::vector<Seen>* out = nullptr;
    void OnFrame() override {
        auto& in = Engine().GetService<Input>();
        out->push_back({in.GetKey("escape"), in.GetKeyDown("escape"), in.GetKeyUp("escape"),
                        in.GetAxis("Mouse X"), in.GetAxis("Mouse Y")});
    }
};

class InputTest : public testing_support::SceneFixture {
  protected:
    std::vector<Seen> first, second;
    // The runtime lives in the base class and is therefore already built when this reference is
    // bound.
    Input& input = runtime.GetService<Input>();

    void SetUp() override {
        Load([this](engine::Scene& s) {
            s.CreateObject("A").Add<Probe>().out = &first;
            s.CreateObject("B").Add<Probe>().out = &second;
        });
    }
    Seen Step() {
        first.clear();
        second.clear();
        Frames(1);
        EXPECT_EQ(first.size(), 1u);
        EXPECT_EQ(second.size(), 1u);
        EXPECT_EQ(first[0].down, second[0].down) << "every OnFrame of a step sees the same edge";
        return first.at(0);
    }
};

TEST_F(InputTest, KeyDownIsSeenInTheStepAfterItWasFedAndOnlyThen) {
    input.SetKey("escape", true);
    Seen s = Step();
    EXPECT_TRUE(s.held);
    EXPECT_TRUE(s.down);
    s = Step();
    EXPECT_TRUE(s.held);
    EXPECT_FALSE(s.down) << "still held, but no longer down this frame";
    input.SetKey("escape", true);  // repeats of the same state are not new presses
    EXPECT_FALSE(Step().down);

    input.SetKey("escape", false);
    s = Step();
    EXPECT_FALSE(s.held);
    EXPECT_TRUE(s.up);
    EXPECT_FALSE(Step().up);
}

TEST_F(InputTest, TapBetweenTwoFramesIsStillOnePress) {
    input.SetKey("Escape", true);  // names are case-blind
    input.SetKey("escape", false);
    const Seen s = Step();
    // Both edges are kept although the key is already up again, while held shows just the final
    // state.
    EXPECT_TRUE(s.down);
    EXPECT_TRUE(s.up);
    EXPECT_FALSE(s.held);
    EXPECT_FALSE(Step().down);
}

TEST_F(InputTest, MouseAxesFollowMovementOfAHeldPointerOnly) {
    input.SetPointer({100, 100}, true);
    EXPECT_FLOAT_EQ(Step().mouseX, 0.f) << "a touch landing is not movement";
    EXPECT_TRUE(input.PointerHeld());

    input.SetPointer({130, 80}, true);
    Seen s = Step();
    // From (100, 100) to (130, 80) is +30 and -20 pixels, scaled by the axis factor.
    EXPECT_FLOAT_EQ(s.mouseX, 30 * Input::kAxisPerPixel);
    EXPECT_FLOAT_EQ(s.mouseY, -20 * Input::kAxisPerPixel);
    EXPECT_FLOAT_EQ(Step().mouseX, 0.f) << "no movement this frame";

    input.SetPointer({130, 80}, false);
    Step();
    EXPECT_TRUE(input.PointerReleased());
    input.SetPointer({900, 600}, true);  // next touch elsewhere
    // Measured from the last touch at x 130 this would be a jump of 770 pixels; a new touch starts
    // from its own position.
    EXPECT_FLOAT_EQ(Step().mouseX, 0.f);
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_EQ(input.PressPosition(), glm::vec2(900, 600));
}

TEST_F(InputTest, ArrowKeysAndWasdMakeAUnitKeyAxis) {
    input.SetKey("right", true);
    input.SetKey("w", true);
    Step();
    const glm::vec2 axis = input.KeyAxis();
    // Right plus up is (1, 1), scaled to length 1: 1 / sqrt(2) is about 0.7071. The named axis
    // below is not scaled and stays at 1.
    EXPECT_NEAR(axis.x, 0.70710678f, 1e-5f);
    EXPECT_NEAR(axis.y, 0.70710678f, 1e-5f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.f);
    input.SetKey("a", true);  // left and right cancel out
    Step();
    EXPECT_FLOAT_EQ(input.KeyAxis().x, 0.f);
    EXPECT_FLOAT_EQ(input.GetAxis("No Such Axis"), 0.f);
}

}  // namespace
