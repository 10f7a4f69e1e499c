/*
 * Turns a level's text into collision bodies and into a picture cut into squares. build() parses
 * the text once and the rest reads _layout, so it has to run first. process() and draw() both turn
 * missing squares into textures, sharing _chunks and _chunks_left, and draw() shows the ones in
 * view. Tiles are painted through a TileSink, so the same code fills an image or draws on the
 * canvas. Liquids stay out of the squares and are painted over them, moved by _clock.
 */
#include "game/levels/AsciiLevel.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Clock.hpp"
#include "engine/gfx/Camera2D.hpp"
#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/physics/Area.hpp"
#include "engine/physics/StaticBody.hpp"
#include "game/art/CanvasTileSink.hpp"
#include "game/art/CaveTiles.hpp"
#include "game/art/HugeCaverns.hpp"
#include "game/art/ImageTileSink.hpp"
#include "game/art/TileForge.hpp"
#include "game/core/AiArt.hpp"
#include "game/core/Glow.hpp"
#include "game/core/Layers.hpp"

namespace {
constexpr double T = AsciiLevel::TILE;
constexpr Color TOXIC{0.4, 0.85, 0.25}, TOXIC_LIGHT{0.75, 1, 0.5};
constexpr Color LAVA{1, 0.45, 0.1}, LAVA_LIGHT{1, 0.85, 0.3};

Rect2 tile_src(int index) { return {index * T, 0, T, T}; }

// Lava lights the air and rock round it: a soft light over every cell of a pool, each
// breathing on its own beat, drawn only where the camera looks.
constexpr double LAVA_LIGHT_RADIUS = 14.0;
void light_lava(Canvas& canvas, const std::vector<Rect2>& pools, Rect2 view, double clock) {
    const double r = LAVA_LIGHT_RADIUS;
    for (const Rect2& pool : pools)
        for (double x = pool.x + T / 2; x < pool.right(); x += T) {
            Vec2 at{x, pool.y};
            if (!Rect2(at.x - r, at.y - r, 2 * r, 2 * r).intersects(view)) continue;
            // Swings between 0.6 and 1.0 of the full light; x shifts the phase from cell to cell.
            double breath = 0.8 + 0.2 * std::sin(clock * 2.3 + x * 0.37);
            Glow::draw(canvas, at, r, Glow::LAVA.with_alpha(Glow::LAVA.a * breath));
        }
}
}

AsciiLevel::AsciiLevel(PhysicsWorld* world) : Node("AsciiLevel"), _world(world) {}

// Defaulted here, not in the header, because the unique_ptr members need the full body, area and
// texture types to delete them.
AsciiLevel::~AsciiLevel() = default;

void AsciiLevel::build() {
    if (_built) return;
    _built = true;
    _layout = LevelLayout::parse(layout);
    // Without a world the layout is still parsed, which is enough to paint the level, but the
    // bodies and areas stay null. _built is already set, so a second call adds none.
    if (!_world) return;
    // The node's place is read once and nothing in this class moves the bodies later, so it has to
    // be set before build().
    Vec2 at = global_position();
    _solid = std::make_unique<StaticBody>(*_world, Layers::SOLID);
    _one_way = std::make_unique<StaticBody>(*_world, Layers::ONE_WAY);
    for (StaticBody* b : {_solid.get(), _one_way.get()}) {
        b->set_mask(0);
        b->set_owner(this);
        b->set_position(at);
    }
    for (const Rect2& r : _layout.solid_rects) _solid->add_rect(r);
    for (const Rect2& r : _layout.one_way_rects) _one_way->add_rect(r, true);
    auto area = [&](uint32_t layer, const std::vector<Rect2>& rects) {
        std::unique_ptr<Area> a;
        if (rects.empty()) return a;
        a = std::make_unique<Area>(*_world, layer, 0u);
        a->set_owner(this);
        a->set_position(at);
        for (const Rect2& r : rects) a->add_rect(r);
        return a;
    };
    _ladder = area(Layers::LADDER, _layout.ladder_rects);
    _hazard = area(Layers::HAZARD, _layout.hazard_rects);
}

bool AsciiLevel::animated() const {
    return !_layout.hazard_rects.empty() && theme_colors.hazard != "spikes";
}

void AsciiLevel::enter_tree() { build(); }

// _chunks_left is 0 before the squares are first planned as well as when all are done; the test on
// _chunks tells the two apart.
void AsciiLevel::process(double dt) {
    if (animated()) _clock += dt;
    // The still picture is composed a square at a time over the first frames, those in view
    // first, so starting a level never holds up a frame.
    if (_picture_ready || (!_chunks.empty() && _chunks_left == 0)) return;
    _plan_chunks();
    int64_t start = ticks_usec();
    // The time is checked after each square, so at least one is made if any is missing, and the
    // last may run past the budget.
    do {
        if (!_compose_next()) break;
    } while (ticks_usec() - start < COMPOSE_BUDGET_US);
}

