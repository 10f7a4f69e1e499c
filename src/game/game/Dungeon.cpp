/*
 * Builds one level, be it dungeon, boss arena, wave arena or camp, and runs it until the hero
 * leaves or dies. Entering the tree builds it once: the map text becomes an AsciiLevel, whose
 * markers become monsters, pickups, door and merchant. Kills pass through _on_killed() into
 * experience, gold and drops; the door or the hero's death sets _finished and emits cleared or
 * player_died after a delay. Rolls that must repeat are seeded from the dungeon seed, so
 * snapshot() stores marker indices instead of whole objects. Fields such as restore, camp and
 * waves must be set before the node enters the tree.
 */
#include "game/game/Dungeon.hpp"

#include <algorithm>
#include <cmath>

#include "engine/app/WorldView.hpp"
#include "engine/core/Hash.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Rng.hpp"
#include "engine/core/Saturating.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/Boss.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/ExitDoor.hpp"
#include "game/actors/MerchantNpc.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "game/actors/Pickup.hpp"
#include "game/actors/Player.hpp"
#include "game/actors/Spider.hpp"
#include "game/core/AnimFx.hpp"
#include "game/core/Fx.hpp"
#include "game/core/LevelContext.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/ItemDB.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/data/Themes.hpp"
#include "game/game/DungeonBackdrop.hpp"
#include "game/game/WaveRun.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/levels/LevelGenerator.hpp"
#include "game/services/GameState.hpp"
#include "game/data/Loc.hpp"
#include "game/services/MetaProgress.hpp"

namespace {
constexpr Color BANNER_COLOUR{1, 0.9, 0.6};

bool is_shooter(const std::string& id) {
    const MonsterDB::Row* r = MonsterDB::find(id);
    return r && r->type == "shooter";
}
}  // namespace

Dungeon::Dungeon(const LevelServices& services) : Node("dungeon"), _ctx(std::make_unique<LevelContext>(services)) {
    set_context(_ctx.get());
}

Dungeon::~Dungeon() {
    // The monsters and pickups leave the world before it goes.
    while (!children().empty()) remove_child(children().back().get());
}

void Dungeon::enter_tree() {
    // The flag keeps a second entry into the tree from building the level twice.
    if (!_built) _build();
}

GameState* Dungeon::game() const { return &_ctx->game(); }
void Dungeon::_play(const std::string& sound) const { _ctx->play(sound); }
PhysicsWorld* Dungeon::world() const { return &_ctx->world(); }

// ---- rules shared by every level ----

uint64_t Dungeon::seed_for(uint32_t dungeon_seed, uint64_t prime, uint64_t index) {
    // Unsigned arithmetic wraps on overflow, so any seed will do. Each kind of roll passes its own
    // multiplier, which keeps rolls with the same index apart; with a dungeon seed of 0 the
    // multiplier drops out and the index alone counts.
    uint64_t v = static_cast<uint64_t>(dungeon_seed) * prime + index;
    return hash_int(static_cast<int64_t>(v));
}

// One shooter up to dungeon 2 and two up to dungeon 5; then one more for every four dungeons: 3
// from dungeon 6, 4 from 10, and the cap of 5 from 14.
int Dungeon::max_shooters_for(int d) {
    if (d <= 2) return 1;
    if (d <= 5) return 2;
    return std::min(2 + (d - 2) / 4, 5);
}

int Dungeon::max_shooters() const {
    GameState* g = game();
    return max_shooters_for(g ? g->dungeon : 1);
}

// Starts at 0.1 in dungeon 1 and grows by 0.01 for each dungeon: 0.2 in dungeon 11, and 0.3 from
// dungeon 21 on. Numbers below 1 count as 1.
double Dungeon::rare_chance_for(int d) { return std::min(0.1 + 0.01 * (std::max(d, 1) - 1), 0.3); }

double Dungeon::rare_chance() const {
    GameState* g = game();
    return rare_chance_for(g ? g->dungeon : 1);
}

