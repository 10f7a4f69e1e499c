#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/gfx/Color.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/gfx/Transform2D.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_Surface;
class Texture;
class RenderTarget;
class Camera2D;

enum class BlendMode { NORMAL, ADD };
enum class TextAlign { LEFT, CENTER, RIGHT };

// How a texture region is placed: pos (the draw call's point) is where origin lands.
struct DrawOptions {
    Color tint;
    bool flip_x = false;
    bool flip_y = false;
    double rotation = 0.0;     // radians, clockwise on screen, around origin
    Vec2 scale{1.0, 1.0};
    Vec2 origin;               // pivot in source pixels
    bool smooth = false;       // linear filtering instead of nearest
};

// Text in the pixel font. The baseline passes through pos.y. Without a width, pos.x is the
// left end, the centre or the right end of each line; with a width, lines sit in [x, x + width]
// and wrap there when wrap is on.
struct TextStyle {
    double size = 10.0;
    Color color;
    double outline = 0.0;      // dark outline width in canvas pixels; 0 = none
    Color outline_color{0.0, 0.0, 0.0, 1.0};
    TextAlign align = TextAlign::LEFT;
    double width = 0.0;
    bool wrap = false;
};

// One stretch of rich text in its own colour.
struct TextRun {
    std::string text;
    Color color;
};

// Immediate drawing on an SDL renderer in canvas units, through a transform stack. Shapes and
// pictures snap to whole output pixels when nothing rotates, so pixel art stays crisp.
class Canvas {
public:
    explicit Canvas(SDL_Renderer* renderer = nullptr);
    void set_renderer(SDL_Renderer* renderer);
    SDL_Renderer* renderer() const { return _renderer; }
    bool software() const { return _software; }

    // Transform stack.
    void push();
    void pop();
    void translate(Vec2 by);
    void scale(Vec2 by);
    void scale(double by) { scale(Vec2{by, by}); }
    void rotate(double radians);
    void set_transform(const Transform2D& t) { _xf = t; }
    const Transform2D& transform() const { return _xf; }
    // The transform the current layer started from (the camera for the world, the window
    // scale for the interface); nodes draw translated from it.
    void set_base_transform(const Transform2D& t) { _base = t; _xf = t; }
    const Transform2D& base_transform() const { return _base; }
    // Output pixels per canvas unit; text picks its pixel size from it.
    double pixel_scale() const { return _xf.mean_scale(); }

    // The camera of the world layer while it is drawn (null on the interface layers).
    void set_camera(const Camera2D* camera) { _camera = camera; }
    const Camera2D* camera() const { return _camera; }

    // Colour multiplied into everything drawn (layer opacity, fades).
    void push_modulate(Color c);
    void pop_modulate();
    const Color& modulate() const { return _modulate; }

    void set_blend(BlendMode mode) { _blend = mode; }
    BlendMode blend() const { return _blend; }

    // Clipping to a rectangle of the current canvas, inside any clip already set.
    void push_clip(Rect2 rect);
    void pop_clip();

    // Drawing into an off-screen target; pop returns to the previous one.
    void push_target(RenderTarget* target);
    void pop_target();
    int output_width() const;
    int output_height() const;
    void clear(Color c);

    // Shapes.
    void fill_rect(Rect2 r, Color c);
    // An outline of the given width inside the rectangle.
    void draw_rect(Rect2 r, Color c, double width = 1.0);
    void fill_circle(Vec2 centre, double radius, Color c, int segments = 0);
    void draw_circle(Vec2 centre, double radius, Color c, double width = 1.0, int segments = 0);
    // An arc from angle a0 to a1 (radians, 0 = right, growing clockwise on screen), centred
    // on the radius.
    void draw_arc(Vec2 centre, double radius, double a0, double a1, int segments, Color c, double width = 1.0);
    void draw_line(Vec2 a, Vec2 b, Color c, double width = 1.0);
    void draw_polyline(const std::vector<Vec2>& points, Color c, double width = 1.0, bool closed = false);
    // Any simple polygon, convex or not.
    void fill_polygon(const std::vector<Vec2>& points, Color c);
    void fill_triangles(const std::vector<Vec2>& points, const std::vector<Color>& colors);
    // Rows of whole output pixels in one colour, in one call: x0 to x1 (exclusive) on output row
    // y, the current target's pixels whatever the transform. The software renderer fills these
    // far faster than triangles (and an opaque colour without any blending).
    struct Span {
        int x0, x1, y;
    };
    void fill_spans(const std::vector<Span>& spans, Color c);