// The returned reference is to _picture itself, which queue_redraw() empties, as does draw() once
// every square is a texture; a later call then composes it all again. The squares are cleared so
// that they are cut anew from this picture.
const Image& AsciiLevel::picture() {
    if (!_picture_ready) {
        build();
        _picture = Image(static_cast<int>(_layout.size_px.x) + 2 * MARGIN, static_cast<int>(_layout.size_px.y) + 2 * MARGIN);
        ImageTileSink sink(_picture, {double(MARGIN), double(MARGIN)});
        paint(sink, true, false);
        _picture_ready = true;
        _chunks.clear();
        ++_picture_paints;
    }
    return _picture;
}

// Drops the pictures only: the parsed layout and the collision stay as build() made them.
void AsciiLevel::queue_redraw() {
    _picture_ready = false;
    _picture = Image();
    _chunks.clear();
    _chunks_left = 0;
}

void AsciiLevel::_plan_chunks() {
    if (!_chunks.empty()) return;
    build();
    int w = static_cast<int>(_layout.size_px.x) + 2 * MARGIN, h = static_cast<int>(_layout.size_px.y) + 2 * MARGIN;
    // Areas start at -MARGIN, and the last row and column are cut to what is left. A level 500
    // wide gives w = 532 and squares at x = -16, 240 and 496, the last 20 wide and ending at 516.
    for (int y = 0; y < h; y += CHUNK)
        for (int x = 0; x < w; x += CHUNK)
            _chunks.push_back({{double(x - MARGIN), double(y - MARGIN), double(std::min(CHUNK, w - x)), double(std::min(CHUNK, h - y))}, nullptr});
    _chunks_left = static_cast<int>(_chunks.size());
    // Until the first draw says where the camera is, the hero's start is where it will look.
    if (!_has_view) _view = {spawn_point().x - 240, spawn_point().y - 135, 480, 270};
}

void AsciiLevel::_compose(Chunk& c) {
    if (c.texture) return;
    int w = static_cast<int>(c.area.w), h = static_cast<int>(c.area.h);
    Image part(w, h);
    if (_picture_ready) {
        // A picture composed whole already (tools, tests): the square is cut from it.
        int x0 = static_cast<int>(c.area.x) + MARGIN, y0 = static_cast<int>(c.area.y) + MARGIN;
        for (int row = 0; row < h; ++row)
            std::memcpy(part.data() + static_cast<size_t>(row) * w * 4,
                        _picture.data() + (static_cast<size_t>(y0 + row) * _picture.width() + x0) * 4, static_cast<size_t>(w) * 4);
    } else {
        // The offset puts the square's corner at 0, 0 of its image. paint() still goes over the
        // whole level, so each square costs a full pass.
        ImageTileSink sink(part, {-c.area.x, -c.area.y});
        paint(sink, true, false);
    }
    c.texture = std::make_unique<Texture>(std::move(part), "level");
    c.texture->set_disposable(true);  // nobody reads the level's picture back
    // The last square completes one composing of the picture, unless it was cut from one that
    // picture() already counted.
    if (--_chunks_left == 0 && !_picture_ready) ++_picture_paints;
}

// Takes the first missing square in view, else the first missing one in plan order; false means
// that none is missing.
bool AsciiLevel::_compose_next() {
    Chunk* next = nullptr;
    for (Chunk& c : _chunks) {
        if (c.texture) continue;
        if (c.area.intersects(_view)) {
            next = &c;
            break;
        }
        if (!next) next = &c;
    }
    if (!next) return false;
    _compose(*next);
    return true;
}

void AsciiLevel::draw(Canvas& canvas) {
    _plan_chunks();
    Rect2 view{-1e9, -1e9, 2e9, 2e9};
    if (const Camera2D* cam = canvas.camera()) {
        view = cam->view_rect();
        // Squares are kept in level pixels, so the camera's view is moved into them. process()
        // uses the stored view to choose what to compose next.
        Vec2 at = global_position();
        view.x -= at.x;
        view.y -= at.y;
        _view = view;
        _has_view = true;
    }
    int64_t start = ticks_usec();
    bool made = false;
    for (Chunk& c : _chunks) {
        if (!c.area.intersects(view)) continue;
        if (!c.texture) {
            // In view before its turn came: made now, as the frame's budget allows.
            if (canvas.camera() && made && ticks_usec() - start >= COMPOSE_BUDGET_US) continue;
            _compose(c);
            made = true;
        }
        canvas.draw_texture(c.texture.get(), {c.area.x, c.area.y});
    }
    // Once every square is a texture the whole picture would only double the memory.
    if (_chunks_left == 0 && _picture_ready) {
        _picture = Image();
        _picture_ready = false;
    }
    if (animated()) {
        CanvasTileSink sink(canvas);
        _paint_hazards(sink);
        if (theme_colors.hazard == "lava") light_lava(canvas, _layout.hazard_rects, view, _clock);
        ++_live_draws;
    }
}

