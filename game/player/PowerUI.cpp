/*
 * Copies the hero's power fraction to the bar every frame, through handles set up once in
 * OnCreate.
 */
#include "game/player/PowerUI.h"

#include "engine/core/Runtime.h"
#include "game/player/PlayerPower.h"
#include "game/state/Tags.h"

const engine::ClassInfo& PowerUI::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("PowerUI");
    return info;
}
void PowerUI::OnCreate() {
    player = Engine().FindByTag(Tags::player);
    if (engine::SceneObject* hero = player.Get()) pp = hero->Get<PlayerPower>();
}

void PowerUI::OnFrame() {
    PlayerPower* power = pp.Get();
    ui::Image* bar = powerBar.Get();
    // PlayerPower computes the fraction in its own OnFrame, so if this runs first the bar shows
    // the previous frame's value.
    if (power && bar) bar->SetFillAmount(power->powerPercent);
}
