#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Image.hpp"
#include "engine/scene/Node.hpp"
#include "game/levels/LevelLayout.hpp"

class Area;
class PhysicsWorld;
class StaticBody;
class Texture;
class TileSink;

// A playable level built from its text: collision in the physics world (rock, one-way
// platforms, ladder and hazard areas), the hero's start, the markers for the dungeon, ceiling
// spots for hanging monsters, and its picture. The caller sets `layout`, `tile_theme` and
// `theme_colors` first and adds the level; it is built when it enters the tree (or by build()).
//
// Rock, platforms, ladders and spikes never change, so they are composed once into one
// picture. Toxic water and lava ripple: those are drawn again every frame over the picture.
class AsciiLevel : public Node {
public:
    static constexpr int TILE = LevelLayout::TILE;
    // The picture reaches this far round the level: surfaces rise above their cells and
    // drips hang below them.
    static constexpr int MARGIN = 16;
    // Liquid strips ripple at this many frames per second.
    static constexpr double LIQUID_FPS = 6.0;
    // The still picture is cut into squares of this size: every graphics card takes them, and
    // only the ones on screen are drawn.
    static constexpr int CHUNK = 256;

    struct ThemeColors {
        std::string hazard = "spikes";  // "spikes", "toxic" or "lava"
    };

    explicit AsciiLevel(PhysicsWorld* world = nullptr);
    ~AsciiLevel() override;

    std::string layout;
    std::string tile_theme = "floresta";
    ThemeColors theme_colors;

    // Reads the text and makes the collision; a second call does nothing.
    void build();
    bool built() const { return _built; }

    Vec2 spawn_point() const { return _layout.spawn_point; }
    Vec2 size_px() const { return _layout.size_px; }
    const std::vector<LevelMarker>& markers() const { return _layout.markers; }
    std::vector<Vec2> ceiling_spots(int drop = LevelLayout::CEILING_DROP) const { return _layout.ceiling_spots(drop); }
    const LevelLayout& data() const { return _layout; }

    // The collision made by build(); areas exist only when the level has ladders or hazards.
    StaticBody* solid_body() const { return _solid.get(); }
    StaticBody* one_way_body() const { return _one_way.get(); }
    Area* ladder_area() const { return _ladder.get(); }
    Area* hazard_area() const { return _hazard.get(); }

    // Whether hazards are liquids that are drawn again every frame.
    bool animated() const;
    double clock() const { return _clock; }
    // How often the still picture was composed, and how often liquids were drawn live.
    int picture_paints() const { return _picture_paints; }
    int live_draws() const { return _live_draws; }

    // Composing the still picture takes at most about this long a frame (at least one square).
    static constexpr int64_t COMPOSE_BUDGET_US = 1000;

    // The whole still picture, composed on first use: the level at MARGIN, MARGIN (tools and
    // tests). The game itself composes it a square at a time over the first frames, those in
    // view first, within COMPOSE_BUDGET_US a frame both before drawing and while drawing (where
    // a square in view that is not ready yet waits for the next frame: a level starts under the
    // covering wipe), so a level starts without holding up a frame; the squares become textures
    // and no whole picture is kept. Drawn without a camera (tools), every square is made at once.
    const Image& picture();
    int chunk_count() const { return static_cast<int>(_chunks.size()); }
    // Square i of the picture (null until composed) and the level pixels it covers.
    const Texture* chunk(int i) const { return _chunks[static_cast<size_t>(i)].texture.get(); }
    Rect2 chunk_area(int i) const { return _chunks[static_cast<size_t>(i)].area; }
    // Forgets the picture (after a change of theme), so the next draw composes it again.
    void queue_redraw();

    // Draws the level through a tile sink: the still part (ladders, rock, platforms and, unless
    // they ripple, hazards), the rippling liquids, or both.
    void paint(TileSink& sink, bool still, bool liquids) const;

    void enter_tree() override;
    void process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    struct Chunk {
        Rect2 area;  // in level pixels
        std::unique_ptr<Texture> texture;  // null until composed
    };
    void _plan_chunks();
    void _compose(Chunk& c);
    bool _compose_next();
    void _paint_fallback_rock(TileSink& sink) const;
    void _paint_hazards(TileSink& sink) const;

    PhysicsWorld* _world = nullptr;
    LevelLayout _layout;
    bool _built = false;
    std::unique_ptr<StaticBody> _solid;
    std::unique_ptr<StaticBody> _one_way;
    std::unique_ptr<Area> _ladder;
    std::unique_ptr<Area> _hazard;
    Image _picture;
    bool _picture_ready = false;
    std::vector<Chunk> _chunks;
    int _chunks_left = 0;
    Rect2 _view;
    bool _has_view = false;
    double _clock = 0.0;
    int _picture_paints = 0;
    int _live_draws = 0;
};
