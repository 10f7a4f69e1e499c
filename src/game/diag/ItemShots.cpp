// Screenshot scenes for reviewing the item pictures: every picture of the item set and every
// staff picture on one sheet at play size under its file's name, the same at twice the size
// with the first item that shows each, and a sheet of the painted icons that stand in for a
// missing picture, for every slot and kind.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Textures.hpp"
#include "game/core/AiArt.hpp"
#include "game/core/ItemIcon.hpp"
#include "game/data/ItemDB.hpp"
#include "game/data/Loc.hpp"

namespace {

struct Cell {
    const Texture* texture = nullptr;
    std::string title;  // the picture's number or the map's name
    std::string name;   // what it shows
};

constexpr double PICTURE_W = 40, PICTURE_H = 30;  // twelve by nine fill the canvas
const Color WELL(0.2, 0.14, 0.27), WELL_ALT(0.23, 0.16, 0.31);

// One made item of every kind, tier and rarity, in the order of the tables.
std::vector<Item> every_item() {
    std::vector<Item> items;
    Rng rng(1);
    for (const ItemDB::WeaponRow& w : ItemDB::WEAPONS)
        for (int t = 1; t <= 4; ++t)
            for (int r = 0; r <= 4; ++r) items.push_back(ItemDB::make_weapon(w.type, t, r, rng));
    for (const std::string& slot : ItemDB::ARMOR_SLOTS)
        for (int t = 1; t <= 4; ++t)
            for (int r = 0; r <= 4; ++r) items.push_back(ItemDB::make_armor(slot, t, r, "knight", rng));
    for (const ItemDB::PotionRow& p : ItemDB::POTIONS) items.push_back(ItemDB::make_potion(p.kind));
    return items;
}

// The name without its element, which the picture does not show.
std::string plain_name(const Item& item) {
    Loc::ItemNameParts p = Loc::split_item_name(item.name);
    return p.base + p.plus;
}

std::vector<Cell> picture_cells() {
    std::vector<Cell> cells;
    std::vector<int> seen;
    for (const Item& item : every_item()) {
        int n = ItemIcon::pack_number(item);
        if (n <= 0 || std::find(seen.begin(), seen.end(), n) != seen.end()) continue;
        seen.push_back(n);
        cells.push_back({ItemIcon::pack_texture(n), std::to_string(n), plain_name(item)});
    }
    for (int t = 1; t <= 4; ++t) {
        char name[32];
        std::snprintf(name, sizeof name, ItemIcon::AI_STAFF, t);
        cells.push_back({AiArt::tex(name), "staff_t" + std::to_string(t), ItemDB::weapon_row("staff")->names[t - 1]});
    }
    return cells;
}

class Sheet : public Node {
public:
    Sheet(std::vector<Cell> cells, int cols, Vec2 cell, double zoom)
        : Node("item_sheet"), _cells(std::move(cells)), _cols(cols), _cell(cell), _zoom(zoom) {}
    void draw(Canvas& c) override {
        for (size_t i = 0; i < _cells.size(); ++i) {
            Vec2 at = origin(i);
            c.fill_rect({at.x, at.y, _cell.x - 1, _cell.y - 1}, (i / _cols + i % _cols) % 2 ? WELL : WELL_ALT);
            double side = ItemIcon::SIZE * _zoom;
            Vec2 pic(at.x + (_cell.x - side) * 0.5, at.y + 2);
            if (_cells[i].texture) {
                DrawOptions o;
                o.scale = {_zoom, _zoom};
                c.draw_texture(_cells[i].texture, pic, o);
            } else {
                c.fill_rect({pic.x, pic.y, side, side}, Color(1, 0, 1));  // a picture that is not there
            }
        }
    }
    Vec2 origin(size_t i) const {
        return {static_cast<double>(i % _cols) * _cell.x, static_cast<double>(i / _cols) * _cell.y};
    }

private:
    std::vector<Cell> _cells;
    size_t _cols;
    Vec2 _cell;
    double _zoom;
};

// Titles and names under the pictures, on the interface layer so the text stays sharp.
class Captions : public Node {
public:
    Captions(std::vector<Cell> cells, const Sheet* sheet, Vec2 cell, double picture, bool names)
        : Node("item_captions"), _cells(std::move(cells)), _sheet(sheet), _cell(cell), _picture(picture), _names(names) {
        canvas_layer = 10;
    }
    void draw(Canvas& c) override {
        TextStyle title;
        title.size = 5;
        title.outline = 1;
        title.color = Color(1, 0.88, 0.55);
        title.align = TextAlign::CENTER;
        TextStyle name = title;
        name.size = 4;
        name.color = Color(0.85, 0.82, 0.9);
        for (size_t i = 0; i < _cells.size(); ++i) {
            Vec2 at = _sheet->origin(i);
            double cx = at.x + _cell.x * 0.5, y = at.y + 2 + _picture;
            c.draw_text({cx, y + 5}, _cells[i].title, title);
            if (_names) c.draw_text({cx, y + 10}, _cells[i].name, name);
        }
    }

private:
    std::vector<Cell> _cells;
    const Sheet* _sheet;
    Vec2 _cell;
    double _picture;
    bool _names;
};

void clear_scene(App& app) {
    for (auto& child : app.tree().root()->children())
        if (child->name() == "item_shot") child->queue_free();
    app.tree().flush_deferred();
}

Node* new_scene(App& app) {
    WorldView* view = WorldView::install(app);
    clear_scene(app);
    Node* h = app.tree().root()->add_child(std::make_unique<Node>("item_shot"));
    view->set_clear_color(Color(0.09, 0.07, 0.12));
    view->follow(nullptr);
    Camera2D& cam = view->camera();
    cam.zoom = 1.0;
    cam.set_limits(0, 0, WorldView::WIDTH, WorldView::HEIGHT);
    cam.target = {WorldView::WIDTH * 0.5, WorldView::HEIGHT * 0.5};
    cam.snap_now();
    return h;
}

void show(App& app, std::vector<Cell> cells, int cols, Vec2 cell, double zoom, bool names = true) {
    Node* h = new_scene(app);
    Sheet* sheet = h->make_child<Sheet>(cells, cols, cell, zoom);
    h->make_child<Captions>(std::move(cells), sheet, cell, ItemIcon::SIZE * zoom, names);
    Diagnostics::run_frames(app, 2);
}

// Painted icons of every map: each kind through its tiers, rarities and a few elements.
std::vector<Cell> fallback_cells() {
    struct Variant {
        int tier, rarity;
        const char* element;
        const char* label;
    };
    const Variant variants[] = {
        {1, 0, "", "t1 comum"}, {2, 1, "", "t2 incomum"}, {3, 2, "fire", "t3 fogo"},
        {4, 3, "ice", "t4 gelo"}, {4, 4, "vampiric", "t4 vamp."},
    };
    std::vector<Cell> cells;
    for (const auto& [id, rows] : ItemIcon::ART) {
        for (const Variant& v : variants) {
            Item item;
            item.tier = v.tier;
            item.rarity = v.rarity;
            item.element = v.element;
            if (id.rfind("potion", 0) == 0) {
                item = ItemDB::make_potion(id == "potion_big" ? (v.rarity % 2 ? "heal_full" : "heal_big")
                                                              : (v.rarity % 2 ? "stamina" : "heal"));
            } else if (id.rfind("head", 0) == 0 || id.rfind("body", 0) == 0 || id.rfind("feet", 0) == 0) {
                item.slot = id.substr(0, 4);
                item.tier = id.back() - '0';
                item.element = "";
            } else {
                item.slot = "weapon";
                item.weapon_type = id;
            }
            Image img = ItemIcon::painted(item);
            const Texture* t = Textures::from_image("item_shot:" + id + "|" + v.label, img);
            std::string label = item.is_potion() ? item.name.substr(0, 12) : v.label;
            if (!item.is_potion() && item.slot != "weapon") label = "t" + std::to_string(item.tier) + " r" + std::to_string(item.rarity);
            cells.push_back({t, id, label});
        }
    }
    return cells;
}

}  // namespace

SHOT_SCENE("items_pictures") { show(app, picture_cells(), 12, {PICTURE_W, PICTURE_H}, 1.0, false); }

SHOT_SCENE("items_pictures_zoomed") {
    std::vector<Cell> cells = picture_cells();
    // Half of the set per picture, at twice the size.
    long half = static_cast<long>(cells.size() + 1) / 2;
    show(app, std::vector<Cell>(cells.begin(), cells.begin() + half), 9, {53, 45}, 2.0);
    Diagnostics::save_shot(app, "items_pictures_zoomed_1");
    show(app, std::vector<Cell>(cells.begin() + half, cells.end()), 9, {53, 45}, 2.0);
}

SHOT_SCENE("items_fallback") { show(app, fallback_cells(), 15, {32, 45}, 2.0); }
