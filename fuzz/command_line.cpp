// The command line, one argument a line, as the launcher reads it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/main/LaunchOptions.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string arg;
    // The loop stops after 64 finished arguments. The tail is added after it, so at most 65 are
    // passed.
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == '\n') {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    // Text after the last newline counts too: "a\nb" gives "a" and "b", and empty input gives one
    // empty argument.
    args.push_back(arg);
    LaunchOptions options;
    std::string error;
    if (LaunchOptions::parse(args, options, error)) {
        options.diagnostic();
        options.takes_over();
    }
    return 0;
}
