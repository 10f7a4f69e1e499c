#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/gfx/Color.hpp"
#include "engine/gfx/Parallax.hpp"
#include "engine/scene/Node.hpp"

class Texture;

// What stands behind a level: the painted parallax pictures of the theme's backdrop set when
// all of them are there, or else a plain three-band sky with simple silhouettes.
class DungeonBackdrop : public Node {
public:
    struct Layer {
        std::string image;  // short name under assets/sprites/bg/, or a full asset path
        double factor = 0.0;
        double scale = 1.0;
        double offset = 0.0;
    };
    struct Set {
        Color tint;
        std::vector<Layer> layers;  // far to near
    };
    static constexpr int REPEATS = 3;
    static constexpr int FIRST_Z = -20;
    static constexpr int PLAIN_Z = -30;

    static const std::map<std::string, Set>& BACKDROPS();
    static const std::map<std::string, std::vector<std::string>>& SKY_VARIANTS();
    // The asset path of a layer image.
    static std::string path_of(const std::string& image);

    // Picks the pictures for a backdrop set (the sky among its variants by the seed) or falls
    // back to the plain sky.
    DungeonBackdrop(const std::string& bg, const std::array<Color, 3>& sky, Vec2 level_size, uint64_t sky_seed);

    bool painted() const { return !_parallax.layers.empty(); }
    const Parallax& parallax() const { return _parallax; }
    // The sky picture in use ("" for the plain background).
    const std::string& sky_image() const { return _sky_image; }

    void draw(Canvas& canvas) override;

    // A layer's picture made once at the size it is drawn, its tint multiplied in and, for the
    // far layer, laid over the colour below it so it is opaque; kept for the whole run. Drawing
    // it is then a plain copy, which every renderer does fastest.
    static const Texture* baked(const std::string& path, double scale, Color tint, Color under);

private:
    Color _floor_colour() const;
    void _draw_plain(Canvas& canvas) const;
    void _draw_silhouette(Canvas& canvas, int i, double x, double y, double h, Color dark, Color mid) const;

    std::string _bg;
    std::array<Color, 3> _sky;
    Vec2 _size;
    Parallax _parallax;
    std::string _sky_image;
};
