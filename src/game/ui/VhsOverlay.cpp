#include "game/ui/VhsOverlay.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

Rgba black(double a) { return {0, 0, 0, Color::to_byte(a)}; }

// Every colour channel of row[x0..x1) moved a / 256 of the way to white, or to black.
inline void lighten(uint32_t* row, int x0, int x1, uint32_t a) {
    for (int x = x0; x < x1; ++x) {
        uint32_t p = row[x], q = ~p;
        row[x] = p + ((((q & 0xFF00FFu) * a) >> 8) & 0xFF00FFu) + ((((q & 0x00FF00u) * a) >> 8) & 0x00FF00u);
    }
}
inline void darken(uint32_t* row, int x0, int x1, uint32_t a) {
    for (int x = x0; x < x1; ++x) {
        uint32_t p = row[x];
        row[x] = p - ((((p & 0xFF00FFu) * a) >> 8) & 0xFF00FFu) - ((((p & 0x00FF00u) * a) >> 8) & 0x00FF00u);
    }
}

// Every colour channel of row[x0..x1) times k / 256, the top byte left alone.
void scale_pixels_by(uint32_t* row, int x0, int x1, uint32_t k) {
    int x = x0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const short kk = static_cast<short>(k);
    const __m128i kf = _mm_set_epi16(256, kk, kk, kk, 256, kk, kk, kk);
    for (; x + 4 <= x1; x += 4) {
        __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), kf), 8);
        __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), kf), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < x1; ++x) {
        uint32_t p = row[x];
        row[x] = (p & 0xFF000000u) | ((((p & 0xFF00FFu) * k) >> 8) & 0xFF00FFu) | ((((p & 0x00FF00u) * k) >> 8) & 0x00FF00u);
    }
}

// Every colour channel of row[x0..x1) times f[x] / 256, the top byte left alone.
void scale_pixels(uint32_t* row, const uint16_t* f, int x0, int x1) {
    int x = x0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep_top = _mm_set_epi16(256, 0, 0, 0, 256, 0, 0, 0);
    const __m128i colour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    for (; x + 4 <= x1; x += 4) {
        __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        __m128i k = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(f + x));  // k0 k1 k2 k3
        __m128i k2 = _mm_unpacklo_epi16(k, k);                                  // k0 k0 k1 k1 k2 k2 k3 k3
        __m128i k01 = _mm_or_si128(_mm_and_si128(_mm_unpacklo_epi32(k2, k2), colour), keep_top);
        __m128i k23 = _mm_or_si128(_mm_and_si128(_mm_unpackhi_epi32(k2, k2), colour), keep_top);
        __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), k01), 8);
        __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), k23), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < x1; ++x) {
        uint32_t p = row[x], k = f[x];
        uint32_t rb = (((p & 0xFF00FFu) * k) >> 8) & 0xFF00FFu, g = (((p & 0x00FF00u) * k) >> 8) & 0x00FF00u;
        row[x] = (p & 0xFF000000u) | rb | g;
    }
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

VhsOverlay::~VhsOverlay() = default;

const Texture* VhsOverlay::_screen(int w, int h) {
    if (_screen_tex && _screen_w == w && _screen_h == h && _screen_strength == _strength) return _screen_tex.get();
    // Scanlines (every other output row) and the darkened border in one picture of the window's
    // size, the strength already in its opacity: drawn as one plain copy per frame.
    double k = _strength;
    double scan = std::min(1.0, 0.16 * k), edge = std::min(1.0, 0.8 * k);
    // Rounded-rectangle falloff, dark only near the border and the corners: a table over
    // u^4 + v^4, so the picture is made in a few milliseconds at any size.
    const int N = 1024;
    std::vector<double> falloff(N + 1);
    for (int i = 0; i <= N; ++i) {
        double d = std::pow(2.0 * i / N, 0.25);
        double a = std::clamp((d - 0.72) / 0.38, 0.0, 1.0);
        falloff[static_cast<size_t>(i)] = a * a * 0.85 * edge;
    }
    auto fourth = [](double t) { return t * t * t * t; };
    std::vector<double> ux(static_cast<size_t>(w)), vy(static_cast<size_t>(h));
    for (int x = 0; x < w; ++x) ux[static_cast<size_t>(x)] = fourth((x + 0.5) / w * 2 - 1);
    for (int y = 0; y < h; ++y) vy[static_cast<size_t>(y)] = fourth((y + 0.5) / h * 2 - 1);
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        double line = (y & 1) ? scan : 0.0;
        for (int x = 0; x < w; ++x) {
            double v = falloff[static_cast<size_t>(std::min(N, static_cast<int>((ux[static_cast<size_t>(x)] + vy[static_cast<size_t>(y)]) * 0.5 * N)))];
            double a = 1.0 - (1.0 - line) * (1.0 - v);
            if (a > 0.002) img.set_pixel(x, y, black(a));
        }
    }
    if (!_screen_tex) {
        _screen_tex = std::make_unique<Texture>(std::move(img), "vhs_screen");
        _screen_tex->set_disposable(true);
    } else {
        _screen_tex->set_image(std::move(img));
        _screen_tex->set_disposable(true);
    }
    _screen_w = w, _screen_h = h, _screen_strength = _strength;
    return _screen_tex.get();
}