// Rules out an arena before dungeons 1 and 2, before a boss, and when the last arena stood before
// the previous dungeon. Otherwise it rolls on a seed made from the dungeon, so asking again gives
// the same answer.
bool Dungeon::wave_before(int n, uint32_t dungeon_seed, int last_wave) {
    if (n <= 2 || Themes::is_boss_dungeon(n) || last_wave == n - 1) return false;
    Rng rng(seed_for(dungeon_seed, 13, static_cast<uint64_t>(n)));
    return rng.randf() < WAVE_CHANCE;
}

// Splits gold into coins whose values add up to exactly the gold, with the remainder spread over
// the first ones: 10 gold in 4 coins gives 3, 3, 2, 2. With 3 gold and 5 coins allowed it gives
// three coins of 1, so no coin is worth 0.
std::vector<int> Dungeon::coin_split(int gold, int max_coins) {
    std::vector<int> out;
    if (gold <= 0 || max_coins <= 0) return out;
    int coins = std::min(gold, max_coins);
    for (int i = 0; i < coins; ++i) out.push_back(gold / coins + (i < gold % coins ? 1 : 0));
    return out;
}

bool Dungeon::is_boss_level() const {
    GameState* g = game();
    return !camp && !waves && layout_override.empty() && g && Themes::is_boss_dungeon(g->dungeon);
}

// A level without a player counts as having a living hero until _hero_dead is set.
bool Dungeon::hero_alive() const { return !_hero_dead && (!player || !player->dead); }

// Returns a reference, so a missing player needs the member _no_cause to refer to; a temporary
// would not outlive the call.
const std::string& Dungeon::last_hit_by() const { return player ? player->last_hit_by : _no_cause; }

// ---- building ----

std::string Dungeon::_level_text() const {
    // The order decides: a layout override beats the camp, the camp beats the wave arena, and that
    // beats the boss arena. A restored level must get the same text as before, because the saved
    // marker indices count through it.
    if (!layout_override.empty()) return layout_override;
    if (camp) return LevelGenerator::camp();
    GameState* g = game();
    uint32_t seed = g ? g->dungeon_seed : 0;
    if (waves) return LevelGenerator::wave_arena(seed);
    int n = g ? g->dungeon : 1;
    if (Themes::is_boss_dungeon(n)) return LevelGenerator::arena();
    return LevelGenerator::generate(theme_id, seed, n);
}

// The order matters: the theme picks the tiles and monsters, the level gives the markers, and the
// hero and camera need its size and spawn point. The banner comes last, as it needs the hero, the
// boss and the camera.
void Dungeon::_build() {
    _built = true;
    GameState* g = game();
    int n = g ? g->dungeon : 1;
    uint32_t seed = g ? g->dungeon_seed : 0;
    theme_id = Themes::for_dungeon(n, g ? g->run_seed : 0);
    theme = &Themes::get(theme_id);

    // The theme's animations are cut now, so the first sight of a monster does not stall.
    std::vector<std::string> ids(theme->enemies.begin(), theme->enemies.end());
    ids.push_back(theme->flyer);
    ids.push_back(theme->elite);
    if (Themes::is_boss_dungeon(n)) ids.push_back(Boss::art_set(theme->boss));
    for (const std::string& id : ids) {
        const MonsterDB::Row* r = MonsterDB::find(id);
        // A monster with no row or no sprite of its own uses its id as the name of its animation
        // set.
        std::string set = r && !r->sprite.empty() ? r->sprite : id;
        if (SpriteSets::has(set)) SpriteSets::frames(set);
    }

    // The level is built before the backdrop, which needs its size, but is added to the tree after
    // it.
    auto level = std::make_unique<AsciiLevel>(world());
    level->layout = _level_text();
    level->tile_theme = theme->tiles;
    level->theme_colors.hazard = theme->colors_hazard;
    level->build();
    auto bg = std::make_unique<DungeonBackdrop>(theme->bg, theme->sky, level->size_px(),
                                                static_cast<uint64_t>(seed) * 17 + 5);
    _backdrop = add_child(std::move(bg));
    _level = add_child(std::move(level));
    _ctx->level = _level;

    const std::vector<LevelMarker>& markers = _level->markers();
    // The marker's place in this list is its identity: it seeds the rolls for the marker and names
    // it in the save.
    for (size_t i = 0; i < markers.size(); ++i) _spawn_marker(markers[i].character, markers[i].pos, static_cast<int>(i));
    _hang_ceiling_monsters();

    if (waves) {
        // A key held from before must not open the arena's door, so it is taken away at the start.
        if (g) g->has_key = false;
        wave_run = add_child(std::make_unique<WaveRun>(*this, WaveRun::wave_from(restore)));
    }

    // A dropped key has no marker, so the save keeps its position and it is put back here, lying
    // still.
    Vec2 key_pos;
    if (_restored() && restore.contains("key_pos") && point_of(restore["key_pos"], key_pos))
        _add_pickup(Pickup::create(Pickup::Kind::KEY, key_pos, 1, false));

    if (!without_hero) {
        _place_hero();
        _setup_camera();
    }

    // A level restored with a stored hero position shows no banner, since the hero is not arriving
    // for the first time.
    if (player && !(_restored() && restore.contains("player"))) {
        if (camp) _banner = "Acampamento do mercador";
        else if (waves) _banner = "Desafio: ondas de monstros";
        else if (boss) _banner = Loc::monster_name(boss->display_name);
        else _banner = Loc::fill(Loc::tr("Dungeon %d - %s"), {std::to_string(n), Loc::tr(theme->name)});
        if (Fx* banner = Fx::spawn_text(this, player->position + Vec2(0, -26), _banner, BANNER_COLOUR))
            _keep_in_view(*banner);
    }
}

