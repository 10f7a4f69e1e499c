#include "engine/app/WorldView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/app/App.hpp"

WorldView* WorldView::_current = nullptr;

WorldView* WorldView::install(App& app) {
    for (auto& child : app.tree().root()->children())
        if (auto* view = dynamic_cast<WorldView*>(child.get())) return view;
    return app.tree().root()->make_child<WorldView>(app);
}

WorldView::WorldView(App& app) : Node("WorldView"), _app(app), _canvas(app.renderer()) {
    _canvas.set_output_surface(app.output_surface());
    set_pause_mode(PauseMode::ALWAYS);
    _camera.set_screen_size({WIDTH, HEIGHT});
    _app.draw.connect(alive_token(), [this]() { draw_frame(); });
    _current = this;
}

void WorldView::reset_view() {
    _camera = Camera2D();
    _camera.set_screen_size({WIDTH, HEIGHT});
    _follow.reset();
    _pixel_perfect = false;
    _clear = Color{0.0, 0.0, 0.0, 1.0};
    _modulates.clear();
}

WorldView::~WorldView() {
    // The App destroys its tree before its renderer: give back every texture made for it now.
    if (_app.renderer()) Canvas::release_renderer(_app.renderer());
    if (_current == this) _current = nullptr;
}

void WorldView::set_layer_modulate(int layer, Color c) {
    for (auto& m : _modulates)
        if (m.first == layer) {
            m.second = c;
            return;
        }
    _modulates.push_back({layer, c});
}

Color WorldView::layer_modulate(int layer) const {
    for (auto& m : _modulates)
        if (m.first == layer) return m.second;
    return Color::white();
}

void WorldView::_layout(double& s, Rect2& dst) const {
    double w = _app.output_width(), h = _app.output_height();
    if (w <= 0 || h <= 0) w = WIDTH, h = HEIGHT;
    double fit = std::min(w / WIDTH, h / HEIGHT);
    s = fit;
    if (_pixel_perfect && fit >= 1.0) s = std::floor(fit);
    double dw = WIDTH * s, dh = HEIGHT * s;
    dst = {std::floor((w - dw) * 0.5), std::floor((h - dh) * 0.5), dw, dh};
}

double WorldView::scale() const {
    double s;
    Rect2 d;
    _layout(s, d);
    return s;
}

Rect2 WorldView::screen_rect() const {
    double s;
    Rect2 d;
    _layout(s, d);
    return d;
}

Vec2 WorldView::window_to_canvas(Vec2 p) const {
    double s;
    Rect2 d;
    _layout(s, d);
    return {(p.x - d.x) / s, (p.y - d.y) / s};
}

Vec2 WorldView::canvas_to_window(Vec2 p) const {
    double s;
    Rect2 d;
    _layout(s, d);
    return {d.x + p.x * s, d.y + p.y * s};
}

void WorldView::_collect(Node* node, Vec2 parent_pos, int parent_layer, int parent_z) {
    if (!node->visible) return;
    Vec2 pos = parent_pos + node->drawn_position(_alpha);
    int layer = node->canvas_layer != 0 ? node->canvas_layer : parent_layer;
    int z = node->z_index + (node->z_relative ? parent_z : 0);
    if (node != this) _items.push_back({node, layer, z, static_cast<int>(_items.size()), pos});
    for (auto& child : node->children()) _collect(child.get(), pos, layer, z);
}

