/*
 * Keeps a registry of named painters and runs them in name order, printing the result and time of
 * each. The pictures are packed only once every painter has succeeded.
 */
#include "assetgen/AssetGen.hpp"

#include "assetgen/PngPacker.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

namespace {
std::map<std::string, AssetGen::Painter>& painters() {
    // Built on the first call, so a painter can register from a static initialiser in another
    // file, whatever order those files start in.
    static std::map<std::string, AssetGen::Painter> list;
    return list;
}
}

bool AssetGen::add(const std::string& name, Painter painter) {
    painters()[name] = std::move(painter);
    return true;
}

bool AssetGen::run(const std::string& out_dir) {
    bool ok = true;
    for (auto& [name, painter] : painters()) {
        auto t0 = std::chrono::steady_clock::now();
        bool good = painter(out_dir);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("assetgen: %-12s %s (%.0f ms)\n", name.c_str(), good ? "ok" : "FAILED", ms);
        // A failure is remembered but the loop goes on, so one run reports all the failing
        // painters.
        ok = ok && good;
    }
    if (!ok) return false;
    // Last, every picture written as small as it goes: what the browser build downloads.
    auto t0 = std::chrono::steady_clock::now();
    long saved = PngPacker::pack_tree(out_dir + "/assets");
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("assetgen: %-12s %s (%.0f ms, %ld bytes saved)\n", "png_packing", saved >= 0 ? "ok" : "FAILED", ms, saved);
    return saved >= 0;
}