void Dungeon::_keep_in_view(Fx& text) const {
    WorldView* view = WorldView::current();
    if (!view) return;
    // The view the camera settles on at the start, held inside the level.
    Rect2 seen = view->camera().view_rect();
    // Half the text's width plus a margin of 2. For a view from x 100 that is 320 wide and a text
    // 100 wide, half is 52 and the centre may lie between 152 and 368.
    double half = Fx::text_width(text.text) / 2 + 2;
    double left = seen.x + half, right = seen.x + seen.w - half;
    // A text wider than the view makes left larger than right, which std::clamp does not allow, so
    // it is centred instead.
    if (left > right) text.position.x = seen.x + seen.w / 2;
    else text.position.x = std::clamp(text.position.x, left, right);
}

// Looks the index up in the saved map of living monsters. A missing entry, or one that is not a
// whole number above 0, counts as dead, and hp is then left as it was.
bool Dungeon::_restore_has_enemy(int index, int& hp) const {
    if (!restore.contains("enemies") || !restore["enemies"].is_object()) return false;
    const Json& e = restore["enemies"];
    auto it = e.find(std::to_string(index));
    if (it == e.end()) return false;
    int v = 0;
    if (!whole_number(*it, v) || v <= 0) return false;
    hp = v;
    return true;
}

// The save lists the indices of pickups still lying in the level, so one that is not found has
// been taken.
bool Dungeon::_restore_has_pickup(int index) const {
    if (!restore.contains("pickups") || !restore["pickups"].is_array()) return false;
    for (const Json& v : restore["pickups"]) {
        int i = 0;
        if (whole_number(v, i) && i == index) return true;
    }
    return false;
}

void Dungeon::_spawn_marker(char c, Vec2 pos, int index) {
    // Turns one map letter into its object. Letters for monsters and pickups pass the index on; an
    // unknown letter is logged and skipped, so the rest of the level still gets built.
    switch (c) {
        case 'w':
            wave_spawns.push_back(pos);
            return;
        case 'D': {
            auto d = std::make_unique<ExitDoor>();
            d->position = pos;
            d->needs_key = !camp;
            // The door asks first and the level passes the question on. The answer comes back
            // through open_door(), and the door's opened signal then leads to _on_door_opened().
            d->ask.connect(alive_token(), [this]() { exit_requested.emit(); });
            d->opened.connect(alive_token(), [this]() { _on_door_opened(); });
            door = add_child(std::move(d));
            return;
        }
        case 'M': {
            auto m = std::make_unique<MerchantNpc>();
            m->position = pos;
            m->talk.connect(alive_token(), [this]() { shop_requested.emit(); });
            merchant = add_child(std::move(m));
            return;
        }
        case '1': case '2': case '3': case 'b': case 'K': case 'E': case 'B':
            _spawn_monster(c, pos, index);
            return;
        case 'c': case 'h': case 'p': case 'I':
            _spawn_pickup(c, pos, index);
            return;
        default:
            log_warning("Marcador desconhecido no mapa: %s", std::string(1, c).c_str());
            return;
    }
}

