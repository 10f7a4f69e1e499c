/*
 * Draws a row of small squares, the first _level of them lit, out of _max. set_levels() keeps both
 * numbers in range, and the minimum size and the drawing work from them.
 */
#include "game/ui/LevelPips.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Canvas.hpp"

namespace {
const Color BOUGHT{1.0, 0.8, 0.3, 1};
const Color BOUGHT_LIGHT{1.0, 0.95, 0.7, 1};
const Color EMPTY{0.12, 0.08, 0.16, 1};
const Color EDGE{0.62, 0.4, 0.12, 1};
const Color EMPTY_EDGE{0.38, 0.28, 0.2, 1};
}  // namespace

LevelPips::LevelPips(int level, int max_level) : Control("pips") {
    mouse_filter = MouseFilter::IGNORE;
    set_levels(level, max_level);
}

void LevelPips::set_levels(int level, int max_level) {
    // The maximum is settled first so the clamp has a valid range: level 7 of 5 lights 5, and a
    // negative maximum leaves no pips.
    _max = std::max(0, max_level);
    _level = std::clamp(level, 0, _max);
}

Vec2 LevelPips::_content_minimum_size() const {
    // Three pips have two gaps between them; without the check, zero pips would give a negative
    // width.
    return {_max > 0 ? _max * PIP + (_max - 1) * GAP : 0, PIP};
}

void LevelPips::_draw_control(Canvas& canvas) {
    Vec2 sz = size();
    double w = _content_minimum_size().x;
    // Right-aligned and centred on the row's height, on whole pixels.
    double x = std::floor(sz.x - w), y = std::floor((sz.y - PIP) / 2);
    for (int i = 0; i < _max; ++i) {
        Rect2 r{x + i * (PIP + GAP), y, PIP, PIP};
        bool lit = i < _level;
        canvas.fill_rect(r, lit ? BOUGHT : EMPTY);
        canvas.draw_rect(r, lit ? EDGE : EMPTY_EDGE, 1);
        if (lit) canvas.fill_rect({r.x + 1, r.y + 1, PIP - 3, 1}, BOUGHT_LIGHT);
    }
}
