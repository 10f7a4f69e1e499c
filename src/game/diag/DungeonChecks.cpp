// Smoke checks of the dungeon in the running game: every theme builds a playable level, the key
// carrier drops the key, the key opens the door to the camp, a snapshot rebuilds the level and
// death leads to the death screen.
#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/diag/Stage.hpp"
#include "engine/app/WorldView.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/ExitDoor.hpp"
#include "game/actors/Pickup.hpp"
#include "game/actors/Player.hpp"
#include "game/core/Fx.hpp"
#include "game/data/Themes.hpp"
#include "game/game/Dungeon.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/main/Main.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/ui/Screen.hpp"

namespace {
// Gives an empty string when no screen is up, so callers can compare without a null test.
std::string screen_id(Main& m) { return m.screen() ? m.screen()->screen_id() : ""; }

// A new run whose dungeon n wears the theme.
Dungeon* start(App& app, const std::string& theme, int n, uint32_t seed) {
    // The order matters: new_hero sets up the run, its seed and dungeon numbers are then replaced,
    // and start_dungeon builds from the replaced values. The result can be null, so callers test
    // it.
    Main& m = *Main::current();
    m.new_hero("Teste", "knight");
    GameState& g = Services::get()->game();
    g.run_seed = Themes::run_seed_for(n, theme, g.run_seed);
    g.dungeon = n;
    g.dungeon_seed = seed;
    m.start_dungeon();
    Diagnostics::run_frames(app, 2);
    return m.dungeon();
}

// The first carrier found, or null when there is none.
Enemy* key_carrier(Dungeon& d) {
    for (Enemy* e : d.enemies)
        if (e->carries_key) return e;
    return nullptr;
}

Pickup* find_key(Dungeon& d) {
    for (Pickup* p : d.pickups())
        if (p->kind == Pickup::Kind::KEY) return p;
    return nullptr;
}
}

SMOKE_CHECK("dungeon.every_theme_builds_with_door_key_carrier_and_hero") {
    for (const std::string& theme : Themes::ORDER) {
        // This theme is tried as dungeon 11, the others as the first.
        int n = theme == "castelo" ? 11 : 1;
        Dungeon* d = start(app, theme, n, 4321);
        // The comma sets why and then makes the result false; the other early returns here work
        // the same way.
        if (!d || d->theme_id != theme) return why = theme + ": the dungeon did not wear its theme", false;
        if (!d->door) return why = theme + ": no door", false;
        int keys = 0;
        // Each carrier adds 1. Both none and several are failures, as exactly one monster may hold
        // the key.
        for (Enemy* e : d->enemies) keys += e->carries_key;
        if (keys != 1) return why = theme + ": " + std::to_string(keys) + " key carriers", false;
        if (!d->player) return why = theme + ": no hero", false;
        Vec2 p = d->player->position, s = d->level()->spawn_point();
        // A little slack, because the hero has already lived through two frames since it was set
        // on its spawn point.
        if (std::abs(p.x - s.x) > 2 || std::abs(p.y - s.y) > 3) return why = theme + ": the hero is not at P", false;
        WorldView* v = WorldView::current();
        if (v && v->followed() != d->player) return why = theme + ": the camera does not follow the hero", false;
    }
    return true;
}

SMOKE_CHECK("dungeon.key_carrier_drops_the_key_and_the_door_leads_to_the_camp") {
    Main& m = *Main::current();
    Dungeon* d = start(app, "floresta", 1, 555);
    if (!d) return why = "no dungeon", false;
    Enemy* k = key_carrier(*d);
    if (!k) return why = "no key carrier", false;
    // Damage far above the monster's hp, so that one hit is enough to kill it.
    k->take_hit(100000, 1, 0, "", false);
    Diagnostics::run_frames(app, 3);
    Pickup* key = find_key(*d);
    if (!key) return why = "the key carrier dropped no key", false;
    // The hero walks up to the key.
    for (int i = 0; i < 60 && !Services::get()->game().has_key; ++i) {
        // Looked up anew on every pass, because the pickup may be gone once it is taken. The hero
        // is set 7 px above the key's position, and the loop ends as soon as the game reports the
        // key.
        if (Pickup* kp = find_key(*d)) d->player->place(kp->position + Vec2(0, -7));
        Diagnostics::run_frames(app, 1);
    }
    if (!Services::get()->game().has_key) return why = "touching the key did not give it", false;
    d->player->place(d->door->position + Vec2(0, -7));
    Diagnostics::run_frames(app, 3);
    if (!d->door->prompt_shown()) return why = "the door shows no prompt to the hero with the key", false;
    tap(app, "move_up", 1);
    if (screen_id(m) != "confirm_exit") return why = "pressing up at the door did not ask to leave", false;
    tap(app, "ui_accept", 1);
    // Leaving takes time, so the camp gets 50 frames to replace the dungeon. From here on d is
    // stale and the level is read from Main again.
    Diagnostics::run_frames(app, 50);
    if (!m.dungeon() || !m.dungeon()->camp) return why = "the door did not lead to the camp", false;
    Dungeon* camp = m.dungeon();
    if (!camp->merchant || !camp->door || camp->door->needs_key) return why = "the camp lacks its merchant or free door", false;
    return true;
}

