#pragma once
#include "content/scenes/Tables.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"

namespace content {

// The character's shared material: the selection screen sets its skin, the level wears it.
engine::MaterialPtr CharacterMaterial(engine::Runtime& runtime, const HeroEntry& hero);
engine::TexturePtr DefaultTexture(const HeroEntry& hero);
engine::TexturePtr SkinTexture(const SkinEntry& skin);

// Body, head, the character's own headgear and its sword (object "Hand/Sword"), painted by
// `material`. Same on the selection screen and in the level.
void BuildCharacterLook(engine::SceneObject& hero, const HeroEntry& h, int index,
                        const engine::MaterialPtr& material);

}  // namespace content
