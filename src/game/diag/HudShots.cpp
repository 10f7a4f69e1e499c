// Screenshot scenes of the HUD over real levels: a fresh knight in dungeon 1, a seasoned hero
// in the middle of a boss fight with buffs, key, potion, special cooldown and a notice, and the
// same at the largest scale and margin with the backing and the frame counter on.
#include <memory>

#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/EnemyShot.hpp"
#include "game/actors/Player.hpp"
#include "game/data/Item.hpp"
#include "game/game/Dungeon.hpp"
#include "game/main/Main.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/ui/Hud.hpp"

namespace {
// A hero of level 12 in the boss arena of dungeon 5, hurt a moment ago, with the boss hurt too.
void boss_fight(App& app) {
    Main& m = *Main::current();
    m.new_hero("Shot", "knight");
    GameState& g = Services::get()->game();
    g.set_level(12);
    g.xp = g.xp_to_next() / 3;
    g.dungeon = 5;
    g.gold = 37;
    Services::get()->meta().purple = 4;
    Item potion;
    potion.name = "Poção";
    potion.slot = "potion";
    potion.heal = 5;
    g.equipment["potion"] = potion;
    m.start_dungeon();
    Diagnostics::run_frames(app, 30);
    Dungeon* d = m.dungeon();
    if (!d || !d->player) return;
    g.has_key = true;
    g.add_buff("haste");
    g.add_buff("consecration");
    d->player->special_cd_max = 8.0;
    d->player->special_cd = 5.0;
    g.add_gold(120);
    g.notice.emit("Bolsa maior!", "Agora cabem 12 itens na bolsa.");
    d->player->invuln_timer = 0.0;
    d->player->hurt(g.max_hp() / 3, d->player->global_position().x + 10, "Esqueleto");
    if (d->boss) d->boss->hp = d->boss->max_hp * 2 / 3;
    Diagnostics::run_frames(app, 8);
    if (d->boss) d->boss->hp = d->boss->max_hp / 2;
    Diagnostics::run_frames(app, 4);
}
}  // namespace

SHOT_SCENE("hud_play") {
    Main::current()->new_hero("", "knight");
    Diagnostics::run_frames(app, 45);
}

SHOT_SCENE("hud_boss_fight") { boss_fight(app); }

SHOT_SCENE("hud_scaled") {
    Json& s = Services::get()->meta().settings;
    s["hud_scale"] = 1.5;
    s["hud_margin"] = 0.08;
    s["hud_backing"] = true;
    s["show_fps"] = true;
    s["hud_opacity"] = 0.8;
    Services::get()->meta().save();
    boss_fight(app);
}

// A wave arena with the key held: arrows to the monsters and the door off screen, and a bolt
// coming at the hero from beyond the left edge.
SHOT_SCENE("hud_arrows") {
    Main& m = *Main::current();
    m.new_hero("Shot", "wizard");
    Services::get()->game().dungeon = 4;
    // Close in, so the arena's far side is off screen.
    Services::get()->meta().settings["zoom"] = 1.5;
    m.start_dungeon(Json::object(), false, true);
    // The first wave's monsters are out of their portals.
    Diagnostics::run_frames(app, 200);
    Dungeon* d = m.dungeon();
    if (!d || !d->player) return;
    Services::get()->game().has_key = true;
    auto shot = std::make_unique<EnemyShot>();
    shot->position = d->player->global_position() + Vec2{-300, -10};
    shot->velocity = {EnemyShot::SPEED, 0};
    d->add_child(std::move(shot));
    Diagnostics::run_frames(app, 3);
}

SHOT_SCENE("hud_camp") {
    Main& m = *Main::current();
    m.new_hero("Shot", "templar");
    m.start_dungeon(Json::object(), true, false);
    Diagnostics::run_frames(app, 30);
}

// The gamepad hint panel as a pad player sees it, the guard row lit while down is held.
SHOT_SCENE("hud_pad_hints") {
    Main& m = *Main::current();
    m.new_hero("Shot", "swordsman");
    m.hud()->pad_present = []() { return true; };
    Diagnostics::run_frames(app, 30);
    Services::get()->input().press("move_down");
    Diagnostics::run_frames(app, 3);
}
