/*
 * Writes the hero's maximum power into the label on the same object. OnCreate finds the hero by
 * tag once and keeps handles, which OnFrame resolves again each time; a hero absent at creation is
 * not searched for later.
 */
#include "game/player/PowerNumLabel.h"

#include "engine/core/Runtime.h"
#include "game/player/PlayerPower.h"
#include "game/state/Tags.h"

const engine::ClassInfo& PowerNumLabel::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("PowerNumLabel");
    return info;
}
void PowerNumLabel::OnCreate() {
    player = Engine().FindByTag(Tags::player);
    if (engine::SceneObject* hero = player.Get()) pp = hero->Get<PlayerPower>();
    powerNumLabel = Object().Get<ui::Label>();
}

void PowerNumLabel::OnFrame() {
    PlayerPower* power = pp.Get();
    ui::Label* label = powerNumLabel.Get();
    // If either side is missing, the label keeps its last text.
    if (power && label) label->text = engine::FormatValue(power->playerPower);
}
