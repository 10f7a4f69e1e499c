// Screenshot scenes of the level builder: one small hand-made level with rock, platforms,
// spikes or liquid and a ladder, in every tile theme and in one no painter knows.
#include <string>

#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/diag/Stage.hpp"
#include "engine/app/WorldView.hpp"
#include "game/levels/AsciiLevel.hpp"

namespace {
// Seventeen rows of thirty characters. The literals join into one string, so each row needs its
// own line break and the same length. The x cells take the hazard passed to show, which lets one
// map serve spikes and liquids.
const char* SHOT_LEVEL =
    "##############################\n"
    "#............................#\n"
    "#...#######..........####....#\n"
    "#....####.............##.....#\n"
    "#.....##.....................#\n"
    "#.......................=====#\n"
    "#...H.........###............#\n"
    "#...H........#####...........#\n"
    "####H==......#####.....#.....#\n"
    "#...H..................#.....#\n"
    "#...H.............===..#.##..#\n"
    "#P..H......c...........#####.#\n"
    "########xxx####xxxx##.########\n"
    "##############################\n"
    "##############################\n"
    "##############################\n"
    "##############################\n";

// Builds the map in the given theme and frames it whole. The camera follows nobody, gets the
// level's size as its limits and aims at the middle; snap_now comes last, so it jumps to these
// settings instead of easing towards them during the three frames.
void show(App& app, const std::string& theme, const std::string& hazard, Color sky) {
    WorldView* view = WorldView::install(app);
    Stage* s = Stage::open(app, LevelServices{}, "tile_shot");
    AsciiLevel* l = s->build(SHOT_LEVEL, theme, hazard);
    view->set_clear_color(sky);
    view->follow(nullptr);
    Camera2D& cam = view->camera();
    cam.zoom = 1.0;
    cam.set_limits(0, 0, l->size_px().x, l->size_px().y);
    cam.target = l->size_px() * 0.5;
    cam.snap_now();
    Diagnostics::run_frames(app, 3);
}
}

SHOT_SCENE("tiles_floresta") { show(app, "floresta", "spikes", Color(0.42, 0.6, 0.72)); }
SHOT_SCENE("tiles_bueiro") { show(app, "bueiro", "toxic", Color(0.12, 0.16, 0.16)); }
SHOT_SCENE("tiles_caverna") { show(app, "caverna", "lava", Color(0.2, 0.07, 0.06)); }
SHOT_SCENE("tiles_cripta") { show(app, "cripta", "spikes", Color(0.14, 0.13, 0.2)); }
SHOT_SCENE("tiles_castelo") { show(app, "castelo", "spikes", Color(0.2, 0.2, 0.3)); }
SHOT_SCENE("tiles_deserto") { show(app, "deserto", "spikes", Color(0.5, 0.38, 0.3)); }
// No painter knows this theme name, so the picture shows the fallback tiles.
SHOT_SCENE("tiles_fallback") { show(app, "masmorra", "lava", Color(0.16, 0.14, 0.18)); }
