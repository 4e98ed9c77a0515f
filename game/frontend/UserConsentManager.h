#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// Asks once whether the player agrees to personalised advertising, starts the ad service
// with the answer and moves on to the next scene. In a later scene it only offers the
// privacy button, through which the answer can be changed.
class UserConsentManager : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> TermsPanel;     // inactive as authored
    engine::Ref<engine::SceneObject> PrivacyButton;  // shown in later scenes
    engine::Ref<engine::SceneObject> Background;     // hidden in later scenes

    ENGINE_CLASS_INFO();

    void OnClickYes();
    void OnClickNo();
    void OpenLink(const std::string& link);
    void LoadNextScene();

    // How far the wait for the next scene has come, 0..1 of its game time; negative while no
    // wait runs (the terms wait for an answer, or a later scene).
    float WaitProgress() const;

    void OnStart() override;

  private:
    void Answer(bool agreed);
    void Loading();
    void WaitForNextScene(float beforeAdService);

    double waitFrom_ = -1.0;  // game time the wait began; negative: none
    double waitLength_ = 0.0;
};
