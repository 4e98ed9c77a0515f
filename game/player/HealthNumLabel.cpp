/*
 * Looks up the hero's health and its own label once, on creation, then writes playerHealth every
 * frame, so changes to it show. If either is missing, the text is left alone.
 */
#include "game/player/HealthNumLabel.h"

#include "engine/core/Runtime.h"
#include "game/player/PlayerHealth.h"
#include "game/state/Tags.h"

const engine::ClassInfo& HealthNumLabel::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("HealthNumLabel");
    return info;
}
void HealthNumLabel::OnCreate() {
    player = Engine().FindByTag(Tags::player);
    if (engine::SceneObject* hero = player.Get()) ph = hero->Get<PlayerHealth>();
    healthNumLabel = Object().Get<ui::Label>();
}

void HealthNumLabel::OnFrame() {
    PlayerHealth* health = ph.Get();
    ui::Label* label = healthNumLabel.Get();
    if (health && label) label->text = engine::FormatValue(health->playerHealth);
}
