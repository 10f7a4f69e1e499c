#pragma once

// The program's entry: reads the command line, opens the window (or runs headless) and hands
// over to the game or to a diagnostic mode.
class Launcher {
public:
    static int run(int argc, char** argv);
};
