// Screenshot scenes for reviewing the character art: a contact sheet per sprite set (one row
// per animation, every frame cropped around the feet, the feet point in red on the ground
// line) and a line-up of every set at play size, each standing facing right and left on the
// same spot, with the feet point marked.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/gfx/Canvas.hpp"
#include "game/core/SpriteSets.hpp"

namespace {

constexpr double CELL_W = 34, CELL_H = 32;
constexpr double FEET_IN_CELL_X = 17, FEET_IN_CELL_Y = 27;
const Color RED(1.0, 0.15, 0.15);

// The set ids in the order of the description file as the painter wrote it.
std::vector<std::string> set_ids() {
    std::vector<std::string> ids;
    for (const char* id : {"knight", "knight_templar", "swordsman", "black_knight_b", "wizard"}) ids.push_back(id);
    for (const char* id :
         {"snail", "boar", "bee", "slime", "orc", "archer", "werewolf", "bat", "werebear", "armored_orc", "elite_orc",
          "orc_rider", "rat", "spider", "goblin_shaman", "gargoyle", "blood_monster_a", "eyeball_monster",
          "blood_monster_b", "demon_a", "demoness_b", "skeleton", "armored_skeleton", "skeleton_archer", "ghostfire",
          "greatsword_skeleton", "necromancer", "lava_slime", "hellhound", "demon_b", "hellbat", "minotaur",
          "flame_golem", "black_knight_a", "demon_c", "demon_e", "armored_axeman", "black_knight_c", "goblin_totem",
          "priest"})
        ids.push_back(id);
    return ids;
}

class ContactSheet : public Node {
public:
    explicit ContactSheet(std::string id) : Node("contact_sheet"), _id(std::move(id)) {}
    void draw(Canvas& c) override {
        const SpriteFrames* lib = SpriteSets::frames(_id);
        if (!lib) return;
        Vec2 feet = SpriteSets::feet(_id);
        double row_y = 6;
        for (const std::string& name : lib->names()) {
            if (name == "jump" || name == "fall") continue;
            const SpriteFrames::Animation* a = lib->get(name);
            for (size_t i = 0; i < a->frames.size() && i < 14; ++i) {
                Rect2 cell(i * CELL_W, row_y, CELL_W, CELL_H);
                c.fill_rect(cell, (i % 2) ? Color(0.24, 0.25, 0.3) : Color(0.28, 0.29, 0.35));
                c.fill_rect({cell.x, cell.y + FEET_IN_CELL_Y, CELL_W, 1}, Color(0.36, 0.38, 0.45));
                c.push_clip(cell);
                const SpriteFrame& f = a->frames[i];
                if (f.texture) c.draw_texture_region(f.texture, f.region, {cell.x + FEET_IN_CELL_X - feet.x, cell.y + FEET_IN_CELL_Y - feet.y});
                c.pop_clip();
                c.fill_rect({cell.x + FEET_IN_CELL_X, cell.y + FEET_IN_CELL_Y, 1, 1}, RED);
            }
            row_y += CELL_H + 1;
        }
    }

private:
    std::string _id;
};

// Names over the sheet, drawn on the interface layer so the text stays sharp.
class Labels : public Node {
public:
    Labels(std::vector<std::pair<Vec2, std::string>> items) : Node("labels"), _items(std::move(items)) { canvas_layer = 10; }
    void draw(Canvas& c) override {
        TextStyle st;
        st.size = 5;
        st.outline = 1;
        st.color = Color(1, 0.95, 0.7);
        for (const auto& [pos, text] : _items) c.draw_text(pos, text, st);
    }

private:
    std::vector<std::pair<Vec2, std::string>> _items;
};

void clear_scene(App& app) {
    Node* root = app.tree().root();
    for (auto& child : root->children())
        if (child->name() == "sprite_shot") child->queue_free();
    app.tree().flush_deferred();
}

Node* new_scene(App& app, Color sky) {
    WorldView* view = WorldView::install(app);
    clear_scene(app);
    auto holder = std::make_unique<Node>("sprite_shot");
    Node* h = app.tree().root()->add_child(std::move(holder));
    view->set_clear_color(sky);
    view->follow(nullptr);
    Camera2D& cam = view->camera();
    cam.zoom = 1.0;
    cam.set_limits(0, 0, WorldView::WIDTH, WorldView::HEIGHT);
    cam.target = {WorldView::WIDTH * 0.5, WorldView::HEIGHT * 0.5};
    cam.snap_now();
    return h;
}

void contact(App& app, const std::string& id) {
    Node* h = new_scene(app, Color(0.1, 0.1, 0.13));
    h->make_child<ContactSheet>(id);
    std::vector<std::pair<Vec2, std::string>> labels;
    labels.push_back({{2, 5}, id});
    if (const SpriteFrames* lib = SpriteSets::frames(id)) {
        double y = 6;
        for (const std::string& name : lib->names()) {
            if (name == "jump" || name == "fall") continue;
            labels.push_back({{2, y + 6}, name});
            y += CELL_H + 1;
        }
    }
    h->make_child<Labels>(labels);
    Diagnostics::run_frames(app, 2);
}

// Every set at play size: the same sprite facing right and facing left at one spot each,
// so their feet meet on the red point.
class FeetMark : public Node {
public:
    FeetMark() : Node("feet") { z_index = 5; }
    void draw(Canvas& c) override { c.fill_rect({0, 0, 1, 1}, RED); }
};

void lineup(App& app) {
    Node* h = new_scene(app, Color(0.32, 0.42, 0.5));
    std::vector<std::string> ids = set_ids();
    const int cols = 9;
    const double cw = WorldView::WIDTH / double(cols), ch = 52;
    std::vector<std::pair<Vec2, std::string>> labels;
    for (size_t i = 0; i < ids.size(); ++i) {
        double x = (i % cols) * cw, y = (i / cols) * ch;
        auto ground = std::make_unique<Node>("ground");
        ground->position = {x, y + 40};
        Node* g = h->add_child(std::move(ground));
        for (int facing : {1, -1}) {
            auto s = SpriteSets::make_sprite(ids[i]);
            if (!s) continue;
            s->position = {cw * (facing > 0 ? 0.3 : 0.7), 0};
            SpriteSets::face(*s, facing);
            SpriteSets::play(*s, facing > 0 ? "idle" : "walk");
            g->add_child(std::move(s));
            auto mark = std::make_unique<FeetMark>();
            mark->position = {cw * (facing > 0 ? 0.3 : 0.7), 0};
            g->add_child(std::move(mark));
        }
        labels.push_back({{x + 1, y + 48}, ids[i]});
    }
    h->make_child<Labels>(labels);
    Diagnostics::run_frames(app, 3);
}

}  // namespace

SHOT_SCENE("sprites_lineup") { lineup(app); }

// One sheet per set; the names are fixed so the shots folder stays the same from run to run.
// Each set's sheet is saved as sprites_<id>; the scene's own picture is the last sheet again.
SHOT_SCENE("sprites_sheets") {
    for (const std::string& id : set_ids()) {
        contact(app, id);
        Diagnostics::save_shot(app, "sprites_" + id);
    }
}
