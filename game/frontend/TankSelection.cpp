/*
 * Runs the character screen: browsing characters, previewing skins, buying either with coins, and
 * confirming one for the level. Select_Tanks redraws the screen for one character, and
 * ChangeTexture does the same for a skin of that character. Both record their choice in Cur_Tank
 * and Cur_Skin, which the purchases then act on. Coins, ownership and the chosen skin live in the
 * store, while IsPurchased is a copy in memory. Select sets chosen_, which locks browsing and
 * buying until Move loads the level.
 */
#include "game/frontend/TankSelection.h"

#include <string>

#include "engine/core/Live.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Store.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/RewardedHandler.h"
#include "game/state/GlobalClass.h"
#include "game/state/Ledger.h"
#include "game/state/SceneNames.h"
#include "game/state/StoreKeys.h"

namespace {
// The gap between confirming a character and loading the level, during which the loading image is
// up.
constexpr float kMoveDelay = 2.f;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

// Characters 3 to 5 keep their skin prices to themselves.
bool ShowsSkinPrices(int tank) {
    return tank < 3 || tank > 5;
}

bool Owned(engine::Store& store, const engine::TexturePtr& skin) {
    // Ownership is kept under the texture's own name, so two skins with equal texture names are
    // owned together. An empty texture counts as not owned.
    return skin && store.GetInt(skin->name, 0) == 1;
}
}  // namespace

const engine::ClassInfo& TankSelection::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("TankSelection")
                                              .Op("Select_Tanks", &TankSelection::Select_Tanks)
                                              .Op("ChangeTexture", &TankSelection::ChangeTexture)
                                              .Op("BuyTank", &TankSelection::BuyTank)
                                              .Op("BuySkin", &TankSelection::BuySkin)
                                              .Op("DefaultSkin", &TankSelection::DefaultSkin)
                                              .Op("Select", &TankSelection::Select)
                                              .Op("Back", &TankSelection::Back)
                                              .Op("WatchVideo", &TankSelection::WatchVideo)
                                              .Op("AdCash", &TankSelection::AdCash)
                                              .Op("Move", &TankSelection::Move)
                                              .Field("Cur_Tank", &TankSelection::Cur_Tank)
                                              .Field("Cur_Skin", &TankSelection::Cur_Skin)
                                              .Field("TotalCash", &TankSelection::TotalCash);
    return info;
}

void TankSelection::OnCreate() {
    engine::Publish(Instance, this);
    engine::Store& store = engine::Store::Of(Engine());
    // 1 turns the music on and 2 turns it off. Another value, such as the 0 of a missing key,
    // leaves the source as the scene has it.
    if (store.GetInt(StoreKeys::GameMusic, 0) == 1) {
        if (Bg_Audio) Bg_Audio->SetEnabled(true);
    } else if (store.GetInt(StoreKeys::GameMusic, 0) == 2) {
        if (Bg_Audio) Bg_Audio->SetEnabled(false);
    }
}

void TankSelection::OnRemove() {
    engine::Withdraw(Instance, this);
}

void TankSelection::OnStart() {
    Cur_Tank = 0;
    // The first display goes by the ownership flags as authored.
    Select_Tanks(0);
    CheckPurchased();
    if (AdsPlugin* ads = AdsPlugin::Instance(Engine())) ads->hideBannerAd();
}

void TankSelection::OnFrame() {
    // Read from the store each frame, so coins added or spent elsewhere show without a call to
    // this screen.
    TotalCash = engine::Store::Of(Engine()).GetInt(GlobalClass::TotalCash, 0);
    if (ui::Label* label = TotalCashTxt.Get()) label->text = std::to_string(TotalCash);
}

void TankSelection::CheckPurchased() {
    engine::Store& store = engine::Store::Of(Engine());
    // Flags are only raised here. A stored 0 leaves IsPurchased alone, so a character authored as
    // purchased stays purchased.
    for (Tanks& tank : AllTanks) {
        const int value = store.GetInt(tank.Name, 0);
        if (value == 1)
            tank.IsPurchased = true;
        else if (value != 0)
            engine::LogError("store key \"" + tank.Name + "\" holds " + std::to_string(value) +
                             ", not an ownership value; reading it as 0 (not bought)");
    }
}

int TankSelection::StoredSkin(const Tanks& tank) {
    // A missing key gives -1, and callers take any negative number as the default skin. With 4
    // skins, a stored 3 is returned as it is, while a stored 4 is logged and becomes -1.
    const int stored = engine::Store::Of(Engine()).GetInt(tank.SkinPrefs, -1);
    if (stored >= int(tank.AllSkins.size())) {
        engine::LogError("store key \"" + tank.SkinPrefs + "\" holds " + std::to_string(stored) +
                         ", but " + tank.Name + " has " + std::to_string(tank.AllSkins.size()) +
                         " skins; wearing the default (-1)");
        return -1;
    }
    return stored;
}

