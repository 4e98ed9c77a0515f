/*
 * Runs the shop from three events: the hero entering, leaving and losing health. Entry keeps a
 * handle to his health and notes its value; the frame check compares against that value and renews
 * it, so a blow shows as a drop between two frames.
 */
#include "game/world/SalesManTrigger.h"

#include "engine/audio/SoundSource.h"
#include "game/state/Tags.h"

const engine::ClassInfo& SalesManTrigger::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("SalesManTrigger").Op("CloseShop", &SalesManTrigger::CloseShop);
    return info;
}

void SalesManTrigger::OnBodyEnter(engine::Volume& other) {
    if (other.Object().tag != Tags::player) return;
    if (engine::SceneObject* shop = salsePanel.Get()) shop->SetActive(true);
    hero_ = other.Object().Get<HeroHealth>();
    if (HeroHealth* health = hero_.Get()) healthSeen_ = health->Health();
    if (salesManSound)
        if (auto* source = Object().Get<engine::SoundSource>()) source->PlayOneShot(salesManSound);
}

void SalesManTrigger::OnBodyLeave(engine::Volume& other) {
    if (other.Object().tag != Tags::player) return;
    CloseShop();
    if (auto* source = Object().Get<engine::SoundSource>()) source->Stop();
}

void SalesManTrigger::OnFrame() {
    HeroHealth* health = hero_.Get();
    if (!health) return;
    const engine::SceneObject* shop = salsePanel.Get();
    // From 80 to 70 closes the shop; healing from 70 to 80 does not, and raises the mark so that a
    // later 75 counts as a blow.
    if (shop && shop->ActiveInHierarchy() && health->Health() < healthSeen_) CloseShop();
    healthSeen_ = health->Health();
}

void SalesManTrigger::CloseShop() {
    for (const auto* panel :
         {&salsePanel, &bloodSalePanel, &powerSalePanel, &keySalePanel, &newsPanel})
        if (engine::SceneObject* o = panel->Get()) o->SetActive(false);
}