const Texture* VhsOverlay::_noise(int speck) {
    if (_noise_tex && _noise_speck == speck && _noise_strength == _strength) return _noise_tex.get();
    // Sparse specks, light and dark, one per canvas pixel, so the picture stays readable; the
    // strength is in their opacity, so the tiles are plain copies too.
    double k = std::min(1.0, 0.15 * _strength);
    Image img(NOISE_W * speck, NOISE_H * speck);
    Rng rng(0x7A9E5EEDull);
    _specks.clear();
    for (int y = 0; y < NOISE_H; ++y)
        for (int x = 0; x < NOISE_W; ++x) {
            double r = rng.randf();
            if (r >= 0.16) continue;
            uint8_t v = r < 0.08 ? 255 : 0;
            uint8_t a = Color::to_byte((60 + rng.below(120)) / 255.0 * k);
            img.fill_rect(x * speck, y * speck, speck, speck, {v, v, v, a});
            if (a > 0) _specks.push_back({x, y, static_cast<uint32_t>((a * 256 + 127) / 255), v == 255});
        }
    if (!_noise_tex) _noise_tex = std::make_unique<Texture>(std::move(img), "vhs_noise");
    else _noise_tex->set_image(std::move(img));
    _noise_tex->set_disposable(true);
    _noise_speck = speck, _noise_strength = _strength;
    return _noise_tex.get();
}

void VhsOverlay::_build_shade(int w, int h) {
    if (_shade_w == w && _shade_h == h && _shade_strength == _strength) return;
    // The screen picture as factors: 256 keeps a pixel, less darkens it. Each row also keeps
    // where its factors differ from 256, so the clear middle of the even rows is skipped.
    const Texture* screen = _screen(w, h);
    const Image& img = screen->image();
    _shade.assign(static_cast<size_t>(w) * h, 256);
    _shade_rows.assign(static_cast<size_t>(h), {0, 0, 0, 0, 256});
    for (int y = 0; y < h; ++y) {
        int first = w, last = 0;
        for (int x = 0; x < w; ++x) {
            int a = img.get_pixel(x, y).a;
            if (a == 0) continue;
            _shade[static_cast<size_t>(y) * w + x] = static_cast<uint16_t>(256 - (a * 256 + 127) / 255);
            first = std::min(first, x), last = x + 1;
        }
        // The middle of a row is one factor (the scanline's, or none): kept as a run, so only
        // the border's pixels read their own factors.
        const uint16_t* f = _shade.data() + static_cast<size_t>(y) * w;
        int mid = w / 2, m0 = mid, m1 = mid;
        while (m0 > 0 && f[m0 - 1] == f[mid]) --m0;
        while (m1 < w && f[m1] == f[mid]) ++m1;
        if (first < last) _shade_rows[static_cast<size_t>(y)] = {first, last, std::max(first, m0), std::min(last, m1), f[mid]};
    }
    _shade_w = w, _shade_h = h, _shade_strength = _strength;
    _screen_tex.reset();  // only the factors are used from now on
    _screen_w = _screen_h = 0;
}

