/*
 * Names the three reward slots of RewardTargets; holds no logic.
 */
#include "game/ads/RewardTargets.h"

engine::Ref<engine::Component> RewardTargets::levelSelection;
engine::Ref<engine::Component> RewardTargets::gamePlayController;
engine::Ref<engine::Component> RewardTargets::timeController;
