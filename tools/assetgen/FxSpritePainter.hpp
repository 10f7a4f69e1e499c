#pragma once
#include <string>
#include <vector>

#include "engine/gfx/Image.hpp"

// The one-row effect sheets of 100 px frames (templar heal, ice crystal, fire pillar, fireball)
// and the 32 x 32 shot pictures (arrows, the cannon ball, the demon's bolt).
class FxSpritePainter {
public:
    static constexpr int SHEET_FRAME = 100;

    static const std::vector<std::string>& sheet_names();
    static const std::vector<std::string>& shot_names();
    // An empty image for an unknown name.
    static Image sheet(const std::string& name);
    static Image shot(const std::string& name);
    // Writes every sheet and shot to <out_dir>/assets/sprites/fx/<name>.png.
    static bool paint(const std::string& out_dir);
};
