#pragma once
#include "engine/core/Runtime.h"
#include "engine/physics/Volume.h"
#include "engine/ui/Sprite.h"
#include "game/player/PlayerHealth.h"

// The cooldown both potion buttons share: 4 s of game time under a cover shrinking from 1
// to 0; the button takes presses again at its end only if potions remain.
namespace potion {

// A fallen hero drinks nothing: a potion then would be spent on a corpse and raise it.
inline bool Fallen(const engine::SceneObject* hero) {
    const PlayerHealth* health = hero ? hero->Get<PlayerHealth>() : nullptr;
    return health && health->Down();
}

inline void StartCooldown(engine::BoxVolume* col, ui::Sprite* cover, bool& cd, float& current,
                          float length) {
    if (col) col->SetEnabled(false);
    cd = true;
    if (cover) cover->SetFillAmount(1.f);
    current = length;
}

template <class Show>
void Frame(engine::Runtime& runtime, engine::BoxVolume* col, ui::Sprite* cover, bool& cd,
           float& current, float length, int& count, Show&& show) {
    if (cd) {
        current -= runtime.Time().deltaTime;
        show();
        if (current < 0.f) current = 0.f;
        const float fill = current / length;
        if (cover) cover->SetFillAmount(fill);
        if (fill == 0.f) {
            cd = false;
            if (col) col->SetEnabled(true);
        }
        if (count <= 0) {
            count = 0;
            if (col) col->SetEnabled(false);
        }
    } else if (col) {
        // Ready: pressable exactly while potions remain, so potions bought after the last
        // one ran out can be used.
        col->SetEnabled(count > 0);
    }
}

}  // namespace potion
