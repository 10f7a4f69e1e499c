#pragma once
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/gfx/Camera2D.hpp"
#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/RenderTarget.hpp"
#include "engine/scene/Node.hpp"

class App;

// Draws each frame of the App's tree. Visible nodes are sorted by canvas layer, then z index,
// then tree order. Layer 0 (the world) is drawn through the camera into a 480 x 270 picture,
// which is scaled to the window: by whole multiples with black bars when pixel perfect is on,
// else as large as fits. Layers above 0 (10 HUD and screens, 50 transition, 100 overlay) are
// then drawn at window resolution in canvas units, so their text is sharp; layers below 0 go
// into the world picture in screen space, behind the world. Each node's draw() gets the
// canvas translated to its global position.
//
// It is itself a node, kept under the tree's root, so it goes away with the App's tree.
class WorldView : public Node {
public:
    static constexpr int WIDTH = 480;
    static constexpr int HEIGHT = 270;

    // The App's view, made and hooked to its draw signal on the first call.
    static WorldView* install(App& app);
    // The view of the running App, if any.
    static WorldView* current() { return _current; }

    explicit WorldView(App& app);
    ~WorldView() override;

    // Back to how a new view starts: camera, followed node, clear colour, layer colours.
    void reset_view();

    Camera2D& camera() { return _camera; }
    const Camera2D& camera() const { return _camera; }
    // The camera's target follows this node's global position every frame (null: stop).
    void follow(Node* node) { _follow.reset(node); }
    Node* followed() const { return _follow.get(); }

    void set_pixel_perfect(bool on) { _pixel_perfect = on; }
    bool pixel_perfect() const { return _pixel_perfect; }
    void set_clear_color(Color c) { _clear = c; }
    // Colour and opacity multiplied into a whole layer (HUD opacity, touch opacity).
    void set_layer_modulate(int layer, Color c);
    Color layer_modulate(int layer) const;

    // Where the world picture lands in the window: window pixels per canvas pixel and the
    // rectangle it covers (the rest is black).
    double scale() const;
    Rect2 screen_rect() const;
    Vec2 window_to_canvas(Vec2 window_px) const;
    Vec2 canvas_to_window(Vec2 canvas_pt) const;

    Canvas& canvas() { return _canvas; }
    // The world picture of the last frame (one texel per world pixel, so larger than
    // 480 x 270 when zoomed in) and the window rectangle it was drawn over; the picture can
    // reach a little past screen_rect(), which clips it.
    RenderTarget& world_target() { return _world; }
    Rect2 world_target_rect() const { return _world_rect; }
    int drawn_nodes() const { return static_cast<int>(_items.size()); }
    int draw_calls() const { return _last_draw_calls; }

    // One picture of the tree; the App's draw signal calls it.
    void draw_frame();

private:
    struct Item {
        Node* node;
        int layer;
        int z;
        int order;
        Vec2 pos;
    };
    void _collect(Node* node, Vec2 parent_pos, int parent_layer, int parent_z);
    void _layout(double& s, Rect2& dst) const;

    App& _app;
    Canvas _canvas;
    RenderTarget _world{WIDTH, HEIGHT};
    RenderTarget _sharp{1, 1};  // the whole-texel enlargement for fractional scales
    Camera2D _camera;
    NodeRef<Node> _follow;
    bool _pixel_perfect = false;
    Color _clear{0.0, 0.0, 0.0, 1.0};
    std::vector<std::pair<int, Color>> _modulates;
    std::vector<Item> _items;
    int _last_draw_calls = 0;
    double _alpha = 1.0;  // the frame's share of a step, for the nodes drawn between steps
    Rect2 _world_rect;
    static WorldView* _current;
};
