#pragma once
#include "engine/core/Vec2.hpp"
#include "engine/gfx/Color.hpp"

class Texture;

// Where the tile painters draw: a region of a sheet into a rectangle with a tint, and plain
// filled rectangles. The level composes its still picture through one, and draws moving
// liquids through the canvas with another.
class TileSink {
public:
    virtual ~TileSink() = default;
    virtual void blit(const Texture* sheet, Rect2 src, Rect2 dst, Color tint) = 0;
    virtual void fill(Rect2 dst, Color c) = 0;
};