void Dungeon::_spawn_monster(char c, Vec2 pos, int index) {
    GameState* g = game();
    uint32_t seed = g ? g->dungeon_seed : 0;
    std::string id;
    std::string tier = "common";
    bool key = false, is_boss = false;
    if (c >= '1' && c <= '3') {
        id = theme->enemies[c - '1'];
        if (is_shooter(id)) {
            // Once the level has its full number of shooters, the theme's first monster that does
            // not shoot takes the place, or a slime if they all shoot.
            if (_shooters >= max_shooters()) {
                id = "slime";
                for (const std::string& e : theme->enemies)
                    if (!is_shooter(e)) {
                        id = e;
                        break;
                    }
            } else {
                ++_shooters;
            }
        }
    } else if (c == 'b') {
        id = theme->flyer;
        pos.y -= 4;
    } else if (c == 'K') {
        id = theme->elite;
        key = true;
    } else if (c == 'E') {
        id = theme->elite;
        tier = "legendary";
    } else {
        id = theme->boss;
        is_boss = true;
    }
    if (c == 'b' || (c >= '1' && c <= '3')) {
        // Flyers and common monsters may turn rare. The roll depends on the seed and the index, so
        // a restored monster gets its old tier without the tier being saved.
        Rng rng(seed_for(seed, 7919, static_cast<uint64_t>(index)));
        if (rng.randf() < rare_chance()) tier = "rare";
    }
    int saved = 0;
    // This test comes after the shooters are counted. A shooter killed before the save still uses
    // up its place, so later markers get the same kind of monster as in the first build.
    if (_restored() && !_restore_has_enemy(index, saved)) return;
    std::unique_ptr<Enemy> e;
    if (is_boss) {
        // The boss carries the key and summons through the level, so its minions pay rewards.
        auto b = std::make_unique<Boss>();
        b->boss_id = id;
        b->theme_enemies.assign(theme->enemies.begin(), theme->enemies.end());
        b->add_minion = [this](std::unique_ptr<Enemy> m, Vec2 at) { return _add_enemy(std::move(m), at); };
        e = std::move(b);
    } else {
        e = MonsterFactory::create(id);
        if (!e) return;
        e->tier = tier;
        e->carries_key = key;
    }
    // Stays 0 in a fresh level; in a restored one it holds the hit points from the save.
    e->saved_hp = saved;
    e->marker_index = index;
    Enemy* placed = _add_enemy(std::move(e), pos);
    if (is_boss) boss = placed;
}

void Dungeon::_spawn_pickup(char c, Vec2 pos, int index) {
    // In a restored level a pickup that is not listed was already taken, so it does not come back.
    if (_restored() && !_restore_has_pickup(index)) return;
    Pickup::Kind kind = c == 'c' ? Pickup::Kind::COIN : c == 'h' ? Pickup::Kind::HEART
                        : c == 'p' ? Pickup::Kind::POTION : Pickup::Kind::ITEM;
    auto p = Pickup::create(kind, pos, 1, false);
    p->marker_index = index;
    if (kind == Pickup::Kind::ITEM) {
        GameState* g = game();
        // The treasure is seeded by its marker, so a restored level offers the same item although
        // the save holds just the index.
        p->item = ItemDB::treasure_fixed(g ? g->class_id : "knight", g ? g->dungeon : 1,
                                         seed_for(g ? g->dungeon_seed : 0, 104729, static_cast<uint64_t>(index)));
    }
    _add_pickup(std::move(p));
}

Pickup* Dungeon::_add_pickup(std::unique_ptr<Pickup> p) { return add_child(std::move(p));
}

