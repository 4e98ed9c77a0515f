#pragma once
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace content {

// Names of the objects that live for the whole run, for lookups by path.
inline constexpr const char* kAdServiceObject = "AdsPlugin";
inline constexpr const char* kAdsControllerObject = "AdsController";
inline constexpr const char* kRewardedRoot = "Rewarded UI Root";
inline constexpr const char* kAdScreenObject = "Ad Screen";      // "Ad Screen/FullScreenAd/Close"
inline constexpr const char* kNoticeLineObject = "Notice Line";  // "Notice Line/Notice/Text"
// "Rewarded UI Root/RewardedPanel/{RwdMsg,WatchVideoBtn,CancelBtn}"

// For the first scene of the build: once that scene starts, the ad service, AdsController and
// RewardedHandler with its reward panel are made in the persistent scene (each of them marks
// its object to live across loads as it is created). A second call, or a later load of the
// scene, makes nothing new.
void BuildPersistentAdObjects(engine::Scene& scene);

// Makes those of them that do not exist yet, now, in the persistent scene; for runs that
// start in a later scene (the driver, tests). Main thread, between or during frames.
void EnsurePersistentAdObjects(engine::Runtime& runtime);

// The ads drawn on screen for a player who is the network's viewer (a window): one object
// for the whole run; a second call makes nothing.
void EnsureAdScreen(engine::Runtime& runtime);

// The platform's notices to the player, drawn in the window over every screen (a save that
// fails, a link nothing could open): one object for the whole run; a second call makes nothing.
void EnsureNoticeLine(engine::Runtime& runtime);

}  // namespace content
