/*
 * Hooks SIGTERM and SIGINT to a handler that keeps the signal's number in a single flag, polled
 * and cleared through the class.
 */
#include "engine/app/StopSignal.hpp"

#include <csignal>

namespace {
volatile std::sig_atomic_t g_signal = 0;

extern "C" void on_stop_signal(int sig) {
    if (g_signal != 0) {
        // Asked twice: whatever is taking so long, the player means it.
        std::signal(sig, SIG_DFL);
        // Blocked while its own handler runs, the signal is delivered on return.
        std::raise(sig);
        return;
    }
    g_signal = sig;
}
}  // namespace

void StopSignal::install() {
#ifndef __EMSCRIPTEN__
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
#endif
}

int StopSignal::received() { return g_signal; }

void StopSignal::forget() { g_signal = 0; }
