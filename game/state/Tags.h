/*
 * Compile-time tag texts, kept in one place so that lookups and comparisons across the game agree
 * on the spelling.
 */
#pragma once
#include <string_view>

// Tag texts. Comparison is exact and case-sensitive.
class Tags {
  public:
    // CoinsTrigger and DoorBarrier both recognise the hero by this text, so it must match the tag
    // on the hero's object.
    static constexpr std::string_view player = "PlayerNinja";
    static constexpr std::string_view siren = "Siren";
    static constexpr std::string_view mainLight = "MainLight";
    static constexpr std::string_view enemy = "Enemy";
    static constexpr std::string_view gameController = "GameController";
    static constexpr std::string_view environment = "Environment";
    static constexpr std::string_view sword = "Sword";
    static constexpr std::string_view fader = "Fader";
    static constexpr std::string_view boss = "Boss";
    // The constant's name differs from its text: objects must carry "MainCamera".
    static constexpr std::string_view playerCamera = "MainCamera";
    static constexpr std::string_view salesMan = "SalesMan";
};
