#pragma once
#include "engine/core/Vec2.hpp"
#include "engine/gfx/Color.hpp"

class Canvas;
class Image;
class Texture;

// Light where there is fire: one painted soft disc of light, drawn additively over the world
// and tinted per source (lava, flames, the holy pillar of a level-up). The disc is painted in
// code in a few hard-edged rings, so it sits with the pixel art instead of looking airbrushed.
// Each size and colour in use is painted once, already tinted, and drawn one to one: the
// software renderer then blends it without scaling or colouring, its cheapest textured path.
class Glow {
public:
    static constexpr int RINGS = 5;         // steps from the bright middle to nothing
    static constexpr int MAX_RADIUS = 48;   // larger lights are drawn at this size
    static constexpr Color FIRE{1.0, 0.55, 0.18, 0.5};
    static constexpr Color LAVA{1.0, 0.42, 0.1, 0.42};
    static constexpr Color HOLY{1.0, 0.9, 0.55, 0.55};

    // The painted disc of a radius in whole pixels, in the tint's colour (its alpha ignored):
    // fully bright in the middle, falling off in rings to nothing at the edge.
    static Image paint(int radius, Color tint = Color::white());
    // The disc as a texture, painted on first use of its radius and colour and kept after.
    static const Texture* texture(int radius, Color tint);
    // A light of the given radius centred on `at` (in the canvas's current transform); the
    // tint's colour colours it and its alpha says how strong it is.
    static void draw(Canvas& canvas, Vec2 at, double radius, Color tint);
};
