#pragma once
#include <vector>

#include "engine/gfx/Color.hpp"

class Canvas;
class Camera2D;
class Texture;

// One picture of a backdrop. It moves sideways by factor times the camera's movement (0 stays
// on screen, 1 moves with the world), never vertically, sits offset_y below the top of the view
// and repeats every repeat_width pixels (0: the picture's width times its scale).
struct ParallaxLayer {
    const Texture* texture = nullptr;
    double factor = 0.0;
    double scale = 1.0;
    double offset_y = 0.0;
    double offset_x = 0.0;
    double repeat_width = 0.0;
    Color tint;
};

// A backdrop of layers drawn far to near behind the world.
class Parallax {
public:
    std::vector<ParallaxLayer> layers;

    void add(const ParallaxLayer& layer) { layers.push_back(layer); }
    // Draws every layer, or one of them; the canvas is left as it was.
    void draw(Canvas& canvas, const Camera2D& camera) const;
    void draw_layer(Canvas& canvas, const Camera2D& camera, int index) const;
    // The screen x of the first copy of a layer (between -repeat and 0), for tests and tools.
    static double first_copy_x(const ParallaxLayer& layer, const Camera2D& camera);
    static double repeat_of(const ParallaxLayer& layer);
};