// Hangs the theme's ceiling monsters in ordinary dungeons. The spots are shuffled with a seeded
// generator and chosen before the save is consulted, so each one keeps its index whichever
// monsters are already dead.
void Dungeon::_hang_ceiling_monsters() {
    if (theme->ceiling.empty() || camp || waves || is_boss_level() || !layout_override.empty()) return;
    GameState* g = game();
    uint32_t seed = g ? g->dungeon_seed : 0;
    std::vector<Vec2> spots = _level->ceiling_spots(4);
    Rng rng(seed_for(seed, 31, 7));
    // Swaps each place with a random one at or before it, from the end down to 1, which shuffles
    // the whole list.
    for (int i = static_cast<int>(spots.size()) - 1; i >= 1; --i) std::swap(spots[i], spots[rng.range_int(0, i)]);
    // Two monsters, plus one for every six cells of the theme's grid: 3 by 4 cells give 2 + 12 / 6
    // = 4.
    int wanted = 2 + (theme->grid_cols * theme->grid_rows) / 6;
    Vec2 spawn = _level->spawn_point();
    std::vector<Vec2> chosen;
    auto dist = [](Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    for (const Vec2& s : spots) {
        if (static_cast<int>(chosen.size()) >= wanted) break;
        // The hero's starting point gets half as much distance again as the monsters keep between
        // themselves.
        if (dist(s, spawn) < CEILING_GAP * 1.5) continue;
        bool near = false;
        for (const Vec2& c : chosen)
            if (dist(s, c) < CEILING_GAP) near = true;
        if (near) continue;
        chosen.push_back(s);
    }
    for (size_t k = 0; k < chosen.size(); ++k) {
        // The offset sets these indices apart from those of the map markers, as both are keys in
        // the same saved map.
        int index = CEILING_INDEX + static_cast<int>(k);
        int saved = 0;
        if (_restored() && !_restore_has_enemy(index, saved)) continue;
        std::unique_ptr<Enemy> e = MonsterFactory::create(theme->ceiling);
        if (!e) return;
        e->marker_index = index;
        e->saved_hp = saved;
        if (auto* s = dynamic_cast<Spider*>(e.get())) {
            s->hanging = true;
            // The thread is fixed at the ceiling spot, while the monster itself starts 22 pixels
            // below it.
            s->anchor_y = chosen[k].y;
        }
        _add_enemy(std::move(e), chosen[k] + Vec2(0, 22));
    }
}

// Takes ownership of the monster and hands it to the tree; the enemies list holds plain pointers.
// Monsters placed by the map and minions called by the boss both come through here, so their
// deaths reach _on_killed().
Enemy* Dungeon::_add_enemy(std::unique_ptr<Enemy> monster, Vec2 position) {
    monster->position = position;
    Enemy* e = monster.get();
    e->killed.connect(alive_token(), [this](Enemy* who) { _on_killed(who); });
    enemies.push_back(e);
    return add_child(std::move(monster));
}

// Takes a monster out without counting a kill or paying a reward. The list and boss must let go of
// it before it is freed, or they would point at a dead object.
void Dungeon::_remove_enemy(Enemy* monster) {
    if (!monster) return;
    enemies.erase(std::remove(enemies.begin(), enemies.end(), monster), enemies.end());
    if (monster == boss) boss = nullptr;
    monster->queue_free();
}

void Dungeon::_place_hero() {
    auto hero = std::make_unique<Player>();
    if (theme) {
        auto it = Themes::HAZARD_NAMES.find(theme->hazard);
        if (it != Themes::HAZARD_NAMES.end()) hero->hazard_name = it->second;
    }
    player = add_child(std::move(hero));
    _ctx->set_hero(player);
    Vec2 at = _level->spawn_point();
    Vec2 stored;
    if (_restored() && restore.contains("player") && point_of(restore["player"], stored)) {
        // A stored place outside the level would drop the hero into the void: start over.
        Vec2 size = _level->size_px();
        if (stored.x > 0 && stored.y > 0 && stored.x < size.x && stored.y < size.y) at = stored;
    }
    // The hero starts at the spawn point, or at the stored place if that lies strictly inside the
    // level, and cannot be hurt for a moment.
    player->place(at);
    player->invuln_timer = SPAWN_INVULN;
    player->died.connect(alive_token(), [this]() { _on_hero_died(); });
    player->drank.connect(alive_token(), [this]() { counted.emit("pocoes", 1); });
    player->took_hit.connect(alive_token(), [this](int damage) {
        counted.emit("dano_recebido", damage);
        counted.emit("golpes_recebidos", 1);
    });
}

// Gives the hero's camera and the view's camera the same zoom and limits, then lets the view
// follow the hero. Without a view the hero's camera is still set up.
void Dungeon::_setup_camera() {
    double zoom = _ctx->meta() ? _ctx->meta()->camera_zoom() : 1.0;
    Vec2 size = _level->size_px();
    player->camera.zoom = zoom;
    player->camera.set_limits(0, 0, size.x, size.y);
    WorldView* view = WorldView::current();
    if (!view) return;
    Camera2D& cam = view->camera();
    cam.zoom = zoom;
    cam.set_limits(0, 0, size.x, size.y);
    cam.smoothing = true;
    cam.smoothing_speed = CAMERA_SMOOTHING;
    cam.offset = {};
    view->follow(player);
    // The target is set and snapped to at once, so the view does not glide in from elsewhere and
    // the banner is measured against its settled place.
    cam.target = player->global_position();
    cam.snap_now();
}

void Dungeon::process(double) {
    // The hero shakes its own camera; the view shows that shake.
    WorldView* view = WorldView::current();
    // Copies the offset while the view follows this hero, so another subject of the camera is not
    // shaken.
    if (view && player && view->followed() == player) view->camera().offset = player->camera.offset;
}

// Leaves out pickups already collected or waiting to be deleted, so that snapshot() does not bring
// them back.
std::vector<Pickup*> Dungeon::pickups() const {
    std::vector<Pickup*> out;
    for (const auto& c : children())
        if (auto* p = dynamic_cast<Pickup*>(c.get()))
            if (!p->collected() && !p->is_queued_for_deletion()) out.push_back(p);
    return out;
}

// ---- kills ----

void Dungeon::_on_killed(Enemy* e) {
    // The dead monster leaves the list first, so that nothing below, the boss's blast included,
    // meets it again.
    enemies.erase(std::remove(enemies.begin(), enemies.end(), e), enemies.end());
    // Noted now, because boss is cleared further down.
    bool was_boss = e == boss;
    counted.emit("abates", 1);
    GameState* g = game();
    MetaProgress* meta = _ctx->meta();
    if (was_boss && meta) meta->add_stat("kills_boss", 1);
    g->record_kill(!e->monster_id.empty() ? e->monster_id : e->kind);
    g->add_xp(e->xp_reward);

    Vec2 drop = e->position + Vec2(0, -6);
    Rng& rng = g->rng();
    // Gold is rolled, multiplied, rounded and held within the range of an int: a roll of 10 at
    // 1.25 gives 12.5 and so 13.
    int gold = clamp_int_real(std::round(rng.range_int(e->gold_min, e->gold_max) * g->gold_mult()));
    std::vector<std::unique_ptr<Pickup>> drops;
    for (int v : coin_split(gold, was_boss ? BOSS_COINS : MONSTER_COINS))
        drops.push_back(Pickup::create(Pickup::Kind::COIN, drop, v, true));
    if (e->carries_key) {
        drops.push_back(Pickup::create(Pickup::Kind::KEY, drop + Vec2(0, -4), 1, true));
    } else {
        // One roll covers three results: a heart at 16%, a potion at 5%, and nothing for the other
        // 79%. A monster that carries the key drops that instead and does not roll.
        double r = rng.randf();
        if (r < 0.16) drops.push_back(Pickup::create(Pickup::Kind::HEART, drop, 1, true));
        else if (r < 0.21) drops.push_back(Pickup::create(Pickup::Kind::POTION, drop, 1, true));
    }

    if (was_boss) {
        boss = nullptr;
        _play("boss_down");
        // The blast waits until the current work is done, because its hits can kill more monsters
        // and so enter this method again.
        if (tree()) tree()->call_deferred(this, [this, drop]() { _boss_blast(drop); });
        int healed = g->heal_pct(BOSS_KILL_HEAL, 1);
        if (healed > 0 && player)
            Fx::spawn_text(this, player->position + Vec2(0, -26), Loc::fill(Loc::tr("+%d vida"), {std::to_string(healed)}),
                           Color(0.5, 1, 0.5));
        // The dungeon's seed and number name this one boss fight. The mark is set before the roll,
        // so killing the same boss again gives no second chance at the 1 or 2 purple coins.
        std::string id = std::to_string(g->dungeon_seed) + ":" + std::to_string(g->dungeon);
        if (meta && meta->boss_paid != id) {
            meta->boss_paid = id;
            if (rng.randf() < 0.6) {
                int coins = rng.range_int(1, 2);
                meta->add_purple(coins);
                Fx::spawn_text(this, drop + Vec2(0, -20), Loc::fill(Loc::tr("+%d moedas roxas!"), {std::to_string(coins)}),
                               Color(0.75, 0.5, 1));
            } else {
                // When the roll gives no coins, the mark still has to be saved.
                meta->save();
            }
        }
    }
    if (drops.empty() || !tree()) return;
    // The drops join the tree later, not while the kill is being handled. The shared pointer makes
    // the lambda copyable, which a captured vector of unique pointers would not be.
    auto shared = std::make_shared<std::vector<std::unique_ptr<Pickup>>>(std::move(drops));
    tree()->call_deferred(this, [this, shared]() {
        for (auto& p : *shared) _add_pickup(std::move(p));
    });
}

void Dungeon::_boss_blast(Vec2 at) {
    // The call was deferred, so the level may have left the tree in the meantime.
    if (!is_inside_tree()) return;
    AnimFx::spawn_pack(this, at, "427", "fire", 40.0 / 22.0, 20.0);
    _play("explode");
    GameState* g = game();
    if (!g) return;
    int dmg = g->hit_damage(3.0);
    // The targets are gathered first, because a hit that kills makes _on_killed() erase from
    // enemies, which would break a loop over that list.
    std::vector<Enemy*> near;
    for (Enemy* e : enemies)
        if (e->alive() && std::hypot(e->position.x - at.x, e->position.y - at.y) <= BOSS_BLAST_RADIUS) near.push_back(e);
    for (Enemy* e : near) e->take_hit(dmg, e->position.x >= at.x ? 1 : -1, 150.0, "fire");
}

// ---- the end of the level ----

void Dungeon::open_door() {
    // With a door, the ending follows from its opened signal; a level without one ends directly.
    if (door) door->open();
    else _on_door_opened();
}

void Dungeon::_on_door_opened() {
    // The door and the hero's death share this flag, so whichever comes first decides the ending
    // and the other is ignored.
    if (_finished || !tree()) return;
    _finished = true;
    _play("door");
    Vec2 at = door ? door->position : (player ? player->position : Vec2{});
    Fx::spawn_text(this, at + Vec2(0, -36), "saída!", Color(0.6, 1, 0.6));
    // Through the door nothing can hurt the hero any more.
    if (player) player->untouchable = true;
    tree()->create_timer(DOOR_DELAY, [this]() { cleared.emit(); }, this, TimerOptions{false, true});
}

// Death after the door has opened is ignored. Otherwise it ends the level, and player_died follows
// once the delay is over.
void Dungeon::_on_hero_died() {
    if (_finished || !tree()) return;
    _finished = true;
    _hero_dead = true;
    tree()->create_timer(DEATH_DELAY, [this]() { player_died.emit(); }, this, TimerOptions{false, true});
}

Json Dungeon::snapshot() const {
    // An arena is saved as its wave number alone; its monsters and the hero's place are not kept.
    if (waves) return {{"waves", true}, {"wave", wave_run ? wave_run->current : 0}};
    Json s = Json::object();
    Json alive = Json::object();
    // Living monsters are stored by marker index with their hit points. Those with a negative
    // index have no marker to be rebuilt from, so they are left out.
    for (const Enemy* e : enemies)
        if (e->hp > 0 && e->marker_index >= 0) alive[std::to_string(e->marker_index)] = e->hp;
    s["enemies"] = alive;
    Json lying = Json::array();
    for (const Pickup* p : pickups()) {
        // A pickup from the map is saved by its index and a loose key by its position; other loose
        // drops are not saved.
        if (p->marker_index >= 0) lying.push_back(p->marker_index);
        else if (p->kind == Pickup::Kind::KEY) s["key_pos"] = {p->position.x, p->position.y};
    }
    s["pickups"] = lying;
    if (player) s["player"] = {player->position.x, player->position.y};
    s["camp"] = camp;
    return s;
}
