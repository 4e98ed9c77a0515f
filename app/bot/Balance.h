#pragma once
#include <ostream>

#include "app/bot/Autoplay.h"
#include "engine/core/Runtime.h"

namespace app {

// `ronin --autoplay --balance`: the bot plays every character on each level chosen (all of
// them unless `options` choose some), every game from the same start: the store as it was
// before the first (and left so after the last) and the same random draws. One table: a row
// per level, a column per character (name and price), each cell "won|lost used/allowed
// lowest-health". The last line says whether each character won every level that a cheaper
// one won, naming the games where not. 0 when every game was won, 1 when one was lost, 2 on
// an error (the table stops at it, its line in the table and on stderr).
int RunBalance(engine::Runtime& runtime, const BotOptions& options, std::ostream& out);

}  // namespace app
