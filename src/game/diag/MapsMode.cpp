/*
 * Generates one layout per theme and seed and splits its text at the line breaks while printing.
 * The stop signal is looked at before each map, so an interrupted run ends between maps with the
 * signal's exit code.
 */
#include "game/diag/MapsMode.hpp"

#include <cstdio>
#include <string>

#include "engine/app/StopSignal.hpp"
#include "game/data/Themes.hpp"
#include "game/levels/LevelGenerator.hpp"

int MapsMode::run() {
    for (const std::string& theme : Themes::ORDER) {
        for (int seed = 1; seed <= SEEDS; ++seed) {
            if (StopSignal::received()) return StopSignal::exit_code();
            std::printf("MAP %s %d\n", theme.c_str(), seed);
            std::string text = LevelGenerator::generate(theme, static_cast<uint64_t>(seed), DEPTH);
            size_t start = 0;
            // The test includes the end of the text, so "a\n" gives the row "a" and then an empty
            // one. After the last row start is size + 1 and the loop ends.
            while (start <= text.size()) {
                size_t end = text.find('\n', start);
                if (end == std::string::npos) end = text.size();
                std::printf("ROW %s\n", text.substr(start, end - start).c_str());
                start = end + 1;
            }
        }
    }
    std::fflush(stdout);
    return 0;
}
