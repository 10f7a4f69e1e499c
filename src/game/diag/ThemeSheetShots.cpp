// Screenshot scenes for judging the monsters where they are met: one sheet per dungeon theme,
// with the theme's backdrop, its rock and platforms, its liquid or spikes, and every monster
// of the theme standing (or flying, or hanging) on it at play size, its set's name under it.
// The sheets are saved as sprites_theme_<theme id>.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/gfx/Canvas.hpp"
#include "game/core/AnimatedSprite.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/data/Themes.hpp"
#include "game/game/DungeonBackdrop.hpp"
#include "game/levels/AsciiLevel.hpp"

namespace {

// 30 x 17 cells, the size of the canvas: a ceiling to hang from, a floor to stand on with a
// pool of the theme's hazard, a platform for the flyer's height.
const char* SHEET_LEVEL =
    "##############################\n"
    "##############################\n"
    "#######.......######.....#####\n"
    "##.............###...........#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#..................====......#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "###################xxx########\n"
    "##############################\n"
    "##############################\n"
    "##############################\n";

constexpr double GROUND_Y = 13 * 16;

class Labels : public Node {
public:
    explicit Labels(std::vector<std::pair<Vec2, std::string>> items) : Node("labels"), _items(std::move(items)) {
        canvas_layer = 10;
    }
    void draw(Canvas& c) override {
        TextStyle st;
        st.size = 5;
        st.outline = 1;
        st.align = TextAlign::CENTER;
        st.color = Color(1, 0.95, 0.7);
        for (const auto& [pos, text] : _items) c.draw_text(pos, text, st);
    }

private:
    std::vector<std::pair<Vec2, std::string>> _items;
};

struct Placed {
    std::string set;
    Vec2 at;
    std::string anim;
};

void theme_sheet(App& app, const std::string& theme_id) {
    const DungeonTheme& theme = Themes::get(theme_id);
    WorldView* view = WorldView::install(app);
    Node* root = app.tree().root();
    for (auto& child : root->children())
        if (child->name() == "theme_sheet") child->queue_free();
    app.tree().flush_deferred();
    Node* holder = root->add_child(std::make_unique<Node>("theme_sheet"));

    auto level = std::make_unique<AsciiLevel>();
    level->layout = SHEET_LEVEL;
    level->tile_theme = theme.tiles;
    level->theme_colors.hazard = theme.hazard;
    AsciiLevel* l = holder->add_child(std::move(level));
    holder->add_child(std::make_unique<DungeonBackdrop>(theme.bg, theme.sky, l->size_px(), 1));

    // The walkers along the floor, the elite and the boss last; the flyer over the platform and
    // the ceiling's monster hanging from the rock above.
    std::vector<Placed> cast;
    double x = 34;
    for (const std::string& id : theme.enemies) {
        cast.push_back({id, {x, GROUND_Y}, "idle"});
        x += 56;
    }
    cast.push_back({theme.elite, {x, GROUND_Y}, "idle"});
    x += 64;
    cast.push_back({theme.boss, {x, GROUND_Y}, "idle"});
    cast.push_back({theme.flyer, {334, 7 * 16 - 4}, "idle"});
    // A hanging monster's frame has its thread up to the top; its feet point sits below the body.
    if (!theme.ceiling.empty()) cast.push_back({theme.ceiling, {440, 3 * 16 + SpriteSets::feet(theme.ceiling).y}, "hang"});

    std::vector<std::pair<Vec2, std::string>> labels;
    labels.push_back({{240, 8}, theme.name + " (" + theme.id + ")"});
    for (const Placed& p : cast) {
        const MonsterDB::Row* row = MonsterDB::find(p.set);
        std::string set = row && !row->sprite.empty() ? row->sprite : p.set;
        auto sprite = SpriteSets::make_sprite(set, row ? row->scale : 1.0);
        if (!sprite) continue;
        sprite->position = p.at;
        SpriteSets::face(*sprite, -1);
        SpriteSets::play(*sprite, p.anim);
        holder->add_child(std::move(sprite));
        double label_y = p.at.y >= GROUND_Y ? GROUND_Y + 10 : p.at.y - 26;
        if (p.anim == "hang") label_y = p.at.y - SpriteSets::feet(set).y + 84;
        labels.push_back({{p.at.x, label_y}, set});
    }
    holder->add_child(std::make_unique<Labels>(labels));

    view->set_clear_color(theme.sky[2]);
    view->follow(nullptr);
    Camera2D& cam = view->camera();
    cam.zoom = 1.0;
    cam.set_limits(0, 0, l->size_px().x, l->size_px().y);
    cam.target = {WorldView::WIDTH * 0.5, WorldView::HEIGHT * 0.5};
    cam.snap_now();
    Diagnostics::run_frames(app, 3);
}

}  // namespace

// One sheet per theme in the themes' order; the scene's own picture is the last sheet again.
SHOT_SCENE("sprites_themes") {
    for (const std::string& id : Themes::ORDER) {
        theme_sheet(app, id);
        Diagnostics::save_shot(app, "sprites_theme_" + id);
    }
}