    // Pictures.
    void draw_texture(const Texture* tex, Vec2 pos, const DrawOptions& o = {});
    void draw_texture_region(const Texture* tex, Rect2 src, Vec2 pos, const DrawOptions& o = {});
    // The region stretched over dst (flip, tint and filtering from o; its origin, scale and
    // rotation are not used).
    void draw_texture_rect(const Texture* tex, Rect2 src, Rect2 dst, const DrawOptions& o = {});
    void draw_target(RenderTarget* target, Rect2 dst, bool smooth = false);

    // Text in the pixel font (see TextStyle); returns the width drawn in canvas units.
    double draw_text(Vec2 pos, const std::string& text, const TextStyle& style);
    double draw_text_runs(Vec2 pos, const std::vector<TextRun>& runs, const TextStyle& style);
    // Measurements at this canvas's pixel scale.
    double text_width(const std::string& text, double size) const;
    double line_height(double size) const;

    // The pixels of the current target.
    Image read_pixels() const;

    // The software renderer's own picture of the window (headless runs), so a pass over the
    // whole window can work on its pixels directly instead of blending pictures over it.
    void set_output_surface(SDL_Surface* surface) { _output = surface; }
    // Whether edit_output can run now: the software renderer, drawing to the window itself.
    bool can_edit_output() const;
    // Runs fn on the window's pixels once everything queued is drawn: 32-bit pixels with the
    // colour in the low three bytes (any order) and alpha or padding in the top byte, rows
    // `pitch` pixels apart. False (and nothing done) where can_edit_output() is false.
    struct OutputPixels {
        uint32_t* pixels;
        int pitch, width, height;
        const void* format;
        // An opaque colour as one of these pixels.
        uint32_t pixel(Color c) const;
    };
    bool edit_output(const std::function<void(const OutputPixels&)>& fn);

    // The depths of the stacks; restore() pops back to them, so one drawer that forgets a
    // pop cannot leave its clip, tint or transform on everything drawn after it.
    struct Mark {
        size_t transforms, modulates, clips, targets;
    };
    Mark mark() const { return {_stack.size(), _modulates.size(), _clips.size(), _targets.size()}; }
    void restore(const Mark& m);

    // Draw calls made since the counter was last reset (for telemetry and benches).
    int draw_calls() const { return _draw_calls; }
    void reset_draw_calls() { _draw_calls = 0; }

    // Frees every renderer copy of textures and targets; call before destroying a renderer.
    static void release_renderer(SDL_Renderer* renderer);

    // Used by the font: one glyph-sized quad of a raw handle in output pixels.
    void _blit_output(SDL_Texture* handle, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh, Color c);

private:
    struct Pass {
        Color color;
        bool additive;
    };
    void _set_draw_color(Color c);
    void _apply_blend_to_renderer();
    int _passes(Color c, Pass out[4]) const;
    void _geometry(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni);
    void _fill_quad_output(const Vec2 q[4], Color c);
    void _texture_quad(const Texture* tex, Rect2 src, const Transform2D& local, const DrawOptions& o);
    void _apply_clip();
    // A copy cut to the target and clip in up to nine pieces (whole source pixels in the middle,
    // the visible parts of those at the edges); how many.
    int _clip_to_output(const SDL_Rect& src, const SDL_Rect& dst, SDL_Rect srcs[9], SDL_Rect dsts[9]) const;

    SDL_Renderer* _renderer = nullptr;
    bool _software = false;
    Transform2D _xf;
    Transform2D _base;
    std::vector<Transform2D> _stack;
    Color _modulate;
    std::vector<Color> _modulates;
    BlendMode _blend = BlendMode::NORMAL;
    struct Clip {
        bool on;
        int x, y, w, h;
    };
    std::vector<Clip> _clips;
    std::vector<RenderTarget*> _targets;
    const Camera2D* _camera = nullptr;
    SDL_Surface* _output = nullptr;
    int _draw_calls = 0;
};
