#pragma once
#include <cstdint>

// The moments of the flow at which the game shows an advertisement.
enum class Ads_Type : int32_t {
    Exit = 0,
    MainMenu = 1,
    Selection = 2,
    Pause = 3,
    Success = 4,
    Fail = 5,
    Rectangle = 6,
    Banner = 7,
};
