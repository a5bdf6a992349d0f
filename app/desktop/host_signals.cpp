/*
 * Turns signals into two flags that the handlers only set. The program polls them:
 * terminationRequested stays true once set, while takeShowRequest clears its flag.
 */
#include "app/desktop/host_signals.h"

#include <SDL.h>

#include <csignal>

namespace desktop {
namespace {

// A handler can interrupt any statement, so it touches nothing but these.
volatile std::sig_atomic_t terminated = 0;
volatile std::sig_atomic_t showRequested = 0;

extern "C" void onTermination(int) {
    terminated = 1;
}
extern "C" void onShowRequest(int) {
    showRequested = 1;
}

void handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace

void installHostSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    handle(SIGTERM, onTermination);
    handle(SIGINT, onTermination);
    handle(SIGHUP, onTermination);
    handle(SIGUSR1, onShowRequest);
}

bool terminationRequested() {
    return terminated != 0;
}

bool takeShowRequest() {
    if (!showRequested) return false;
    // Several SIGUSR1 before one call count as one request.
    showRequested = 0;
    return true;
}

}  // namespace desktop
