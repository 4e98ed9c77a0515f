#pragma once
#include "engine/core/Component.h"

// Plays its object's music at the player's kept music volume ("MusicVolume", set by the music
// sliders), read every frame like every other shown value.
class KeptMusicVolume : public engine::Component {
  public:
    ENGINE_CLASS_INFO();

    void OnFrame() override;
};