void TankSelection::Wear(Tanks& tank, const engine::TexturePtr& texture) {
    // Only the material changes. Previews rely on this: wearing a skin neither stores it nor makes
    // it owned.
    if (tank.material) tank.material->mainTexture = texture;
}

void TankSelection::PlaySound() {
    if (auto* source = Object().Get<engine::SoundSource>(); source && BtnPress)
        source->PlayOneShot(BtnPress);
}

void TankSelection::Select_Tanks(int value) {
    // The indexing of AllTanks below depends on this check.
    if (chosen_ || !ValidTank(value)) return;
    SetActive(SkinPricesObj, ShowsSkinPrices(value));
    // Must be set before SkinPrices runs, because that reads Cur_Tank and not the parameter.
    Cur_Tank = value;
    for (int i = 0; i < int(AllTanks.size()); ++i) {
        Tanks& tank = AllTanks[i];
        // The button and selector lists may be shorter than AllTanks; characters without an entry
        // simply go without.
        ui::Button* button = i < int(TankBtns.size()) ? TankBtns[i].Get() : nullptr;
        engine::SceneObject* skins = i < int(All_Skins.size()) ? All_Skins[i].Get() : nullptr;
        if (i == value) {
            if (button) button->interactable = false;
            SetActive(tank.TankModel, true);
            // Character 0 has no skins to offer.
            if (value != 0 && skins) skins->SetActive(true);
            SetActive(LockImg, !tank.IsPurchased);
            SetActive(SelectBtn, tank.IsPurchased);
            SetActive(BuyBtn, !tank.IsPurchased);
            if (ui::Label* price = TankPrice.Get())
                price->text = tank.IsPurchased ? "" : std::to_string(tank.TankPrice);
        } else {
            if (button) button->interactable = true;
            SetActive(tank.TankModel, false);
            if (skins) skins->SetActive(false);
        }
    }
    if (value != 0) {
        SkinPrices();
    } else {
        // Without this the labels would keep the prices of the character shown before.
        for (auto& label : Skin_PricesTxt)
            if (ui::Label* l = label.Get()) l->text = "";
    }
    OffSkinBuyBtns();
    Tanks& tank = AllTanks[value];
    // Dressing from the store replaces a preview left on this character's material.
    const int skin = StoredSkin(tank);
    Wear(tank, skin < 0 ? tank.Defaultskin : tank.AllSkins[skin]);
    PlaySound();
}

void TankSelection::SkinPrices() {
    const Tanks& tank = AllTanks[Cur_Tank];
    // Labels beyond the character's price list are blanked: with 5 labels and 3 prices, the last
    // two show nothing.
    for (size_t k = 0; k < Skin_PricesTxt.size(); ++k)
        if (ui::Label* l = Skin_PricesTxt[k].Get())
            l->text = k < tank.SkinPrices.size() ? std::to_string(tank.SkinPrices[k]) : "";
}

void TankSelection::OffSkinBuyBtns() {
    for (auto& buy : Skin_BuyBtns) SetActive(buy, false);
    // Goes through the selectors of all characters, including hidden ones, so none comes back
    // later with a skin button still disabled from an earlier preview.
    for (auto& selector : All_Skins) {
        engine::SceneObject* s = selector.Get();
        if (!s) continue;
        for (const auto& child : s->Children())
            if (auto* b = child->Get<ui::Button>()) b->interactable = true;
    }
}

void TankSelection::ChangeTexture(int value) {
    if (chosen_ || !ValidTank(Cur_Tank)) return;
    Tanks& tank = AllTanks[Cur_Tank];
    if (value < 0 || value >= int(tank.AllSkins.size())) return;
    Cur_Skin = value;
    Wear(tank, tank.AllSkins[value]);  // a preview, owned or not
    engine::Store& store = engine::Store::Of(Engine());
    const bool skinOwned = Owned(store, tank.AllSkins[value]);
    // Both must be owned before the skin becomes the stored choice. An owned skin on a character
    // not yet bought is only previewed, and the select button goes away.
    if (skinOwned && tank.IsPurchased) {
        SetActive(BuyBtn, false);
        store.SetInt(tank.SkinPrefs, value);
        SetActive(SelectBtn, true);
    } else {
        SetActive(SelectBtn, false);  // a skin not owned cannot be played
    }
    engine::SceneObject* selector =
        Cur_Tank < int(All_Skins.size()) ? All_Skins[Cur_Tank].Get() : nullptr;
    // Index k stands for the same skin in the buy buttons, the selector's children and AllSkins.
    // Previewing unowned skin 2 disables child 2, shows buy button 2, and resets the other pairs.
    for (int k = 0; k < int(Skin_BuyBtns.size()); ++k) {
        engine::SceneObject* child = selector ? selector->Child(k) : nullptr;
        ui::Button* button = child ? child->Get<ui::Button>() : nullptr;
        if (k == value) {
            if (button) button->interactable = false;
            if (!skinOwned) SetActive(Skin_BuyBtns[value], true);
        } else {
            if (button) button->interactable = true;
            SetActive(Skin_BuyBtns[k], false);
        }
    }
    PlaySound();
}

