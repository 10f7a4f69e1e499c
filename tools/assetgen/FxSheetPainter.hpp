#pragma once
#include <string>
#include <vector>

#include "engine/gfx/Image.hpp"

// The effect pack sheets: 64 px frames side by side, one row per element colour
// (fire, lightning, ice, poison, holy, none, an unused row painted like none, vampiric).
class FxSheetPainter {
public:
    static constexpr int FRAME = 64;
    static constexpr int ROWS = 8;

    static const std::vector<std::string>& pack_ids();
    // The whole sheet of a pack id (an empty image for an unknown id).
    static Image pack_sheet(const std::string& id);
    // Writes <out_dir>/assets/sprites/fx/pack/<id>.png for every pack id.
    static bool paint(const std::string& out_dir);
};