void VhsOverlay::_shade_output(Canvas& canvas, int band_y, int band_h, double band_alpha, int speck) {
    const Texture* noise = _noise(speck);
    uint64_t hsh = hash_int(static_cast<int64_t>(_frame));
    int ox = static_cast<int>(hsh % NOISE_W), oy = static_cast<int>((hsh >> 8) % NOISE_H);
    canvas.edit_output([&](const Canvas::OutputPixels& out) {
        int w = std::min(out.width, _shade_w), h = std::min(out.height, _shade_h);
        // Scanlines and border: every channel scaled by the row's factors (two multiplies a pixel).
        for (int y = 0; y < h; ++y) {
            const ShadeRow& r = _shade_rows[static_cast<size_t>(y)];
            uint32_t* row = out.pixels + static_cast<size_t>(y) * out.pitch;
            const uint16_t* f = _shade.data() + static_cast<size_t>(y) * _shade_w;
            int mid0 = std::min(r.mid0, w), mid1 = std::min(r.mid1, w);
            scale_pixels(row, f, std::min(r.first, w), mid0);
            if (r.mid_factor < 256) scale_pixels_by(row, mid0, mid1, r.mid_factor);
            scale_pixels(row, f, std::max(mid0, mid1), std::min(r.last, w));
        }
        // The rolling band lifts its rows toward white.
        uint32_t b = static_cast<uint32_t>(std::lround(band_alpha * 256));
        for (int y = std::max(0, band_y); y < std::min(h, band_y + band_h) && b > 0; ++y)
            lighten(out.pixels + static_cast<size_t>(y) * out.pitch, 0, w, b);
        // Noise: each speck of the tile, wherever the tiles land this frame; tiles wholly on
        // screen (nearly all) skip the edge tests.
        int tw = noise->width(), th = noise->height();
        for (int ty = -oy * speck; ty < h; ty += th)
            for (int tx = -ox * speck; tx < w; tx += tw) {
                bool inside = tx >= 0 && ty >= 0 && tx + tw <= w && ty + th <= h;
                for (const Speck& s : _specks) {
                    int px = tx + s.x * speck, py = ty + s.y * speck;
                    int x0 = px, x1 = px + speck, y0 = py, y1 = py + speck;
                    if (!inside) {
                        x0 = std::max(0, x0), y0 = std::max(0, y0), x1 = std::min(w, x1), y1 = std::min(h, y1);
                        if (x0 >= x1 || y0 >= y1) continue;
                    }
                    for (int yy = y0; yy < y1; ++yy) {
                        uint32_t* row = out.pixels + static_cast<size_t>(yy) * out.pitch;
                        if (s.light) lighten(row, x0, x1, s.alpha);
                        else darken(row, x0, x1, s.alpha);
                    }
                }
            }
    });
}

void VhsOverlay::draw(Canvas& canvas) {
    if (_strength <= 0) return;
    double k = _strength;
    int ow = canvas.output_width(), oh = canvas.output_height();
    if (ow <= 0 || oh <= 0) return;
    int speck = std::max(1, static_cast<int>(std::lround(static_cast<double>(ow) / WorldView::WIDTH)));
    double band_h = oh * 0.08;
    double by = std::fmod(_time * oh * 0.12, oh + band_h * 2) - band_h;
    double band_alpha = std::min(1.0, 0.025 * k);
    // The software renderer blends a whole window of pixels slowly: there the same look is
    // worked into the window's pixels in one pass (and without the colour fringe, two more
    // blended copies of the whole picture).
    if (canvas.can_edit_output()) {
        _build_shade(ow, oh);
        _shade_output(canvas, static_cast<int>(std::floor(by)), static_cast<int>(std::ceil(band_h)), band_alpha, speck);
        return;
    }
    Transform2D saved = canvas.transform();
    canvas.set_transform(Transform2D{});  // these passes work in output pixels
    Rect2 full{0, 0, static_cast<double>(ow), static_cast<double>(oh)};

    // Colour fringe: the world picture again, shifted a pixel each way in red and in blue. Two
    // blended copies of the whole window cost the software renderer more than the rest of the
    // frame, so there the picture goes without.
    WorldView* v = WorldView::current();
    if (v && !canvas.software()) {
        Rect2 d = v->screen_rect();
        double shift = std::max(1.0, std::round(v->scale() * 0.5 * k));
        canvas.push_modulate({1.0, 0.25, 0.25, std::min(1.0, 0.10 * k)});
        canvas.draw_target(&v->world_target(), {d.x + shift, d.y, d.w, d.h});
        canvas.pop_modulate();
        canvas.push_modulate({0.25, 0.4, 1.0, std::min(1.0, 0.08 * k)});
        canvas.draw_target(&v->world_target(), {d.x - shift, d.y, d.w, d.h});
        canvas.pop_modulate();
    }

    // Scanlines and the darkened border.
    canvas.draw_texture(_screen(ow, oh), {0, 0});

    // A soft bright band rolling slowly down the screen.
    canvas.fill_rect({0, std::floor(by), full.w, std::ceil(band_h)}, {1, 1, 1, band_alpha});

    // Noise, jumping to a new place each frame.
    if (const Texture* n = _noise(speck)) {
        uint64_t h = hash_int(static_cast<int64_t>(_frame));
        int ox = static_cast<int>(h % NOISE_W), oy = static_cast<int>((h >> 8) % NOISE_H);
        for (int y = -oy * speck; y < oh; y += n->height())
            for (int x = -ox * speck; x < ow; x += n->width()) canvas.draw_texture(n, {double(x), double(y)});
    }
    canvas.set_transform(saved);
}
