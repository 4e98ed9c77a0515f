#pragma once
#include "engine/core/Runtime.h"

namespace app {

// SIGINT and SIGTERM end a run the way its own end does (the store flushed, a throwaway save
// removed): the handler only notes the signal, and the runtime's next frame turns it into a
// quit request, which every headless loop and the window honour.
void CatchInterrupts(engine::Runtime& runtime);
// The signal caught, or 0.
int Interruption();
// Ends the process as the caught signal would have, for whoever started it to see; call
// once everything is cleaned up. Nothing caught: returns.
void RaiseInterruption();

}  // namespace app
