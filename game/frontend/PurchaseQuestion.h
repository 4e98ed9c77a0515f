#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

class TankSelection;

// The character screen's buy buttons ask before they pay: "Buy Tora for 400 coins?". Yes pays
// through the screen's own purchase, once; No, or nothing affordable, pays nothing (what the
// coins do not cover goes straight to the screen, which says so).
class PurchaseQuestion : public engine::Component {
  public:
    engine::Ref<TankSelection> screen;
    engine::Ref<engine::SceneObject> panel;  // modal, with Yes and No (Esc)
    engine::Ref<ui::Label> question;

    ENGINE_CLASS_INFO();

    void AskTank();  // the character on show
    void AskSkin();  // the look last previewed
    void Yes();
    void No();

  private:
    enum class Goods { None, Tank, Skin };
    void Ask(Goods goods, int price, const std::string& text);
    Goods pending_ = Goods::None;
};
