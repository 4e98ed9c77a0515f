#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/frontend/Tanks.h"

// The character screen: one character on show, characters and skins bought with coins, a
// skin chosen for an owned character, and the level started with the one on show.
class TankSelection : public engine::Component {
  public:
    static constexpr const char* kFreeCoinsOffer = "Watch Video Ad To Get 200 Free Coins...";
    static constexpr int kAdCash = 100000;

    int Cur_Tank = 0;
    int Cur_Skin = 0;
    engine::Ref<ui::Label> TotalCashTxt;
    std::vector<Tanks> AllTanks;
    std::vector<engine::Ref<ui::Button>> TankBtns;
    // Entry i: the skin selector of character i; its child k carries skin k's button.
    std::vector<engine::Ref<engine::SceneObject>> All_Skins;
    std::vector<engine::Ref<ui::Label>> Skin_PricesTxt;
    std::vector<engine::Ref<engine::SceneObject>> Skin_BuyBtns;  // shared by every character
    engine::Ref<ui::Label> TankPrice;
    engine::Ref<engine::SceneObject> BuyBtn;
    engine::Ref<engine::SceneObject> SelectBtn;
    engine::Ref<engine::SceneObject> LockImg;
    int TotalCash = 0;
    engine::ClipPtr BtnPress;  // through the sound source on this object
    engine::Ref<engine::SceneObject> SkinPricesObj;
    engine::Ref<ui::Image> LoadingImg;
    static inline engine::Ref<TankSelection> Instance;
    engine::Ref<engine::SceneObject> OutOfCashPanel;
    engine::Ref<engine::SoundSource> Bg_Audio;

    ENGINE_CLASS_INFO();

    void Select_Tanks(int value);
    void ChangeTexture(int value);
    void BuyTank();
    void BuySkin();
    void DefaultSkin();
    void Select();
    void Back();
    void WatchVideo();
    void AdCash();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnRemove() override;

  private:
    void CheckPurchased();
    void SkinPrices();
    void OffSkinBuyBtns();
    void Move();
    void PlaySound();
    bool ValidTank(int index) const { return index >= 0 && index < int(AllTanks.size()); }
    // Play was pressed: the character and look on show are what the level gets, so the
    // choosing and buying controls do nothing while it loads.
    bool chosen_ = false;
    // The stored skin choice of `tank`, or -1 (the default) with an error line when it
    // names no skin of that character.
    int StoredSkin(const Tanks& tank);
    void Wear(Tanks& tank, const engine::TexturePtr& texture);
};
