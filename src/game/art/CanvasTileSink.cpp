/*
 * Forwards tile blits and fills to the canvas, skipping a blit that has no sheet.
 */
#include "game/art/CanvasTileSink.hpp"

#include "engine/gfx/Canvas.hpp"

void CanvasTileSink::blit(const Texture* sheet, Rect2 src, Rect2 dst, Color tint) {
    if (!sheet) return;
    DrawOptions o;
    o.tint = tint;
    _canvas.draw_texture_rect(sheet, src, dst, o);
}

void CanvasTileSink::fill(Rect2 dst, Color c) { _canvas.fill_rect(dst, c); }
