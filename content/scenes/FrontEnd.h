#pragma once
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

class UserConsentManager;

namespace content {

// The screens before a level, one builder each.
void BuildConsent(engine::Scene& scene);        // build index 0; also makes the run-long objects
void BuildMainMenu(engine::Scene& scene);       // with the level selection behind its play button
void BuildTankSelection(engine::Scene& scene);  // characters and skins

// The terms panel (inactive) with its agree, disagree and privacy-policy buttons under
// `uiRoot`, and the privacy button that reopens it (inactive) under `buttonParent`, wired to
// `manager`. Reopened in a later scene the panel can be closed unanswered (Esc, B); the first
// start's must be answered.
enum class Terms { MustBeAnswered, Reopened };
void AddConsentControls(engine::SceneObject& uiRoot, engine::SceneObject& buttonParent,
                        UserConsentManager& manager, Terms terms);

// Where the privacy-policy button points.
inline constexpr const char* kPrivacyPolicyUrl = "https://ronin-game.example/privacy";

}  // namespace content
