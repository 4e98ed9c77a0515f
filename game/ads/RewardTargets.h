#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// The components a rewarded video pays into. Each publishes itself in its slot when it is
// created; a slot reads as empty while its component does not exist (the handle empties on
// removal), and the reward is then skipped. Calls go through the published operation tables.
struct RewardTargets {
    // The level selection screen: "SkipLevelReward".
    static engine::Ref<engine::Component> levelSelection;
    // The level controller: "DoubleReward", and "Failed" with a message.
    static engine::Ref<engine::Component> gamePlayController;
    // The level timer: "TimeReward".
    static engine::Ref<engine::Component> timeController;
};
