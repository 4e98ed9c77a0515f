#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// The components a rewarded video pays into. Each publishes itself in its slot when it is
// created and withdraws when removed (engine/core/Live.h), as it does in its own `Instance`;
// a slot reads as empty while its component does not exist, and the reward is then skipped.
// The ad layer sits below the level, so calls go through the published operation tables.
struct RewardTargets {
    // The level selection screen: "SkipLevelReward".
    static inline engine::Ref<engine::Component> levelSelection;
    // The level controller: "DoubleReward", and "Failed" with a message.
    static inline engine::Ref<engine::Component> gamePlayController;
    // The level timer: "TimeReward".
    static inline engine::Ref<engine::Component> timeController;
};