SMOKE_CHECK("dungeon.snapshot_rebuilds_the_same_monsters_with_their_hp") {
    Main& m = *Main::current();
    Dungeon* d = start(app, "cripta", 2, 888);
    if (!d || d->enemies.size() < 2) return why = "too few monsters to compare", false;
    // One wound makes this monster's hp differ from a fresh one's, so a rebuild that merely
    // spawned new monsters at full hp would be noticed.
    d->enemies.front()->take_hit(1, 1, 0, "", false);
    Diagnostics::run_frames(app, 5);
    std::map<int, int> before;
    // Keyed by marker, since the rebuilt monsters are new objects and their pointers cannot be
    // compared.
    for (Enemy* e : d->enemies) before[e->marker_index] = e->hp;
    // Written to text and parsed back, so the rebuild gets only what survives as JSON.
    Json snap = JsonFile::parse(d->snapshot().dump());
    m.start_dungeon(snap);
    Diagnostics::run_frames(app, 2);
    std::map<int, int> after;
    for (Enemy* e : m.dungeon()->enemies) after[e->marker_index] = e->hp;
    if (after != before) return why = "the rebuilt level has other monsters or hp", false;
    return true;
}

SMOKE_CHECK("dungeon.death_leads_to_the_death_screen") {
    Main& m = *Main::current();
    Dungeon* d = start(app, "floresta", 1, 99);
    if (!d || !d->player) return why = "no hero", false;
    // Clears any protection the new hero still has, which could otherwise swallow the blow.
    d->player->invuln_timer = 0;
    d->player->hurt(100000, d->player->position.x + 10, "Esqueleto chefe");
    // With frames of 1/60 s this is 0.5 s after the blow, and the 60 frames below bring it to 1.5
    // s, so the two looks fall on either side of the 1.2 s delay.
    Diagnostics::run_frames(app, 30);
    if (screen_id(m) == "death") return why = "the death screen came before the 1.2 s delay", false;
    Diagnostics::run_frames(app, 60);
    if (screen_id(m) != "death") return why = "no death screen after the hero died", false;
    return true;
}

SMOKE_CHECK("dungeon.level_banner_lies_wholly_inside_the_view") {
    Main& m = *Main::current();
    m.new_hero("Teste", "knight");
    // Both ways of starting a level are tried, as each may show its own banner.
    for (bool waves : {true, false}) {
        m.start_dungeon(Json::object(), false, waves);
        Diagnostics::run_frames(app, 1);
        Dungeon* d = m.dungeon();
        WorldView* view = WorldView::current();
        if (!d || !view) return why = "no level or view", false;
        // The banner is found among the level's children as a text effect whose words equal
        // d->banner(); if several match, the last one is used.
        const Fx* banner = nullptr;
        for (const auto& c : d->children())
            if (const auto* fx = dynamic_cast<const Fx*>(c.get()); fx && fx->kind == Fx::Kind::TEXT && fx->text == d->banner())
                banner = fx;
        if (!banner) return why = "no banner \"" + d->banner() + "\"", false;
        Rect2 seen = view->camera().view_rect();
        // The position is taken as the middle of the text, so a banner 120 wide at x 200 reaches
        // from 140 to 260.
        double half = Fx::text_width(banner->text) / 2;
        if (banner->position.x - half < seen.x || banner->position.x + half > seen.x + seen.w)
            return why = "\"" + banner->text + "\" reaches out of the view", false;
    }
    return true;
}
