#pragma once
#include "engine/gfx/Image.hpp"
#include "game/art/TileSink.hpp"

// Tile drawing composed into a picture in memory, one to one, with an offset for the margin
// the picture keeps round the level (surfaces rise above their cells, drips hang below).
// Tints multiply each channel; a tint above 1 brightens up to white.
class ImageTileSink : public TileSink {
public:
    ImageTileSink(Image& target, Vec2 offset = {}) : _img(target), _offset(offset) {}
    void blit(const Texture* sheet, Rect2 src, Rect2 dst, Color tint) override;
    void fill(Rect2 dst, Color c) override;
    int blits() const { return _blits; }

private:
    Image& _img;
    Vec2 _offset;
    int _blits = 0;
};
