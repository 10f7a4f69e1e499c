#pragma once
#include "engine/gfx/Image.hpp"

// How alike two character frames look to a player glancing at them: how much their
// silhouettes cover each other as they stand in their frames (intersection over union of the
// painted pixels), and how far apart their colours are where both are painted (the mean of
// the channel differences, 0 to 255). Two kinds whose silhouettes overlap by more than
// SAME_SHAPE and whose colours differ by less than SAME_COLOUR read as one kind.
class SpriteLikeness {
public:
    static constexpr double SAME_SHAPE = 0.8;
    static constexpr double SAME_COLOUR = 40.0;

    struct Result {
        double overlap = 0.0;      // intersection over union, 0 to 1
        double colour_diff = 0.0;  // 0 to 255; 255 when the silhouettes do not meet
        int area_a = 0, area_b = 0;
        bool alike() const { return overlap > SAME_SHAPE && colour_diff < SAME_COLOUR; }
    };

    static Result compare(const Image& a, const Image& b);
    // The painted pixels of a frame.
    static int area(const Image& img);
};
