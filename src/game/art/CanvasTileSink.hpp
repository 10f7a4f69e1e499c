#pragma once
#include "game/art/TileSink.hpp"

class Canvas;

// Tile drawing straight onto the canvas, in the canvas's current transform.
class CanvasTileSink : public TileSink {
public:
    explicit CanvasTileSink(Canvas& canvas) : _canvas(canvas) {}
    void blit(const Texture* sheet, Rect2 src, Rect2 dst, Color tint) override;
    void fill(Rect2 dst, Color c) override;

private:
    Canvas& _canvas;
};
