/*
 * Plays the shop through its buttons' OnClick and checks quantity labels, costs, balances and the
 * refusal message. SetUp hangs plus, minus and buy buttons under the fixture's sale panels, so a
 * click changes the quantity of the panel it sits on. A test seeds coins in the store, clicks, and
 * steps frames where the result is only due after an update; checks made straight after a click
 * prove that the effect is immediate. The buy buttons and the tab share one News object, so its
 * active flag alone tells whether a refusal is showing.
 */
#include "game/world/SaleNumPanelCloseButton.h"
#include "game/world/ShopConfirms.h"
#include "game/world/ShopNumButtons.h"
#include "game/world/ShopTabs.h"
#include "tests/game/world/WorldFixture.h"

namespace {

class ShopTest : public WorldFixture {
  protected:
    engine::SceneObject* news = nullptr;
    NumJiaButton* plus = nullptr;
    NumjianButton* minus = nullptr;
    SureBuyButton* buy = nullptr;
    KeyNumJiaButton* keyPlus = nullptr;
    KeyNumJianButton* keyMinus = nullptr;
    KeySureBuyButton* keyBuy = nullptr;
    PowerNumJiaButton* powerPlus = nullptr;
    PowerSureBuyButton* powerBuy = nullptr;
    PowerSaleButton* powerTab = nullptr;

