#pragma once
#include "content/scenes/Tables.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/PoseSet.h"

namespace content {

// The character's shared material: the selection screen sets its skin, the level wears it.
engine::MaterialPtr CharacterMaterial(engine::Runtime& runtime, const HeroEntry& hero);
engine::TexturePtr DefaultTexture(const HeroEntry& hero);
engine::TexturePtr SkinTexture(const SkinEntry& skin);

// A body on the rig with the character's own headgear and its sword, painted by `material`
// and posed from `poses`. Same on the selection screen and in the level. Returns the sword.
engine::SceneObject& BuildCharacterLook(engine::SceneObject& hero, const HeroEntry& h, int index,
                                        const engine::MaterialPtr& material,
                                        std::shared_ptr<const engine::PoseSet> poses);

}  // namespace content
