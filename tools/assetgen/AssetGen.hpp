#pragma once
#include <functional>
#include <string>
#include <vector>

// The list of painters; each one writes its files under the output folder.
class AssetGen {
public:
    using Painter = std::function<bool(const std::string& out_dir)>;
    static bool run(const std::string& out_dir);
    // Painters register themselves from their own files; they run in name order.
    static bool add(const std::string& name, Painter painter);
};

#define ASSETGEN_PAINTER(name, fn) static const bool _assetgen_reg_##fn = AssetGen::add(name, fn)