    void SetUp() override {
        // The hero starts with no keys and 25 stones, enough for two keys but not three. The
        // lambda runs at the end of the scene build, when salePanel is already filled.
        Build(0, 25, [this](engine::Scene& s) {
            news = &s.CreateObject("News");
            // Starts hidden, so an active News later can only come from a refusal.
            news->SetActive(false);
            engine::SceneObject& buttons = *salePanel[0];  // created with its panel
            plus = &buttons.AddChild("Plus").Add<NumJiaButton>();
            minus = &buttons.AddChild("Minus").Add<NumjianButton>();
            buy = &buttons.AddChild("Buy").Add<SureBuyButton>();
            buy->newsPanel = news;
            keyPlus = &salePanel[2]->AddChild("Plus").Add<KeyNumJiaButton>();
            keyMinus = &salePanel[2]->AddChild("Minus").Add<KeyNumJianButton>();
            keyBuy = &salePanel[2]->AddChild("Buy").Add<KeySureBuyButton>();
            keyBuy->newsPanel = news;
            powerPlus = &salePanel[1]->AddChild("Plus").Add<PowerNumJiaButton>();
            powerBuy = &salePanel[1]->AddChild("Buy").Add<PowerSureBuyButton>();
            powerBuy->newsPanel = news;
            // The tab lives outside the sale panels, so hiding those does not switch off the tab
            // itself.
            powerTab = &s.CreateObject("PowerTab").Add<PowerSaleButton>();
            powerTab->bloodSaleNumPanel = salePanel[0];
            powerTab->powerSaleNumPanel = salePanel[1];
            powerTab->keySalePanel = salePanel[2];
            powerTab->newsPanel = news;
        });
    }
    // Returns the text on the label, which can differ from NumLabel::num for a frame, so tests
    // check the two separately.
    std::string Shown(int shop) {
        return salePanel[shop]->FindChild("NumSprite/Label")->Get<ui::Label>()->text;
    }
};

TEST_F(ShopTest, ThreeHealthPotionsCostExactly150Coins) {
    // A potion costs 50, so three cost 150: the first balance just covers them and the second is
    // one coin short. Both rounds run in the same scene, hence the potion count is put back to 0.
    for (int have : {150, 149}) {
        SCOPED_TRACE(have);
        SetCoins(have);
        blood->bloodNumber = 0;
        Frames(1);
        for (int i = 0; i < 3; ++i) plus->OnClick();
        Frames(1);
        EXPECT_EQ(Shown(0), "3");
        EXPECT_EQ(sale[0]->needCoinsNum, 150);
        buy->OnClick();
        Frames(1);
        // The quantity goes back to 0 after a confirm whether it was paid or refused.
        EXPECT_EQ(Shown(0), "0");
        EXPECT_EQ(sale[0]->num, 0);
        if (have == 150) {
            EXPECT_EQ(blood->bloodNumber, 3);
            EXPECT_EQ(StoredCoins(), 0);
            EXPECT_EQ(coins->coinsNum, 0);
            EXPECT_FALSE(news->ActiveSelf());
        } else {
            EXPECT_EQ(blood->bloodNumber, 0);
            EXPECT_EQ(StoredCoins(), 149);
            EXPECT_TRUE(news->ActiveSelf());
            // One frame has passed since the refusal, so this reaches about 1.92 s and the next
            // step about 2.07 s, on either side of the 2 s limit.
            Seconds(1.9f);
            EXPECT_TRUE(news->ActiveSelf());
            Seconds(0.15f);
            EXPECT_FALSE(news->ActiveSelf()) << "closed 2 s after the refusal";
        }
    }
}

TEST_F(ShopTest, MinusAtZeroShowsMinusOneForAFrameAndPaysNothingInThatFrame) {
    SetCoins(100);
    minus->OnClick();
    Frames(1);
    EXPECT_EQ(Shown(0), "-1");
    // The label was written before the correction in the same frame: it still reads -1 while the
    // quantity is already 0.
    EXPECT_EQ(sale[0]->num, 0);
    EXPECT_EQ(sale[0]->needCoinsNum, 0);
    EXPECT_EQ(sale[0]->needStonesNum, 0);
    // Counts up from the corrected 0, not from -1, and the cost follows at once without a frame.
    plus->OnClick();
    EXPECT_EQ(sale[0]->num, 1);
    EXPECT_EQ(sale[0]->needCoinsNum, 50);

    // Minus twice and confirm before the quantity corrects itself: no coins back, no debt.
    minus->OnClick();
    // No frame runs between these clicks, so the quantity goes 1, 0, -1 and is still -1 at the
    // confirm. Taken at face value, that would cost -50 and lift the balance to 150.
    minus->OnClick();
    buy->OnClick();
    Frames(1);
    EXPECT_EQ(StoredCoins(), 100);
    EXPECT_EQ(blood->bloodNumber, 0);
    // The same for keys: a quantity of -1 must neither add to the 25 stones nor take a key away.
    keyMinus->OnClick();
    keyBuy->OnClick();
    Frames(1);
    EXPECT_EQ(stones->stonesNum, 25);
    EXPECT_EQ(keys->keyNum, 0);
}

TEST_F(ShopTest, KeysArePaidWithStonesAndPowerPotionsWithCoins) {
    SetCoins(120);
    keyPlus->OnClick();
    keyPlus->OnClick();
    // Keys cost 10 stones each, so two take 20 of the 25 and leave 5.
    EXPECT_EQ(sale[2]->needStonesNum, 20);
    keyBuy->OnClick();
    Frames(1);
    EXPECT_EQ(keys->keyNum, 2);
    EXPECT_EQ(stones->stonesNum, 5);
    EXPECT_EQ(StoredCoins(), 120) << "keys cost no coins";
    keyPlus->OnClick();
    keyBuy->OnClick();
    EXPECT_TRUE(news->ActiveSelf()) << "5 stones do not buy a key";
    EXPECT_EQ(keys->keyNum, 2);

    powerPlus->OnClick();
    powerPlus->OnClick();
    powerBuy->OnClick();
    Frames(1);
    EXPECT_EQ(powerPotions->powerNumber, 2);
    // 120 - 2 * 50 = 20, so the refused key purchase just before did not disturb this one.
    EXPECT_EQ(StoredCoins(), 20);
}

// The confirm button sits on its number panel: closing that panel must not leave the refusal
// up for good. It goes 2 s after the refusal, however soon the panel was closed.
TEST_F(ShopTest, ARefusalGoesAfterItsTwoSecondsWhenItsPanelClosesFirst) {
    SetCoins(0);
    // With 0 the panel closes before a single frame has run, so the timer cannot depend on the
    // button getting even one update.
    for (int framesBeforeClose : {0, 1, 30}) {
        SCOPED_TRACE(framesBeforeClose);
        // The round before left the panel closed.
        salePanel[0]->SetActive(true);
        plus->OnClick();
        buy->OnClick();
        ASSERT_TRUE(news->ActiveSelf());
        Frames(framesBeforeClose);
        salePanel[0]->SetActive(false);
        // Takes off the time already spent: after 30 frames (0.5 s) it waits 1.4 s, so the check
        // falls at 1.9 s in each round and the last one at 2.05 s.
        Seconds(1.9f - framesBeforeClose / 60.f);
        EXPECT_TRUE(news->ActiveSelf());
        Seconds(0.15f);
        EXPECT_FALSE(news->ActiveSelf());
    }
}

TEST_F(ShopTest, AnotherTabHidesTheMessageAndTheOtherPanelsAtOnce) {
    SetCoins(0);
    plus->OnClick();
    buy->OnClick();
    ASSERT_TRUE(news->ActiveSelf());
    powerTab->OnClick();
    // No frame is stepped after the click: the tab has to switch the panels and the message
    // itself.
    EXPECT_FALSE(news->ActiveSelf());
    EXPECT_FALSE(salePanel[0]->ActiveSelf());
    EXPECT_TRUE(salePanel[1]->ActiveSelf());
    EXPECT_FALSE(salePanel[2]->ActiveSelf());

    auto& closer = runtime.ActiveScene()->CreateObject("Close").Add<SaleNumPanelCloseButton>();
    // The panel the tab has just opened, so finding it inactive afterwards proves that the close
    // button did it.
    closer.salseNumPanel = salePanel[1];
    closer.OnClick();
    EXPECT_FALSE(salePanel[1]->ActiveSelf());
}

}  // namespace
