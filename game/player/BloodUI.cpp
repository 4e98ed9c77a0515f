#include "game/player/BloodUI.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "game/player/PlayerHealth.h"
#include "game/state/Tags.h"

const engine::ClassInfo& BloodUI::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("BloodUI")
                                              .Field("maxBlood", &BloodUI::maxBlood)
                                              .Field("realBlood", &BloodUI::realBlood);
    return info;
}
// The hero must be active by now: the level controller activates him before the HUD is created.
void BloodUI::OnCreate() {
    player = Engine().FindByTag(Tags::player);
    if (engine::SceneObject* hero = player.Get()) ph = hero->Get<PlayerHealth>();
    bloodUI = Object().Get<ui::Sprite>();
    bloodText = Object().GetInChildren<ui::Label>();
    if (ui::Sprite* sprite = bloodUI.Get()) sprite->SetFillAmount(1.f);
}

void BloodUI::OnStart() {
    // Read once, so a later change of playerHealth does not reach the text.
    if (PlayerHealth* health = ph.Get()) maxBlood = health->playerHealth;
}

// The fraction is a whole health over the maximum; times the maximum again it lands a hair
// either side of that whole (0.53f × 100 is 52.99997), so it is rounded, not cut.
int BloodUI::WholeHealth() const {
    return static_cast<int>(std::lround(realBlood));
}

void BloodUI::OnFrame() {
    PlayerHealth* health = ph.Get();
    if (!health) return;
    if (ui::Sprite* sprite = bloodUI.Get()) sprite->SetFillAmount(health->bloodPercent);
    realBlood = health->bloodPercent * maxBlood;
    if (ui::Label* label = bloodText.Get())
        label->text = std::to_string(WholeHealth()) + "/" + engine::FormatValue(maxBlood);
}
