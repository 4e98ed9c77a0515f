#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Rig.h"
#include "engine/store/Store.h"
#include "game/frontend/TankSelection.h"
#include "tests/content/scenes/GamePlayFixture.h"
#include "tests/support/SaveCuts.h"
#include "tests/support/TempDir.h"

namespace {

class CharacterScreenTest : public GamePlayFixture {
  protected:
    // The screen with Tora (character 1) and his Jade skin (skin 2) owned, Tora on show.
    TankSelection* ShowToraOwningJade() {
        auto& store = engine::Store::Of(runtime);
        store.SetInt("Tora", 1);
        store.SetInt("Tora_Jade", 1);
        if (!runtime.LoadSceneNow("TankSelection")) return nullptr;
        Frames(1);
        TankSelection* screen = TankSelection::Instance.Get();
        if (screen) screen->Select_Tanks(1);
        return screen;
    }
};
using ::testing::AnyOf;
using ::testing::Eq;

// What the body at `path` is painted with in the active scene.
std::string Worn(engine::Runtime& runtime, const std::string& path) {
    const engine::SceneObject* o = runtime.FindIncludingInactive(path);
    const engine::Rig* body = o ? o->Get<engine::Rig>() : nullptr;
    if (!body || !body->material || !body->material->mainTexture) return "(nothing)";
    return body->material->mainTexture->name;
}

// The skin chosen on the screen is the one the level's character wears; the default look
// chosen after it is what goes in, though the stored choice stays.
TEST_F(CharacterScreenTest, TheSkinChosenOnTheScreenIsWornInTheLevel) {
    auto& store = engine::Store::Of(runtime);
    TankSelection* screen = ShowToraOwningJade();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Worn(runtime, "Characters/Tora"), "Tora_Default");
    screen->ChangeTexture(2);
    EXPECT_EQ(store.GetInt("ToraSkin"), 2);
    EXPECT_EQ(Worn(runtime, "Characters/Tora"), "Tora_Jade");

    Play(3, 1);
    EXPECT_EQ(Worn(runtime, "AllPlayers/Tora"), "Tora_Jade");
    // The cloth is painted with the skin's colour, the trims with its accent.
    const engine::Rig* body = runtime.Find("AllPlayers/Tora")->Get<engine::Rig>();
    const engine::Texture& skin = *body->material->mainTexture;
    int cloth = 0, trims = 0;
    for (const engine::RigPart& part : body->body->parts) {
        if (!part.painted) continue;
        EXPECT_EQ(body->SurfaceColor(part), part.accent ? skin.accent : skin.color);
        ++(part.accent ? trims : cloth);
    }
    EXPECT_GT(cloth, 5);
    EXPECT_GT(trims, 5);

    ASSERT_TRUE(runtime.LoadSceneNow("TankSelection"));
    Frames(1);
    TankSelection::Instance->Select_Tanks(1);
    EXPECT_EQ(Worn(runtime, "Characters/Tora"), "Tora_Jade");  // the stored choice
    TankSelection::Instance->DefaultSkin();
    EXPECT_EQ(store.GetInt("ToraSkin"), 2);
    Play(3, 1);
    EXPECT_EQ(Worn(runtime, "AllPlayers/Tora"), "Tora_Default");
}

// Once Play is pressed the choice is made: the skin and character buttons of the two
// seconds before the level loads cannot put an unowned look on the chosen one.
TEST_F(CharacterScreenTest, OnlyAnOwnedLookReachesTheLevel) {
    TankSelection* screen = ShowToraOwningJade();
    ASSERT_NE(screen, nullptr);
    screen->ChangeTexture(2);
    screen->Select();
    screen->ChangeTexture(0);  // Ember, not owned
    screen->Select_Tanks(2);
    screen->ChangeTexture(1);
    EXPECT_EQ(screen->Cur_Skin, 2);
    EXPECT_EQ(screen->Cur_Tank, 1);
    EXPECT_EQ(Worn(runtime, "Characters/Tora"), "Tora_Jade");
    Frames(130);
    ASSERT_NE(runtime.Find("AllPlayers/Tora"), nullptr);
    EXPECT_EQ(Worn(runtime, "AllPlayers/Tora"), "Tora_Jade");
    EXPECT_EQ(engine::Store::Of(runtime).GetInt("SelectedTank"), 1);
}

// The first display goes by the authored ownership; the stored one shows from the next.
TEST_F(CharacterScreenTest, OwnershipFromTheStoreShowsFromTheNextDisplay) {
    engine::Store::Of(runtime).SetInt("Kaze", 1);
    ASSERT_TRUE(runtime.LoadSceneNow("TankSelection"));
    TankSelection* screen = runtime.Find("TankSelection")->Get<TankSelection>();
    screen->AllTanks[0].IsPurchased = false;  // as if the editor had it locked
    Frames(1);
    EXPECT_NE(runtime.Find("UI Root/Lock"), nullptr);
    EXPECT_TRUE(screen->AllTanks[0].IsPurchased);
    screen->Select_Tanks(0);
    EXPECT_EQ(runtime.Find("UI Root/Lock"), nullptr);
    EXPECT_NE(runtime.Find("UI Root/Play"), nullptr);
}

TEST_F(CharacterScreenTest, CoinsGivenNearTheTopStopThere) {
    engine::Store::Of(runtime).SetInt("TotalCoin", 2147483600);
    ASSERT_TRUE(runtime.LoadSceneNow("TankSelection"));
    Frames(1);
    TankSelection::Instance->AdCash();
    EXPECT_EQ(engine::Store::Of(runtime).GetInt("TotalCoin"), 2147483647);
}

// A purchase is one change to the save: cut at any of its writes, the save holds the coins
// and not the goods, or the goods paid for; never the coins gone and nothing owned.
TEST_F(CharacterScreenTest, APurchaseReachesTheSaveWholeOrNotAtAll) {
    using testing_support::SavedInts;
    struct Case {
        const char* what;
        std::function<void(TankSelection&)> buy;
        SavedInts after;
    };
    const Case cases[] = {
        {"a character",
         [](TankSelection& s) {
             s.Select_Tanks(2);
             s.BuyTank();
         },
         {{"TotalCoin", 4100}, {"Tora", 1}, {"Yuki", 1}}},
        {"a skin",
         [](TankSelection& s) {
             s.Select_Tanks(1);
             s.ChangeTexture(1);
             s.BuySkin();
         },
         {{"TotalCoin", 4750}, {"Tora", 1}, {"Tora_Ash", 1}, {"ToraSkin", 1}}},
    };
    const SavedInts before = {{"TotalCoin", 5000}, {"Tora", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        const auto saves = testing_support::SavesCutAtEachWrite(
            runtime, dir.path(), {"TotalCoin", "Tora", "Yuki", "Tora_Ash", "ToraSkin"},
            [&] {
                auto& store = engine::Store::Of(runtime);
                store.SetInt("TotalCoin", 5000);
                store.SetInt("Tora", 1);
                runtime.LoadSceneNow("TankSelection");
                Frames(1);
            },
            [&] { c.buy(*TankSelection::Instance); });
        ASSERT_GT(saves.size(), 1u);
        EXPECT_EQ(saves[0], c.after);
        for (size_t cut = 1; cut < saves.size(); ++cut)
            EXPECT_THAT(saves[cut], AnyOf(Eq(before), Eq(c.after))) << "cut at write " << cut;
    }
}

}  // namespace
