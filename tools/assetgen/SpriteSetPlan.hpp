#pragma once
#include <functional>
#include <string>
#include <vector>

#include "assetgen/SpriteRig.hpp"

// One animation strip of a sprite set: the painter draws frame i into a cleared rig.
struct AnimPlan {
    std::string name;
    int frames = 1;
    double fps = 8;
    bool loop = true;
    std::function<void(SpriteRig& rig, int frame)> paint;
};

// A character's sprite set: its feet point inside the 100 x 100 frame and its strips.
// setup registers the set's materials on the rig once, before any frame is painted.
struct SetPlan {
    std::string id;
    int feet_x = 50, feet_y = 80;
    // How many times the size of the monster it shows the set is painted at (a boss's own art);
    // written to the description when it is not 1.
    double art_scale = 1.0;
    std::function<void(SpriteRig& rig)> setup;
    std::vector<AnimPlan> anims;
};

// The painted characters, in the order the contact sheet shows them.
std::vector<SetPlan> hero_sets();
std::vector<SetPlan> monster_sets();
