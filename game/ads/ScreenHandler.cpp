#include "game/ads/ScreenHandler.h"

const engine::ClassInfo& ScreenHandler::Class() {
    static const engine::ClassInfo info("ScreenHandler");
    return info;
}
void ScreenHandler::OnActivate() {
    Fire(0);
}
void ScreenHandler::OnDeactivate() {
    Fire(1);
}

void ScreenHandler::Fire(size_t index) {
    if (index >= Events.size()) return;
    // A call may change the list (a panel rewiring itself): run the calls as they were.
    const EngineEvent calls = Events[index];
    for (const Call& call : calls)
        if (engine::Component* target = call.target.Get()) target->Invoke(call.operation, call.arg);
}
