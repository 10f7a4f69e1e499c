#include "engine/gfx/Parallax.hpp"

#include <cmath>

#include "engine/gfx/Camera2D.hpp"
#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"

double Parallax::repeat_of(const ParallaxLayer& layer) {
    if (layer.repeat_width > 0) return layer.repeat_width;
    return layer.texture ? layer.texture->width() * layer.scale : 0.0;
}

double Parallax::first_copy_x(const ParallaxLayer& layer, const Camera2D& camera) {
    double repeat = repeat_of(layer);
    if (repeat <= 0) return 0;
    // In view pixels: the layer has moved factor times as far as the view did.
    double shift = layer.offset_x - camera.view_rect().x * layer.factor;
    double x = std::fmod(shift, repeat);
    if (x > 0) x -= repeat;
    return x;
}

void Parallax::draw_layer(Canvas& canvas, const Camera2D& camera, int index) const {
    if (index < 0 || index >= static_cast<int>(layers.size())) return;
    const ParallaxLayer& layer = layers[index];
    double repeat = repeat_of(layer);
    if (!layer.texture || repeat <= 0) return;
    Rect2 view = camera.view_rect();
    // Drawn in world units from the view's corner, so the camera's zoom applies to it too.
    canvas.push();
    canvas.set_transform(canvas.base_transform());
    double x = first_copy_x(layer, camera);
    // As many copies as it takes to cover the view, whatever the zoom.
    for (; x < view.w; x += repeat) {
        canvas.draw_texture(layer.texture, {view.x + x, view.y + layer.offset_y},
                            {layer.tint, false, false, 0.0, {layer.scale, layer.scale}, {}, false});
    }
    canvas.pop();
}

void Parallax::draw(Canvas& canvas, const Camera2D& camera) const {
    for (int i = 0; i < static_cast<int>(layers.size()); ++i) draw_layer(canvas, camera, i);
}
