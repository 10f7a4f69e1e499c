#include <cstdio>
#include <string>

#include "assetgen/AssetGen.hpp"

// Paints and synthesises every asset the game loads into <out>/assets and <out>/scripts/data.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen OUTPUT_DIR\n");
        return 2;
    }
    return AssetGen::run(argv[1]) ? 0 : 1;
}
