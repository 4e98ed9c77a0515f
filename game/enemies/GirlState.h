#pragma once
#include <cstdint>

// States of the second enemy kind, stored as a 32-bit integer.
enum class GirlState : int32_t {
    idle = 0,
    fly = 1,
    move = 2,
    attack1 = 3,
    attack2 = 4,
    dead = 5,
    think = 6,
};
