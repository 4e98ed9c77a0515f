#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"

// One playable character on the selection screen, as the scene author sets it up.
struct Tanks {
    std::string Name;       // store key of its ownership: 1 = owned
    std::string SkinPrefs;  // store key of the index of its chosen skin; < 0: the default
    engine::TexturePtr Defaultskin;
    engine::Ref<engine::SceneObject> TankModel;
    int TankPrice = 0;
    bool IsPurchased = false;      // as authored, raised by the store or a purchase
    engine::MaterialPtr material;  // its main texture is the skin being worn
    // Skin k; each texture's asset name is that skin's ownership key.
    std::vector<engine::TexturePtr> AllSkins;
    std::vector<int> SkinPrices;
};
