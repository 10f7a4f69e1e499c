#pragma once

// SIGTERM and SIGINT as a request to stop. The handler only records the signal; the main loop
// turns it into a close request at its next frame (SDL then keeps its own handler out), and
// long runs check it between their pieces of work. A second signal ends the process at once.
class StopSignal {
public:
    static void install();
    // The signal received, 0 for none.
    static int received();
    // The exit code of a run cut short by it: 128 and the signal, as shells report it.
    static int exit_code() { return 128 + received(); }
    static void forget();
};