void WorldView::draw_frame() {
    SDL_Renderer* r = _app.renderer();
    if (!r) return;
    if (_canvas.renderer() != r) {
        _canvas.set_renderer(r);
        _canvas.set_output_surface(_app.output_surface());
    }
    _canvas.reset_draw_calls();

    _alpha = _app.tree().interpolation();
    if (Node* f = _follow.get()) _camera.target = f->drawn_global_position(_alpha);
    _camera.update(_app.last_frame_seconds() * _app.time_scale());

    _items.clear();
    Node* root = _app.tree().root();
    _collect(root, {}, 0, root->z_index);
    // Tree order breaks ties, so a plain sort (which needs no buffer) gives a stable result.
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.z != b.z) return a.z < b.z;
        return a.order < b.order;
    });

    double s;
    Rect2 dst;
    _layout(s, dst);

    auto draw_item = [this](const Item& it, const Transform2D& base) {
        Canvas::Mark before = _canvas.mark();
        _canvas.set_base_transform(base);
        _canvas.set_transform(base * Transform2D::translation(it.pos));
        _canvas.set_blend(BlendMode::NORMAL);
        it.node->draw(_canvas);
        _canvas.restore(before);
    };

    // The world picture holds the view at one texel per world pixel whatever the zoom; the
    // zoom is applied when it is scaled to the window, where a pixel of art covers several
    // window pixels, so zoomed pixel art stays even instead of alternating 1- and 2-texel rows.
    double z = std::max(0.01, _camera.zoom);
    Rect2 view = _camera.view_rect();
    int tw = static_cast<int>(std::ceil(WIDTH / z - 1e-6)), th = static_cast<int>(std::ceil(HEIGHT / z - 1e-6));
    _world.resize(tw, th);
    Transform2D cam = Transform2D::translation({-std::round(view.x), -std::round(view.y)});

    // Layers below 0 in screen space, then the world through the camera.
    _canvas.push_target(&_world);
    _canvas.clear(_clear);
    size_t i = 0;
    int layer = 0;
    bool modulated = false;
    auto enter_layer = [&](int l) {
        if (modulated) _canvas.pop_modulate();
        layer = l;
        _canvas.push_modulate(layer_modulate(l));
        modulated = true;
    };
    _canvas.set_camera(nullptr);
    for (; i < _items.size() && _items[i].layer < 0; ++i) {
        if (!modulated || _items[i].layer != layer) enter_layer(_items[i].layer);
        draw_item(_items[i], Transform2D::scaling({1 / z, 1 / z}));
    }
    _canvas.set_camera(&_camera);
    for (; i < _items.size() && _items[i].layer == 0; ++i) {
        if (!modulated || _items[i].layer != layer) enter_layer(0);
        draw_item(_items[i], cam);
    }
    _canvas.set_camera(nullptr);
    _canvas.pop_target();

    // Onto the window, then the interface layers at window resolution.
    _canvas.set_transform(Transform2D{});
    if (modulated) _canvas.pop_modulate();
    modulated = false;
    double texel = z * s;
    int k = static_cast<int>(std::ceil(texel - 1e-6));
    _world_rect = {dst.x, dst.y, tw * texel, th * texel};
    // When the opaque world picture fills the whole window, clearing the window first is a
    // whole window of pixels wasted on the software renderer; from the next frame on it is
    // skipped there. (A graphics card clears for free, and a tiled one draws faster after it.)
    bool covers = _canvas.software() && dst.x <= 0 && dst.y <= 0 && dst.right() >= _app.output_width() && dst.bottom() >= _app.output_height() &&
                  layer_modulate(0).a >= 1.0 && _clear.a >= 1.0;
    _app.set_clear_window(!covers);
    _canvas.push_clip(dst);
    if (std::fabs(texel - std::round(texel)) < 0.01) {
        _canvas.draw_target(&_world, _world_rect);
    } else {
        // A fractional scale: blow the picture up by whole texels first, then let smooth
        // filtering take it down to size. Every art pixel keeps the same width, with soft
        // edges one window pixel wide, instead of nearest scaling's mix of widths.
        _sharp.resize(tw * k, th * k);
        _canvas.push_target(&_sharp);
        _canvas.draw_target(&_world, {0, 0, static_cast<double>(tw * k), static_cast<double>(th * k)});
        _canvas.pop_target();
        _canvas.draw_target(&_sharp, _world_rect, true);
    }
    _canvas.pop_clip();
    Transform2D ui = Transform2D::translation({dst.x, dst.y}) * Transform2D::scaling({s, s});
    for (; i < _items.size(); ++i) {
        if (!modulated || _items[i].layer != layer) enter_layer(_items[i].layer);
        draw_item(_items[i], ui);
    }
    if (modulated) _canvas.pop_modulate();
    _canvas.set_transform(Transform2D{});
    _canvas.set_blend(BlendMode::NORMAL);
    _last_draw_calls = _canvas.draw_calls();
}
