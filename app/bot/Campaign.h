#pragma once
#include <ostream>

#include "app/bot/Autoplay.h"
#include "engine/core/Runtime.h"

namespace app {

// `ronin --autoplay --campaign`: starts the game as the executable does and plays it through
// its screens only, as a player would: agrees to the terms, goes from the menu to the level
// selection, picks the highest open level, buys the best character it can afford on the
// character screen (and a skin now and then), plays, presses next, and comes back through the
// screens when the coins buy a better character, until level 20 is won and the menu is back.
// A line per level played and per purchase. 0 when every level it played was won (a save
// further on plays only what is left), 1 when it gave up on one, 2 on an error.
int RunCampaign(engine::Runtime& runtime, const BotOptions& options, std::ostream& out);

}  // namespace app
