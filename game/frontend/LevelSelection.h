#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// The level buttons, one per level: levels 1 to "LevelOpen" open, the first closed one
// marked; a pressed level is stored as "LevelNo" and confirmed into the character selection.
class LevelSelection : public engine::Component {
  public:
    static constexpr const char* kSkipLevelOffer = "Watch Video Ad To Skip A Level...";

    engine::Ref<engine::SceneObject> loading;      // overlay, shown on confirmation
    engine::Ref<engine::SceneObject> showNextBtn;  // the confirm button
    // Entry i is level i + 1: an engine button whose second child is the closed marker. The
    // game has as many levels as this list has buttons.
    std::vector<engine::Ref<engine::SceneObject>> levelBtn;
    int levelOpen = 0;       // "LevelOpen" as read this frame
    engine::ClipPtr bsound;  // through the sound source on this object
    static inline engine::Ref<LevelSelection> Instance;

    ENGINE_CLASS_INFO();

    void OnBtnLevel(int lvlNo);
    void Select();
    void OnBtnBack();
    void OnBtnBackLevels();
    void OnLoading();
    void SkipLevel();
    void SkipLevelReward();

    void OnCreate() override;
    void OnFrame() override;
    void OnRemove() override;

  private:
    void PlaySound();
    int LevelCount() const { return static_cast<int>(levelBtn.size()); }
};
