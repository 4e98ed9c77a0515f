#include "engine/anim/AnimationPlayer.h"
#include "game/world/DoorBarrier.h"
#include "game/world/TieMenEvent.h"
#include "game/world/TieMenTrigger.h"
#include "tests/game/world/WorldFixture.h"

namespace {

// A door whose opening clip calls SoundEvent at 1.2 s; its volume at the origin.
class DoorTest : public WorldFixture {
  protected:
    engine::SceneObject *trigger = nullptr, *door = nullptr, *news1 = nullptr, *news2 = nullptr;
    engine::SceneObject* other = nullptr;

    void Open(int keyCount) {
        Build(
            keyCount, 0,
            [this](engine::Scene& s) {
                door = &s.CreateObject("Door");
                door->localPosition = {0.f, 0.f, 40.f};
                door->Add<engine::SoundSource>();
                auto& clip = door->Add<engine::AnimationPlayer>();
                clip.playAutomatically = false;
                clip.clip.name = "Open";
                clip.clip.length = 1.5f;
                clip.clip.events.push_back({1.2f, "SoundEvent", {}});
                auto& event = door->Add<TieMenEvent>();
                event.tieMenSound = Clip("door");
                news1 = &s.CreateObject("News1");
                news2 = &s.CreateObject("News2");
                news1->SetActive(false);
                news2->SetActive(false);
                trigger = &s.CreateObject("DoorVolume");
                trigger->Add<engine::BoxVolume>().isTrigger = true;
                auto& t = trigger->Add<TieMenTrigger>();
                t.target = door;
                t.newsPanel1 = news1;
                t.newsPanel2 = news2;
                event.tieMenTrigger = trigger;
                other = &s.CreateObject("Enemy");
                other->tag = "Enemy";
                other->localPosition = {0.f, 0.f, 30.f};
                other->Add<engine::CapsuleVolume>();
            },
            "Doors" + std::to_string(keyCount));
    }
    void Enter() {
        hero->SetPosition({0.f, 0.f, 0.f});
        Frames(2);
    }
    void Leave() {
        hero->SetPosition({0.f, 0.f, -30.f});
        Frames(2);
    }
    bool Opening() { return door->Get<engine::AnimationPlayer>()->IsPlaying(); }
};

TEST_F(DoorTest, KeysDecideWhetherItOpensAndWhetherTheMessageShows) {
    struct Row {
        int keys;
        bool opens;
        int keysLeft;
        bool message;
    };
    // With one key the message is scheduled too, but the door's event (1.2 s) comes later.
    for (Row r : {Row{0, false, 0, true}, Row{1, true, 0, true}, Row{2, true, 1, false}}) {
        SCOPED_TRACE(r.keys);
        Open(r.keys);
        other->SetPosition({0.f, 0.f, 0.f});
        Frames(3);
        EXPECT_FALSE(Opening()) << "other tags change nothing";
        EXPECT_EQ(keys->keyNum, r.keys);
        Enter();
        EXPECT_EQ(Opening(), r.opens);
        EXPECT_EQ(keys->keyNum, r.keysLeft);
        EXPECT_FALSE(news1->ActiveSelf());
        Seconds(0.25f);
        EXPECT_EQ(news1->ActiveSelf(), r.message);
    }
}

// A door takes one key: walking in again while it slides open spends nothing and does not
// start it over.
TEST_F(DoorTest, TheOpeningEventSoundsAndSwitchesTheVolumeOffForGood) {
    Open(3);
    Enter();
    Seconds(0.5f);
    Leave();
    Enter();
    EXPECT_EQ(keys->keyNum, 2);
    Seconds(0.6f);
    EXPECT_EQ(Plays("door"), 1) << "the event 1.2 s after the first entry";
    EXPECT_FALSE(trigger->ActiveSelf());
    Leave();
    Enter();
    EXPECT_EQ(keys->keyNum, 2);
}

// The door's event switches its volume off, and with it the waits that would hide its
// messages: the opened door takes them away itself, whichever is up.
TEST_F(DoorTest, AnOpenedDoorTakesItsMessagesAway) {
    for (bool leaves : {false, true}) {
        SCOPED_TRACE(leaves ? "left before it opened" : "stayed in the doorway");
        Open(1);
        Enter();
        Seconds(0.25f);
        ASSERT_TRUE(news1->ActiveSelf()) << "the last key spent: the message shows";
        if (leaves) {
            Leave();
            ASSERT_TRUE(news2->ActiveSelf());
        }
        Seconds(1.f);
        ASSERT_FALSE(trigger->ActiveSelf()) << "the door has opened";
        EXPECT_FALSE(news1->ActiveSelf());
        EXPECT_FALSE(news2->ActiveSelf());
    }
}

TEST_F(DoorTest, LeavingShowsTheSecondMessageForOneAndAHalfSeconds) {
    Open(0);
    Enter();
    Seconds(0.3f);
    ASSERT_TRUE(news1->ActiveSelf());
    Leave();
    EXPECT_FALSE(news1->ActiveSelf());
    EXPECT_TRUE(news2->ActiveSelf());
    Seconds(0.5f);
    Enter();  // re-entry hides it at once; the pending hide still runs
    EXPECT_FALSE(news2->ActiveSelf());
    Seconds(0.3f);
    Leave();
    EXPECT_TRUE(news2->ActiveSelf());
    Seconds(0.7f);
    EXPECT_FALSE(news2->ActiveSelf()) << "the first leave's hide, 1.5 s after it";
}

}  // namespace

namespace {

class DoorBarrierTest : public testing_support::SceneFixture {};

// The hero runs by himself, not by physics: a closed door's slab puts him back on his side,
// and once it has slid aside he walks through.
TEST_F(DoorBarrierTest, HoldsTheHeroOnHisSideUntilTheSlabHasMoved) {
    engine::SceneObject *hero = nullptr, *door = nullptr;
    Load([&](engine::Scene& s) {
        hero = &s.CreateObject("Hero");
        hero->tag = "PlayerNinja";
        hero->localPosition = {0.f, 0.f, -3.f};
        door = &s.CreateObject("Door");
        door->localRotation = engine::SceneObject::FromEuler(0.f, 90.f, 0.f);  // slides along x
        auto& barrier = door->Add<DoorBarrier>();
        barrier.halfSize = {0.3f, 1.5f, 2.f};  // thin across its own x: the world's z
        barrier.bodyRadius = 0.4f;
    });
    for (float z = -2.f; z <= 2.f; z += 0.1f) {  // walking north through the doorway
        hero->SetPosition({0.5f, 0.f, std::min(z, hero->Position().z + 0.1f)});
        Frames(1);
        ASSERT_LE(hero->Position().z, -0.7f + 1e-4f) << "never inside the slab";
    }
    door->SetPosition({4.5f, 0.f, 0.f});  // slid aside
    hero->SetPosition({0.5f, 0.f, 1.f});
    Frames(1);
    EXPECT_FLOAT_EQ(hero->Position().z, 1.f);
}

}  // namespace
