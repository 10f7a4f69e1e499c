#pragma once
#include <cstdint>

// The collision layers every actor shares, as bit values for layers and masks.
struct Layers {
    static constexpr uint32_t SOLID = 1;    // the level's rock
    static constexpr uint32_t ONE_WAY = 2;  // platforms stood on from above only
    static constexpr uint32_t PLAYER = 4;   // the hero's body
    static constexpr uint32_t ENEMY = 8;    // monster hurt areas (monster bodies are on no layer)
    static constexpr uint32_t LADDER = 16;  // ladder areas
    static constexpr uint32_t HAZARD = 32;  // spikes, toxic water and lava
};
