#pragma once
#include <string>

#include "ui/kit/Control.hpp"

class Texture;

// A picture in a rectangle: stretched, kept at its size in the middle, scaled keeping its
// aspect, or tiled. The pointer passes through by default.
class TextureRect : public Control {
public:
    enum Stretch { SCALE, KEEP_CENTERED, KEEP_ASPECT_CENTERED, TILE };
    explicit TextureRect(std::string name = "");
    const char* theme_type() const override { return "TextureRect"; }

    // A texture of the run-long cache, or an asset path looked up there on first draw.
    const Texture* texture = nullptr;
    std::string texture_path;
    Stretch stretch = SCALE;
    bool smooth = false;
    bool flip_x = false;
    // The picture's size does not count toward the minimum size.
    bool ignore_texture_size = false;

    const Texture* resolved_texture() const;

protected:
    Vec2 _content_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;
};
