#pragma once

// Prints the generated layouts of every theme for seeds 1 to 8 at depth 4: a line
// "MAP <theme> <seed>" and then one "ROW <row>" line per row of the text.
class MapsMode {
public:
    static constexpr int DEPTH = 4;
    static constexpr int SEEDS = 8;
    static int run();
};
