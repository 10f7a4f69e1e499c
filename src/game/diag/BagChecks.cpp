// Smoke checks of the bag through the running game: a hero picks up coins, a potion and a
// chest's treasure, wears the treasure, leaves for the camp, saves and quits from the pause
// screen, continues from the title and finds everything as it was.
#include "engine/app/App.hpp"
#include "engine/scene/Node.hpp"
#include "game/actors/ExitDoor.hpp"
#include "game/actors/Pickup.hpp"
#include "game/actors/Player.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/diag/Stage.hpp"
#include "game/game/Dungeon.hpp"
#include "game/main/Main.hpp"
#include "game/services/GameState.hpp"
#include "game/services/SaveManager.hpp"
#include "game/services/Services.hpp"
#include "game/ui/Screen.hpp"

namespace {
std::string screen_id(Main& m) { return m.screen() ? m.screen()->screen_id() : ""; }

int count_kind(Dungeon& d, Pickup::Kind kind) {
    int n = 0;
    for (Pickup* p : d.pickups()) n += p->kind == kind;
    return n;
}

// A second dungeon (the first never has a treasure room) that lies with coins, a potion and
// a chest.
Dungeon* dungeon_with_loot(App& app) {
    Main& m = *Main::current();
    GameState& g = Services::get()->game();
    g.dungeon = 2;
    for (uint32_t seed = 1; seed < 200; ++seed) {
        g.dungeon_seed = seed;
        m.start_dungeon();
        Diagnostics::run_frames(app, 1);
        Dungeon* d = m.dungeon();
        if (d && count_kind(*d, Pickup::Kind::COIN) && count_kind(*d, Pickup::Kind::POTION) &&
            count_kind(*d, Pickup::Kind::ITEM))
            return d;
    }
    return nullptr;
}

// The hero walks onto the first pickup of a kind; true once it is gone.
bool take(App& app, Dungeon& d, Pickup::Kind kind) {
    Pickup* first = nullptr;
    for (Pickup* p : d.pickups())
        if (p->kind == kind && p->marker_index >= 0) first = first ? first : p;
    if (!first) return false;
    NodeRef<Pickup> ref(first);
    for (int i = 0; i < 90 && ref; ++i) {
        d.player->place(ref->position + Vec2(0, -7));
        Diagnostics::run_frames(app, 1);
    }
    return !ref;
}
}  // namespace

SMOKE_CHECK("bag.pickups_equip_save_quit_and_continue") {
    Main& m = *Main::current();
    m.new_hero("Teste", "knight");
    GameState& g = Services::get()->game();
    Dungeon* d = dungeon_with_loot(app);
    if (!d || !d->player) return why = "no second dungeon with coins, a potion and a chest", false;
    int gold = g.gold;
    if (!take(app, *d, Pickup::Kind::COIN) || g.gold <= gold) return why = "the coin gave no gold", false;
    if (!take(app, *d, Pickup::Kind::POTION) || !g.equipment["potion"]) return why = "the potion did not fill its slot", false;
    if (!take(app, *d, Pickup::Kind::ITEM)) return why = "the chest's treasure was not taken", false;
    int place = -1;
    for (size_t i = 0; i < g.bag.size() && place < 0; ++i)
        if (g.bag[i] && g.bag[i]->rarity >= 2) place = static_cast<int>(i);
    if (place < 0) return why = "the treasure is not in the bag", false;
    std::string slot = g.bag[static_cast<size_t>(place)]->slot;
    std::string name = g.bag[static_cast<size_t>(place)]->name;
    if (!g.equip_from_bag(place) || !g.equipment[slot] || g.equipment[slot]->name != name)
        return why = "the treasure could not be worn", false;

    // Through the door to the camp, with the key.
    g.has_key = true;
    d->player->place(d->door->position + Vec2(0, -7));
    Diagnostics::run_frames(app, 2);
    tap(app, "move_up", 1);
    if (screen_id(m) != "confirm_exit") return why = "the door did not ask", false;
    tap(app, "ui_accept", 50);
    if (!m.dungeon() || !m.dungeon()->camp) return why = "the door did not lead to the camp", false;

    nlohmann::ordered_json kept = g.to_dict();
    // Save and quit from the pause screen's bottom row: "Salvar e sair", "Opções", "Continuar".
    tap(app, "pause", 1);
    if (screen_id(m) != "pause") return why = "no pause screen in the camp", false;
    tap(app, "ui_left", 1);
    tap(app, "ui_left", 1);
    tap(app, "ui_accept", 3);
    if (screen_id(m) != "title") return why = "saving and quitting did not lead to the title", false;
    if (!Services::get()->save().has_campaign()) return why = "the title has no campaign to continue", false;

    g.new_run("Outro", "wizard");  // nothing of the old run is left in memory
    tap(app, "ui_accept", 3);      // "Continuar: ..." has the focus
    if (!m.dungeon() || !m.dungeon()->camp) return why = "continuing did not lead back to the camp", false;
    nlohmann::ordered_json now = g.to_dict();
    for (const char* key : {"equipment", "bag", "gold", "dungeon", "dungeon_seed", "hero_name"})
        if (now[key] != kept[key]) return why = std::string("continuing changed the ") + key, false;
    return true;
}
