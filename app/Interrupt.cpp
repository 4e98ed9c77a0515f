/*
 * Keeps the last caught signal in one flag that the handler writes and the frame loop, the polling
 * callers and the final re-raise read.
 */
#include "app/Interrupt.h"

#include <signal.h>

namespace app {
namespace {

volatile sig_atomic_t caught = 0;

extern "C" void Note(int signal) {
    caught = signal;
}

}  // namespace

void CatchInterrupts(engine::Runtime& runtime) {
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
    runtime.AddSystem(engine::Phase::Input, [&runtime] {
        // The shell's convention for a death by signal: signal 2 gives status 130.
        if (caught) runtime.RequestQuit(128 + caught);
    });
}

int Interruption() {
    return caught;
}

void RaiseInterruption() {
    const int signal = caught;
    if (!signal) return;
    struct sigaction action {};
    // Without the default action restored, raise would only come back to Note.
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    raise(signal);
}

}  // namespace app
