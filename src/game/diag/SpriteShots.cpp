// Screenshot scenes for reviewing the character art: a contact sheet per sprite set (one row
// per animation, every frame cropped around the feet, the feet point in red on the ground
// line) and a line-up of every set at play size, each standing facing right and left on the
// same spot, with the feet point marked.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/gfx/Canvas.hpp"
#include "game/core/SpriteSets.hpp"

namespace {

const Color RED(1.0, 0.15, 0.15);

// Cells as big as the canvas allows for the set's longest strip and number of strips, so tall
// monsters keep their heads in the frame; the feet point sits near the bottom of its cell.
struct Cells {
    double w = 34, h = 32;
    double feet_x() const { return std::floor(w / 2); }
    double feet_y() const { return h - 5; }
};

Cells cells_for(const SpriteFrames& lib) {
    int rows = 0, cols = 1;
    for (const std::string& name : lib.names()) {
        if (name == "jump" || name == "fall") continue;
        ++rows;
        cols = std::max(cols, static_cast<int>(std::min<size_t>(lib.get(name)->frames.size(), 14)));
    }
    Cells c;
    c.w = std::clamp(std::floor(WorldView::WIDTH / double(cols)), 34.0, 56.0);
    c.h = std::clamp(std::floor((WorldView::HEIGHT - 6) / double(std::max(rows, 1))) - 1, 32.0, 48.0);
    return c;
}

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
        Cells k = cells_for(*lib);
        double row_y = 6;
        for (const std::string& name : lib->names()) {
            if (name == "jump" || name == "fall") continue;
            const SpriteFrames::Animation* a = lib->get(name);
            for (size_t i = 0; i < a->frames.size() && i < 14; ++i) {
                Rect2 cell(i * k.w, row_y, k.w, k.h);
                c.fill_rect(cell, (i % 2) ? Color(0.24, 0.25, 0.3) : Color(0.28, 0.29, 0.35));
                c.fill_rect({cell.x, cell.y + k.feet_y(), k.w, 1}, Color(0.36, 0.38, 0.45));
                c.push_clip(cell);
                const SpriteFrame& f = a->frames[i];
                if (f.texture) c.draw_texture_region(f.texture, f.region, {cell.x + k.feet_x() - feet.x, cell.y + k.feet_y() - feet.y});
                c.pop_clip();
                c.fill_rect({cell.x + k.feet_x(), cell.y + k.feet_y(), 1, 1}, RED);
            }
            row_y += k.h + 1;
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
        Cells k = cells_for(*lib);
        for (const std::string& name : lib->names()) {
            if (name == "jump" || name == "fall") continue;
            labels.push_back({{2, y + 6}, name});
            y += k.h + 1;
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
    const int cols = 8;
    const double cw = WorldView::WIDTH / double(cols), ch = 44;
    std::vector<std::pair<Vec2, std::string>> labels;
    for (size_t i = 0; i < ids.size(); ++i) {
        double x = (i % cols) * cw, y = (i / cols) * ch;
        auto ground = std::make_unique<Node>("ground");
        ground->position = {x, y + 37};
        Node* g = h->add_child(std::move(ground));
        for (int facing : {1, -1}) {
            auto s = SpriteSets::make_sprite(ids[i]);
            if (!s) continue;
            s->position = {cw * (facing > 0 ? 0.27 : 0.73), 0};
            SpriteSets::face(*s, facing);
            SpriteSets::play(*s, facing > 0 ? "idle" : "walk");
            g->add_child(std::move(s));
            auto mark = std::make_unique<FeetMark>();
            mark->position = {cw * (facing > 0 ? 0.27 : 0.73), 0};
            g->add_child(std::move(mark));
        }
        labels.push_back({{x + 1, y + 43}, ids[i]});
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