void TankSelection::BuyTank() {
    if (chosen_ || !ValidTank(Cur_Tank)) return;
    Tanks& tank = AllTanks[Cur_Tank];
    engine::Store& store = engine::Store::Of(Engine());
    engine::Store::Group purchase(store);  // the price and the character, saved together
    // Ownership is written only when Spend succeeds. With 300 coins and a price of 400, the
    // out-of-cash panel opens and the character stays locked.
    if (!Ledger::Spend(store, GlobalClass::TotalCash, tank.TankPrice)) {
        SetActive(OutOfCashPanel, true);
    } else {
        // Refreshed at once and not left to the next OnFrame, since PurchaseQuestion compares
        // prices with this field.
        TotalCash = store.GetInt(GlobalClass::TotalCash, 0);
        store.SetInt(tank.Name, 1);
        tank.IsPurchased = true;
        SetActive(BuyBtn, false);
        SetActive(SelectBtn, true);
        SetActive(LockImg, false);
        if (ui::Label* price = TankPrice.Get()) price->text = "";
    }
    OffSkinBuyBtns();
    PlaySound();
    // Runs after a refused purchase too, so either way a previewed skin comes off together with
    // its buy button.
    Wear(tank, tank.Defaultskin);
}

void TankSelection::BuySkin() {
    if (chosen_ || !ValidTank(Cur_Tank)) return;
    Tanks& tank = AllTanks[Cur_Tank];
    // The price and the texture come from separate lists, so both are checked, and before any
    // coins are taken. With 5 prices but 4 skins, index 4 stops here.
    if (Cur_Skin < 0 || Cur_Skin >= int(tank.SkinPrices.size()) ||
        Cur_Skin >= int(tank.AllSkins.size()))
        return;  // this character has no such skin
    const int price = tank.SkinPrices[Cur_Skin];
    engine::Store& store = engine::Store::Of(Engine());
    engine::Store::Group purchase(store);  // the price, the skin and its choice, together
    if (!Ledger::Spend(store, GlobalClass::TotalCash, price)) {
        SetActive(OutOfCashPanel, true);
    } else {
        TotalCash = store.GetInt(GlobalClass::TotalCash, 0);
        // The same key that Owned reads, so the next preview of this skin finds it bought.
        store.SetInt(tank.AllSkins[Cur_Skin]->name, 1);
        if (Cur_Skin < int(Skin_BuyBtns.size())) SetActive(Skin_BuyBtns[Cur_Skin], false);
        // The new skin becomes the stored choice even if the character itself is not bought yet;
        // only the select button waits for that.
        store.SetInt(tank.SkinPrefs, Cur_Skin);
        if (tank.IsPurchased) SetActive(SelectBtn, true);
    }
    PlaySound();
}

void TankSelection::DefaultSkin() {
    if (chosen_ || !ValidTank(Cur_Tank)) return;
    Wear(AllTanks[Cur_Tank], AllTanks[Cur_Tank].Defaultskin);
    // Called for its reset of the buttons, lock and prices. It also puts the stored skin back on,
    // which is why the default has to be worn again afterwards.
    Select_Tanks(Cur_Tank);
    // The stored choice stays; what is worn into the level is the default.
    Wear(AllTanks[Cur_Tank], AllTanks[Cur_Tank].Defaultskin);
    OffSkinBuyBtns();
}

void TankSelection::Select() {
    if (chosen_) return;
    // Nothing here clears this flag. A second press is ignored, and the character stored on the
    // next line stays the one on show during the delay.
    chosen_ = true;
    engine::Store::Of(Engine()).SetInt(GlobalClass::SelectedTank, Cur_Tank);
    PlaySound();
    if (ui::Image* image = LoadingImg.Get()) image->Object().SetActive(true);
    if (AdsController* ads = AdsController::_Instance.Get()) ads->ShowAds(Ads_Type::Selection);
    // The text has to match the name under which Class registers Move, so the two must be renamed
    // together.
    CallLater("Move", kMoveDelay);
}

void TankSelection::Move() {
    Engine().LoadScene(SceneNames::gamePlay);
}

void TankSelection::Back() {
    Engine().LoadScene(SceneNames::mainMenu);
    PlaySound();
}

void TankSelection::WatchVideo() {
    if (RewardedHandler* flow = RewardedHandler::_Instance.Get())
        flow->CheckRewarded(kFreeCoinsOffer);
    // Marks the pending reward as coins, even when no handler was there to make the offer.
    RewardedHandler::Rwd_Value = RewardedHandler::kFreeCoins;
}

void TankSelection::AdCash() {
    // Taking the result of Add updates the field at once; the label follows in the next OnFrame.
    TotalCash = Ledger::Add(engine::Store::Of(Engine()), GlobalClass::TotalCash, kAdCash);
}
