/*
 * Hands each draw call to a stored callback, at a fixed absolute depth.
 */
#include "game/actors/OverlayMark.hpp"

OverlayMark::OverlayMark(std::function<void(Canvas&)> paint) : Node("OverlayMark"), _paint(std::move(paint)) {
    z_index = Z;
    z_relative = false;
}

void OverlayMark::draw(Canvas& canvas) {
    if (_paint) _paint(canvas);
}
