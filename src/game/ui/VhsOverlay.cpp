#include "game/ui/VhsOverlay.hpp"

#include <algorithm>
#include <cmath>

#include "engine/app/WorldView.hpp"
#include "engine/core/Hash.hpp"
#include "engine/core/Rng.hpp"
#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/gfx/Textures.hpp"
#include "engine/io/JsonFile.hpp"
#include "game/services/MetaProgress.hpp"

namespace {
const int NOISE_W = 160, NOISE_H = 90;

const Texture* noise_texture() {
    if (const Texture* t = Textures::find("ui/vhs_noise")) return t;
    Image img(NOISE_W, NOISE_H);
    Rng rng(0x7A9E5EEDull);
    for (int y = 0; y < NOISE_H; ++y)
        for (int x = 0; x < NOISE_W; ++x) {
            // Sparse specks, light and dark, so the picture stays readable.
            double r = rng.randf();
            if (r < 0.08) img.set_pixel(x, y, {255, 255, 255, static_cast<uint8_t>(60 + rng.below(120))});
            else if (r < 0.16) img.set_pixel(x, y, {0, 0, 0, static_cast<uint8_t>(60 + rng.below(120))});
        }
    return Textures::from_image("ui/vhs_noise", std::move(img));
}

const Texture* vignette_texture() {
    if (const Texture* t = Textures::find("ui/vhs_vignette")) return t;
    const int W = 128, H = 72;
    Image img(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double u = (x + 0.5) / W * 2 - 1, v = (y + 0.5) / H * 2 - 1;
            // Rounded-rectangle falloff: dark only near the border and the corners.
            double d = std::pow(std::pow(std::fabs(u), 4) + std::pow(std::fabs(v), 4), 0.25);
            double a = std::clamp((d - 0.72) / 0.38, 0.0, 1.0);
            img.set_pixel(x, y, {0, 0, 0, Color::to_byte(a * a * 0.85)});
        }
    return Textures::from_image("ui/vhs_vignette", std::move(img));
}
}  // namespace

VhsOverlay::VhsOverlay(bool has_display, bool screenshot_mode)
    : Node("VhsOverlay"), _has_display(has_display), _screenshot_mode(screenshot_mode) {
    canvas_layer = LAYER;
    set_pause_mode(PauseMode::ALWAYS);
    add_to_group(TAG);
    _update_visible();
}

void VhsOverlay::set_strength(double s) {
    s = std::clamp(s, STRENGTH_MIN, STRENGTH_MAX);
    _strength = std::round(s / STRENGTH_STEP) * STRENGTH_STEP;
}

void VhsOverlay::apply(const MetaProgress* meta) { apply_settings(meta ? meta->settings : Json::object()); }

void VhsOverlay::apply_settings(const Json& settings) { set_enabled(MetaProgress::setting_on(settings, "vhs")); }

void VhsOverlay::set_enabled(bool on) {
    _enabled = on;
    _update_visible();
}

void VhsOverlay::force_visible(bool on) {
    _forced = on;
    _update_visible();
}

void VhsOverlay::_update_visible() { visible = _forced || (_enabled && _has_display && !_screenshot_mode); }

void VhsOverlay::process(double dt) {
    _time += dt;
    ++_frame;
}

const Texture* VhsOverlay::_scanlines(int height) {
    const Texture* t = Textures::find("ui/vhs_scanlines");
    if (t && _scan_height == height && t->height() == std::max(2, height)) return t;
    // Every other output row darkened, as wide as the widest window likely (drawn unscaled,
    // which the software renderer copies far faster than a stretched column).
    Image img(256, std::max(2, height));
    for (int y = 1; y < img.height(); y += 2) img.fill_rect(0, y, 256, 1, {0, 0, 0, 255});
    t = Textures::from_image("ui/vhs_scanlines", std::move(img));
    _scan_height = height;
    return t;
}

void VhsOverlay::draw(Canvas& canvas) {
    if (_strength <= 0) return;
    double k = _strength;
    int ow = canvas.output_width(), oh = canvas.output_height();
    if (ow <= 0 || oh <= 0) return;
    Transform2D saved = canvas.transform();
    canvas.set_transform(Transform2D{});  // these passes work in output pixels
    Rect2 full{0, 0, static_cast<double>(ow), static_cast<double>(oh)};

    // Colour fringe: the world picture again, shifted a pixel each way in red and in blue.
    if (WorldView* v = WorldView::current()) {
        Rect2 d = v->screen_rect();
        double shift = std::max(1.0, std::round(v->scale() * 0.5 * k));
        canvas.push_modulate({1.0, 0.25, 0.25, std::min(1.0, 0.10 * k)});
        canvas.draw_target(&v->world_target(), {d.x + shift, d.y, d.w, d.h});
        canvas.pop_modulate();
        canvas.push_modulate({0.25, 0.4, 1.0, std::min(1.0, 0.08 * k)});
        canvas.draw_target(&v->world_target(), {d.x - shift, d.y, d.w, d.h});
        canvas.pop_modulate();
    }

    // Scanlines over every other output row.
    if (const Texture* s = _scanlines(oh)) {
        DrawOptions o;
        o.tint = {1, 1, 1, std::min(1.0, 0.16 * k)};
        for (double x = 0; x < full.w; x += 256)
            canvas.draw_texture_rect(s, {0, 0, 256, static_cast<double>(s->height())}, {x, 0, 256, full.h}, o);
    }

    // A soft bright band rolling slowly down the screen.
    double band_h = oh * 0.08;
    double by = std::fmod(_time * oh * 0.12, oh + band_h * 2) - band_h;
    canvas.fill_rect({0, std::floor(by), full.w, std::ceil(band_h)}, {1, 1, 1, std::min(1.0, 0.025 * k)});

    // Noise, jumping to a new place each frame.
    if (const Texture* n = noise_texture()) {
        uint64_t h = hash_int(static_cast<int64_t>(_frame));
        double ox = static_cast<double>(h % NOISE_W), oy = static_cast<double>((h >> 8) % NOISE_H);
        DrawOptions o;
        o.tint = {1, 1, 1, std::min(1.0, 0.15 * k)};
        double px = std::max(1.0, std::round(full.w / 480.0));  // one speck per canvas pixel
        double tw = NOISE_W * px, th = NOISE_H * px;
        for (double y = -oy * px; y < full.h; y += th)
            for (double x = -ox * px; x < full.w; x += tw) canvas.draw_texture_rect(n, {0, 0, NOISE_W, NOISE_H}, {x, y, tw, th}, o);
    }

    // Darkened border and corners. The middle of the picture is clear, so only the four
    // border strips of it are drawn.
    if (const Texture* vg = vignette_texture()) {
        DrawOptions o;
        o.smooth = true;
        o.tint = {1, 1, 1, std::min(1.0, 0.8 * k)};
        const double bx = 24, by = 14;  // texels of the 128 x 72 picture that hold the darkening
        double sx = full.w / 128.0, sy = full.h / 72.0;
        canvas.draw_texture_rect(vg, {0, 0, 128, by}, {0, 0, full.w, by * sy}, o);
        canvas.draw_texture_rect(vg, {0, 72 - by, 128, by}, {0, full.h - by * sy, full.w, by * sy}, o);
        canvas.draw_texture_rect(vg, {0, by, bx, 72 - 2 * by}, {0, by * sy, bx * sx, full.h - 2 * by * sy}, o);
        canvas.draw_texture_rect(vg, {128 - bx, by, bx, 72 - 2 * by}, {full.w - bx * sx, by * sy, bx * sx, full.h - 2 * by * sy}, o);
    }
    canvas.set_transform(saved);
}