// Ladders go down first, so rock and platforms cover them where they overlap. A theme known to
// HugeCaverns is not offered to CaveTiles. Asking for both parts still paints the hazards once, as
// animated() picks one side.
void AsciiLevel::paint(TileSink& sink, bool still, bool liquids) const {
    if (still) {
        const Texture* forge = TileForge::texture(tile_theme);
        const CellSet& ladders = _layout.ladder_cells;
        for (int y = 0; y < ladders.height(); ++y)
            for (int x = 0; x < ladders.width(); ++x)
                if (ladders.has(x, y)) sink.blit(forge, tile_src(TileForge::LADDER), {x * T, y * T, T, T}, Color::white());
        if (HugeCaverns::has(tile_theme)) {
            HugeCaverns::draw_solid(sink, tile_theme, _layout.solid_cells, _layout.width, _layout.height,
                                    _layout.blocked_cells);
            for (const Rect2& r : _layout.one_way_rects) HugeCaverns::draw_platform(sink, r, tile_theme);
        } else if (CaveTiles::has(tile_theme)) {
            CaveTiles::draw_solid(sink, tile_theme, _layout.solid_cells);
            for (const Rect2& r : _layout.one_way_rects) CaveTiles::draw_platform(sink, r, tile_theme);
        } else {
            _paint_fallback_rock(sink);
        }
    }
    // Spikes belong to the still picture; liquids are drawn by whoever asks for them.
    if ((still && !animated()) || (liquids && animated())) _paint_hazards(sink);
}

void AsciiLevel::_paint_fallback_rock(TileSink& sink) const {
    const Texture* forge = TileForge::texture(tile_theme);
    const CellSet& solid = _layout.solid_cells;
    const Color dark = TileForge::DARK;
    for (int y = 0; y < solid.height(); ++y)
        for (int x = 0; x < solid.width(); ++x) {
            if (!solid.has(x, y)) continue;
            // Depends only on the cell's place, so a cell split between two squares looks the same
            // in both. Cell 2, 2 gives 146 + 74 = 220 and variant 1.
            int v = static_cast<int>((73LL * x + 37LL * y) % 3);
            Rect2 cell{x * T, y * T, T, T};
            sink.blit(forge, tile_src(solid.has(x, y - 1) ? 3 + v : v), cell, Color::white());
            if (!solid.has(x - 1, y)) sink.fill({cell.x, cell.y, 1, T}, dark);
            if (!solid.has(x + 1, y)) sink.fill({cell.right() - 1, cell.y, 1, T}, dark);
            if (!solid.has(x, y + 1)) sink.fill({cell.x, cell.bottom() - 1, T, 1}, dark);
        }
    for (const Rect2& r : _layout.one_way_rects)
        for (double x = r.x; x < r.right(); x += T) sink.blit(forge, {6 * T, 0, T, 9}, {x, r.y - 1, T, 9}, Color::white());
}

void AsciiLevel::_paint_hazards(TileSink& sink) const {
    const std::string& kind = theme_colors.hazard;
    if (kind != "toxic" && kind != "lava") {
        const Texture* forge = TileForge::texture(tile_theme);
        for (const Rect2& r : _layout.hazard_rects)
            for (double x = r.x - 1; x < r.right(); x += T)
                sink.blit(forge, tile_src(TileForge::SPIKES), {x, r.bottom() - T, T, T}, Color::white());
        return;
    }
    const Texture* strip = AiArt::tex("liquids/liquid_" + kind);
    int step = static_cast<int>(std::floor(_clock * LIQUID_FPS));
    for (const Rect2& r : _layout.hazard_rects) {
        if (strip) {
            double left = r.x - 1, right = r.right() + 1, top = r.y - 1, h = r.bottom() - top;
            int k = 0;
            for (double x = left; x < right; x += T, ++k) {
                // The last slice is narrowed in source and target alike, so it is cut off rather
                // than squeezed.
                double w = std::min(T, right - x);
                // At 6 frames a second a clock of 0.5 gives step 3: the first cell shows frame 3
                // and the next, one ahead, wraps to frame 0.
                int frame = ((step + k) % 4 + 4) % 4;
                sink.blit(strip, {frame * T, 0, w, double(strip->height())}, {x, top, w, h}, Color::white());
            }
            continue;
        }
        bool toxic = kind == "toxic";
        sink.fill({r.x - 1, r.y + 2, r.w + 2, r.h - 2}, toxic ? TOXIC : LAVA);
        for (double x = r.x; x < r.right(); x += 5) {
            // The dashes swing at most one pixel either way round r.y + 2 before rounding, which
            // keeps them on whole pixels.
            double y = std::round(r.y + 2 + std::sin(_clock * 4 + x * 0.4));
            sink.fill({x, y, 3, 1}, toxic ? TOXIC_LIGHT : LAVA_LIGHT);
        }
    }
}
