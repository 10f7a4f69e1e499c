/*
 * Fills the control's whole rectangle, in local coordinates, with one colour.
 */
#include "ui/kit/ColorRect.hpp"

#include "engine/gfx/Canvas.hpp"

void ColorRect::_draw_control(Canvas& canvas) { canvas.fill_rect({0, 0, size().x, size().y}, color); }
