/*
 * Exercises access to components by name and the services a runtime owns. Body and Boss publish
 * tables of fields and operations; bound handles look a name up once and then demand the exact
 * type, while FieldInfo and Invoke go through Value and convert. Both bound kinds turn empty when
 * their target is removed. The conversion tests fix which numbers an int accepts, and the service
 * tests fix creation on demand and the order of destruction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Bound.h"
#include "engine/core/Runtime.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

enum class Stance { Idle, Guard };

class Body : public Component {
  public:
    float realHealth = 100;
    int hits = 0;
    Stance stance = Stance::Idle;
    std::vector<std::string> calls;
    ENGINE_CLASS_INFO();
    void TakeBlood(int n) {
        hits += n;
        calls.push_back("blood " + std::to_string(n));
    }
    void Say(const std::string& s) { calls.push_back("say " + s); }
    virtual void Die() { calls.push_back("body dies"); }
};
const ClassInfo& Body::Class() {
    // A function-local static is built on the first call, so Boss::Class can ask for this table
    // without depending on the order in which globals are initialised.
    static const ClassInfo info = ClassInfo("Body")
                                      .Field("realHealth", &Body::realHealth)
                                      .Field("hits", &Body::hits)
                                      .Field("stance", &Body::stance)
                                      .Op("TakeBlood", &Body::TakeBlood)
                                      .Op("Say", &Body::Say)
                                      .Op("Die", &Body::Die);
    return info;
}

// Publishes its base's table and replaces one operation.
class Boss : public Body {
  public:
    ENGINE_CLASS_INFO();
    // Not an override of Die: only the table entry named "Die" leads here. Calling Die on a Boss
    // directly would still record "body dies".
    void Roar() { calls.push_back("roar"); }
};
const ClassInfo& Boss::Class() {
    static const ClassInfo info = ClassInfo("Boss").Inherit(Body::Class()).Op("Die", &Boss::Roar);
    return info;
}

class Bound : public testing_support::SceneFixture {
  protected:
    // Plain pointers that dangle once their object is removed and a frame has run. After that
    // point the tests may only question the bound handles.
    Body* body = nullptr;
    Boss* boss = nullptr;
    Bound() {
        Load([this](Scene& s) {
            body = &s.CreateObject("Body").Add<Body>();
            boss = &s.CreateObject("Boss").Add<Boss>();
        });
    }
};

TEST_F(Bound, AFieldBoundOnceReadsAndWritesTheMemberUntilItsTargetGoes) {
    BoundField<float> health(body, "realHealth");
    ASSERT_TRUE(health);
    EXPECT_EQ(health.Target(), body);
    body->realHealth = 12.5f;
    EXPECT_EQ(*health.Get(), 12.5f);
    *health.Get() = 3.f;
    EXPECT_EQ(body->realHealth, 3.f);

    BoundField<Stance> stance(boss, "stance");  // an enum, through the base's table
    ASSERT_TRUE(stance);
    boss->stance = Stance::Guard;
    EXPECT_EQ(*stance.Get(), Stance::Guard);

    // No such name, another type, or nothing to bind to: empty, never a wrong read.
    EXPECT_FALSE((BoundField<float>(body, "realhealth")));
    // The type must match exactly: a float field is not offered as an int, and neither is the enum
    // below, whatever its underlying type.
    EXPECT_FALSE((BoundField<int>(body, "realHealth")));
    EXPECT_FALSE((BoundField<int>(body, "stance")));
    EXPECT_FALSE((BoundField<float>(nullptr, "realHealth")));

    // Removal takes effect at the end of a frame, so one frame must run before the handle reads as
    // empty.
    body->Object().Remove();
    Frames(1);
    EXPECT_FALSE(health);
    EXPECT_EQ(health.Get(), nullptr);
    EXPECT_EQ(health.Target(), nullptr);
}

TEST_F(Bound, AnOperationBoundOnceCallsWithItsOwnArgumentAndTheDerivedEntryWins) {
    BoundOp<int> takeBlood(body, "TakeBlood");
    // Say takes a const std::string&, yet the binding names plain std::string: the reference and
    // const are not part of the match.
    BoundOp<std::string> say(body, "Say");
    BoundOp<> die(boss, "Die");
    ASSERT_TRUE(takeBlood && say && die);
    EXPECT_TRUE(takeBlood(7));
    EXPECT_TRUE(say(std::string("hai")));
    EXPECT_TRUE(die());
    EXPECT_EQ(body->hits, 7);
    EXPECT_EQ(body->calls, (std::vector<std::string>{"blood 7", "say hai"}));
    EXPECT_EQ(boss->calls, std::vector<std::string>{"roar"});

    // No conversion happens here, unlike Invoke, which accepts the string "2" for the same
    // operation. Leaving the argument out is a mismatch too.
    EXPECT_FALSE((BoundOp<float>(body, "TakeBlood")));  // takes an int
    EXPECT_FALSE((BoundOp<>(body, "TakeBlood")));
    EXPECT_FALSE((BoundOp<>(body, "Nope")));

    boss->Object().Remove();
    Frames(1);
    EXPECT_FALSE(die);
    // Calling an empty binding returns false and does nothing, so a caller need not test it first.
    EXPECT_FALSE(die());
}

TEST_F(Bound, TheNamedPathsStillConvertAndAFieldWritesThroughAValue) {
    const FieldInfo* hits = Body::Class().FindField("hits");
    ASSERT_NE(hits, nullptr);
    hits->write(*body, Value(4));
    EXPECT_EQ(std::get<int>(hits->read(*body)), 4);
    // The text is converted to the int 2 before the call. The write above left hits at 4, so the
    // total becomes 6.
    EXPECT_TRUE(body->Invoke("TakeBlood", std::string("2")));
    EXPECT_TRUE(boss->Invoke("Die"));
    EXPECT_EQ(body->hits, 6);
    EXPECT_EQ(boss->calls, std::vector<std::string>{"roar"});
}

TEST(ConvertValue, NumbersAnIntCannotHoldAreRefusedNotWrapped) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Value in;
        bool ok;
        int out;
    };
    // Fractions are cut towards zero, so -3.9 gives -3. The lower bound -2^31 is itself a float
    // and fits; the next float below it is 256 further down, -2147483904, and is refused. The
    // upper bound 2^31 is already one too many. The checks need to come before the cast, because
    // casting an out-of-range float to int is undefined in C++.
    const Case cases[] = {
        {3.9f, true, 3},
        {-3.9f, true, -3},
        {true, true, 1},
        {2147483520.f, true, 2147483520},  // the largest float below 2^31
        {-2147483648.f, true, std::numeric_limits<int>::min()},
        {2147483648.f, false, 0},
        {-2147483904.f, false, 0},
        {3e9f, false, 0},
        {inf, false, 0},
        {-inf, false, 0},
        {std::nanf(""), false, 0},
        {std::string("99999999999"), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatValue(c.in));
        Value out;
        std::string error;
        ASSERT_EQ(ConvertValue(c.in, ArgKind::Int, out, error), c.ok) << error;
        if (c.ok)
            EXPECT_EQ(std::get<int>(out), c.out);
        else
            EXPECT_FALSE(error.empty());
    }
}

TEST_F(Bound, AnOperationGivenAnOutOfRangeNumberIsLoggedAndNotCalled) {
    // The conversion fails before the operation is reached, which is why hits stays 0 and no call
    // is recorded.
    EXPECT_FALSE(body->Invoke("TakeBlood", std::nanf("")));
    EXPECT_FALSE(body->Invoke("TakeBlood", 1e20f));
    EXPECT_EQ(body->hits, 0);
    EXPECT_TRUE(log.Contains("error: Body.TakeBlood: nan does not fit an int"));
}

// Services: one per type and runtime, destroyed in reverse order of creation.
std::vector<std::string> gServiceLog;
struct First : Service {
    explicit First(Runtime&) {}
    ~First() override { gServiceLog.push_back("first"); }
};
struct Second : Service {
    // Asking for First inside the constructor makes First complete before Second does. Reverse
    // teardown then lets Second go while First still exists.
    explicit Second(Runtime& rt) { rt.GetService<First>(); }
    ~Second() override { gServiceLog.push_back("second"); }
};

TEST(Services, OnePerTypeAndRuntimeFoundByTypeAndTornDownInReverse) {
    gServiceLog.clear();
    {
        Runtime a, b;
        // FindService only looks and returns null when there is none; GetService creates the
        // service on first use.
        EXPECT_EQ(a.FindService<First>(), nullptr);
        Second& second = a.GetService<Second>();  // creates First first
        EXPECT_EQ(&a.GetService<Second>(), &second);
        ASSERT_NE(a.FindService<First>(), nullptr);
        EXPECT_EQ(b.FindService<First>(), nullptr);
        EXPECT_EQ(b.FindService<Second>(), nullptr);
        EXPECT_NE(&b.GetService<First>(), a.FindService<First>());
        gServiceLog.clear();
    }
    // b first (declared last), then a: its Second before the First it depends on.
    EXPECT_EQ(gServiceLog, (std::vector<std::string>{"first", "second", "first"}));
}

}  // namespace
