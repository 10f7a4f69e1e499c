/*
 * Drives an arena fight from the fixed step: physics_process runs the timers, then moves the state
 * between BREAK and FIGHT until the last wave leads to DONE. _begin_wave queues one timer per
 * monster; when it fires, a portal opens and queues a second timer, which makes the monster and
 * lists it in _living. A wave ends once _to_summon is zero and _living is empty, so both must be
 * kept exact. The dungeon owns the monsters, portals and pickups; only references to monsters are
 * held here.
 */
#include "game/game/WaveRun.hpp"

#include <algorithm>
#include <cmath>

#include "engine/io/JsonFields.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/Gargoyle.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "game/actors/Pickup.hpp"
#include "game/actors/Player.hpp"
#include "game/core/Fx.hpp"
#include "game/core/LevelContext.hpp"
#include "game/data/ItemDB.hpp"
#include "game/data/Loc.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/data/Themes.hpp"
#include "game/game/Dungeon.hpp"
#include "game/game/Portal.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/services/GameState.hpp"

namespace {
// Timers count down in 1/60 s steps, whose sums miss whole times by rounding.
constexpr double EPS = 1e-9;

constexpr Color WAVE_GOLD{1, 0.85, 0.4};
constexpr Color WAVE_WON{0.6, 1, 0.6};
constexpr Color ARENA_WON{1, 0.85, 0.3};
constexpr Color DOOR_OPEN{1, 0.9, 0.5};
constexpr Color ARRIVAL{0.75, 0.55, 1.0};
constexpr double ARRIVAL_RISE = 6.0;
constexpr double DOOR_TEXT_RISE = 40.0;
constexpr double DROP_AHEAD = 20.0;
constexpr double DROP_RISE = 10.0;
constexpr double HEART_AGAIN = 0.5;
constexpr double POTION_CHANCE = 0.55;

bool is_shooter(const std::string& id) {
    const MonsterDB::Row* r = MonsterDB::find(id);
    return r && r->type == "shooter";
}

}  // namespace

const char* const WaveRun::TAG = "wave_run";

// The random sequence starts from the dungeon's seed, whatever the wave, so a run resumed at a
// later wave begins the sequence afresh. A start_wave of WAVES is accepted: the first _begin_wave
// then goes straight to _finish.
WaveRun::WaveRun(Dungeon& d, int start_wave)
    : Node("WaveRun"),
      dungeon(d),
      current(std::clamp(start_wave, 0, WAVES)),
      _rng(Dungeon::seed_for(d.context().game().dungeon_seed, 31, 5)) {
    add_to_group(TAG);
}

WaveRun::~WaveRun() = default;

// ---- rules ----

int WaveRun::wave_from(const Json& snapshot) {
    if (!snapshot.is_object() || !snapshot.contains("wave")) return 0;
    // A stored 3 comes back as 2 and a stored -1 as 0: the result must be a wave that exists,
    // unlike current, which may reach WAVES.
    return std::clamp(int_of(snapshot["wave"], 0), 0, WAVES - 1);
}

bool WaveRun::is_flyer(const std::string& id) {
    const MonsterDB::Row* r = MonsterDB::find(id);
    return r && (r->type == "flyer" || r->type == "gargoyle");
}

// The list is in order of arrival. Wave k = 2 of dungeon 10 gives 3 + 4 + 1 = 8 commons, then 2
// flyers and the elite: 11 entries, just what reserve asks for.
std::vector<WaveRun::Entry> WaveRun::compose_for(const DungeonTheme& theme, int dungeon, int k, Rng& rng) {
    k = std::clamp(k, 0, WAVES - 1);
    int commons = 3 + 2 * k + std::clamp(dungeon / 8, 0, 3);
    int limit = 1 + k;
    int shooters = 0;
    std::vector<Entry> out;
    out.reserve(commons + k + 1);
    for (int i = 0; i < commons; ++i) {
        std::string id = theme.enemies[rng.range_int(0, 2)];
        if (is_shooter(id)) {
            // A shooter over the limit is swapped for the theme's first enemy, not drawn again, so
            // the wave keeps its size. The limit relies on that first enemy being no shooter.
            if (shooters >= limit) id = theme.enemies[0];
            else ++shooters;
        }
        out.push_back({id, false});
    }
    for (int i = 0; i < k; ++i) out.push_back({theme.flyer, false});
    if (k == WAVES - 1) out.push_back({theme.elite, true});
    return out;
}

Vec2 WaveRun::spawn_point(const std::vector<Vec2>& points, Vec2 hero, bool flyer, Rng& rng) {
    Vec2 at = hero + Vec2(NO_SPAWN_X, 0);
    if (!points.empty()) {
        // The first pass counts the far points, the second walks to the drawn one. With distances
        // 50, 100 and 200, far is 2; a pick of 1 skips the 50, counts down at 100 and stops at
        // 200. When none is far, all points take part.
        int far = 0;
        for (const Vec2& p : points) far += p.distance_to(hero) > SAFE_DIST;
        int pick = rng.range_int(0, (far > 0 ? far : static_cast<int>(points.size())) - 1);
        for (const Vec2& p : points) {
            if (far > 0 && p.distance_to(hero) <= SAFE_DIST) continue;
            if (pick-- == 0) {
                at = p;
                break;
            }
        }
    }
    if (flyer) at.y -= FLYER_LIFT;
    return at;
}

Vec2 WaveRun::return_point(const std::vector<Vec2>& points, Vec2 hero, bool flyer) {
    // The nearest point that is far enough; the earlier one wins a tie, as a stable sort would.
    const Vec2* best = nullptr;
    double best_d = 0.0;
    for (const Vec2& p : points) {
        double d = p.distance_to(hero);
        if (d > SAFE_DIST && (!best || d < best_d)) {
            best = &p;
            best_d = d;
        }
    }
    Vec2 at = best ? *best : hero + Vec2(NO_RETURN_X, 0);
    if (flyer) at.y -= FLYER_LIFT;
    return at;
}

// ---- what it shows ----

std::string WaveRun::hud_text() const {
    if (is_done()) return Loc::tr("Desafio vencido!");
    if (_state == State::FIGHT)
        return Loc::fill(Loc::tr("Onda %d/%d - faltam %d"), {Loc::integer(current + 1), Loc::integer(WAVES), Loc::integer(remaining())});
    return Loc::fill(Loc::tr("Onda %d/%d"), {Loc::integer(current + 1), Loc::integer(WAVES)});
}

int WaveRun::remaining() const {
    if (_state != State::FIGHT) return 0;
    int alive = 0;
    for (const Living& l : _living)
        if (Enemy* e = l.ref.get(); e && e->alive() && !e->is_queued_for_deletion()) ++alive;
    return alive + _to_summon;
}

std::vector<Enemy*> WaveRun::alive_enemies() const {
    std::vector<Enemy*> out;
    for (const Living& l : _living)
        if (Enemy* e = l.ref.get(); e && e->alive() && !e->is_queued_for_deletion()) out.push_back(e);
    return out;
}

// Each call with a theme draws from _rng, so an extra call, even just to look, changes the waves
// and drops that follow.
std::vector<WaveRun::Entry> WaveRun::compose(int k) {
    const DungeonTheme* theme = dungeon.theme;
    if (!theme) return {};
    return compose_for(*theme, dungeon.context().game().dungeon, k, _rng);
}

const char* WaveRun::state_name() const {
    switch (_state) {
        case State::BREAK: return "break";
        case State::FIGHT: return "fight";
        default: return "done";
    }
}

int WaveRun::portals_waiting() const {
    int n = 0;
    for (const Pending& p : _timers) n += !p.summon;
    return n;
}

double WaveRun::straying_time(const Enemy* e) const {
    for (const Living& l : _living)
        if (l.ref.get() == e) return l.stray;
    return 0.0;
}

// ---- the fixed step ----

void WaveRun::enter_tree() { _ctx = LevelContext::of(*this); }

Player* WaveRun::_hero() const {
    Player* p = dungeon.player;
    return p && p->is_inside_tree() && !p->is_queued_for_deletion() ? p : nullptr;
}

// Without a context, a level or a living hero nothing is counted. Timers run before the state is
// looked at, so a monster arriving in this step is in _living before the end of the wave is
// tested.
void WaveRun::physics_process(double dt) {
    Player* hero = _hero();
    if (!_ctx || !dungeon.level() || !hero || hero->dead) return;
    _run_timers(dt);
    switch (_state) {
        case State::BREAK:
            _break -= dt;
            if (_break <= EPS) _begin_wave();
            break;
        case State::FIGHT:
            _drop_the_gone();
            _keep_strays(*hero, dt);
            if (_to_summon <= 0 && _living.empty()) _end_wave();
            break;
        case State::DONE:
            break;
    }
}

void WaveRun::_run_timers(double dt) {
    // Timers set while these fire (a portal's monster) start counting from the next step.
    size_t n = _timers.size();
    for (size_t i = 0; i < n; ++i) {
        _timers[i].left -= dt;
        // A wait of 0.6 s is 36 steps; without EPS a rounding remainder could hold it for one
        // more.
        if (_timers[i].left > EPS) continue;
        // A copy, not a reference: _open_portal appends to _timers, which may move its elements.
        Pending due = _timers[i];
        _timers[i].left = -1.0;  // spent
        if (due.summon) _summon(due.entry, due.at);
        else _open_portal(due.entry);
    }
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const Pending& p) { return p.left < 0.0; }),
                  _timers.end());
}

void WaveRun::_begin_wave() {
    if (is_done()) {
        _finish();
        return;
    }
    _state = State::FIGHT;
    std::vector<Entry> wave = compose(current);
    // Set before wave_started is emitted, so listeners see the full count, while portals_waiting()
    // is still 0 for them. With no theme the wave is empty and ends on the next step.
    _to_summon = static_cast<int>(wave.size());
    _banner(Loc::fill(Loc::tr("Onda %d/%d"), {Loc::integer(current + 1), Loc::integer(WAVES)}), WAVE_GOLD, BANNER_RISE);
    if (_ctx) _ctx->play("special");
    wave_started.emit(current);
    // Room for every portal and its monster, so the steps of the wave allocate nothing.
    _timers.reserve(_timers.size() + 2 * wave.size());
    _living.reserve(_living.size() + wave.size());
    for (size_t i = 0; i < wave.size(); ++i) {
        Pending p;
        // Entry 3 opens its portal 0.4 + 3 * 0.35 = 1.45 s into the wave; its monster follows
        // PORTAL_TIME later, at 2.05 s.
        p.left = FIRST_PORTAL + STAGGER * static_cast<double>(i);
        p.entry = wave[i];
        _timers.push_back(p);
    }
}

// The point is chosen when the portal opens, from where the hero stands then, and kept in the
// timer so the monster comes out of that same portal. PORTAL_TIME and Portal::LIFE are separate
// constants, both 0.6: change them together.
void WaveRun::_open_portal(const Entry& entry) {
    Player* hero = _hero();
    Vec2 from = hero ? hero->global_position() : Vec2{};
    Vec2 at = spawn_point(dungeon.wave_spawns, from, is_flyer(entry.id), _rng);
    Portal::spawn(&dungeon, at);
    Pending p;
    p.left = PORTAL_TIME;
    p.summon = true;
    p.entry = entry;
    p.at = at;
    _timers.push_back(p);
}

void WaveRun::_summon(const Entry& entry, Vec2 at) {
    // Counted as summoned even when it cannot be made, so the wave can always end.
    --_to_summon;
    std::unique_ptr<Enemy> e = MonsterFactory::create(entry.id);
    if (!e) return;
    if (entry.elite) e->tier = "legendary";
    else if (_rng.randf() < dungeon.rare_chance()) e->tier = "rare";
    // Has to come before the move below, which leaves e empty.
    if (auto* g = dynamic_cast<Gargoyle*>(e.get())) g->start_awake();
    Enemy* placed = dungeon._add_enemy(std::move(e), at);
    if (!placed) return;
    placed->aggro = Enemy::AGGRO_TIME;
    placed->hunting = true;
    _living.push_back({NodeRef<Enemy>(placed), 0.0});
    Fx::spawn_puff(&dungeon, at - Vec2(0, ARRIVAL_RISE), ARRIVAL);
}

void WaveRun::_drop_the_gone() {
    _living.erase(std::remove_if(_living.begin(), _living.end(),
                                 [](const Living& l) {
                                     Enemy* e = l.ref.get();
                                     return !e || e->is_queued_for_deletion() || !e->alive();
                                 }),
                  _living.end());
}

void WaveRun::_keep_strays(Player& hero, double dt) {
    Vec2 at = hero.global_position();
    double bottom = dungeon.level()->size_px().y + FALL_OUT;
    // The index moves on only when an entry stays, since erase pulls the next one into its place.
    // The reference l is taken after both erases, which would make it point at the wrong entry.
    for (size_t i = 0; i < _living.size();) {
        Enemy* e = _living[i].ref.get();
        if (!e) {
            _living.erase(_living.begin() + static_cast<long>(i));
            continue;
        }
        if (e->global_position().y > bottom) {
            // Fell out of the arena: gone without a reward.
            _living.erase(_living.begin() + static_cast<long>(i));
            dungeon._remove_enemy(e);
            continue;
        }
        Living& l = _living[i];
        if (e->global_position().distance_to(at) > FAR_DIST) {
            // The time has to be unbroken: one step within FAR_DIST sets it back to 0, and a
            // returned stray starts a new count.
            l.stray += dt;
            if (l.stray >= FAR_LIMIT - EPS) {
                l.stray = 0.0;
                _bring_back(*e, at);
            }
        } else {
            l.stray = 0.0;
        }
        ++i;
    }
}

// The monster moves in this same step; the portal has no timer behind it here. Velocity is cleared
// so that the speed it had does not carry over.
void WaveRun::_bring_back(Enemy& e, Vec2 hero) {
    Vec2 to = return_point(dungeon.wave_spawns, hero, is_flyer(e.monster_id));
    Fx::spawn_puff(&dungeon, e.position - Vec2(0, ARRIVAL_RISE), ARRIVAL);
    Portal::spawn(&dungeon, to);
    e.position = to;
    e.velocity = {};
    // The body follows at once: it appears there, it does not glide there.
    e.body().set_position(e.global_position());
}

// current goes up first because the rain and the test after it read the new value. The last wave
// rains too, before the prize.
void WaveRun::_end_wave() {
    ++current;
    _rain();
    if (is_done()) {
        _finish();
        return;
    }
    _state = State::BREAK;
    _break = BREAK;
    _banner("Onda vencida!", WAVE_WON, BANNER_RISE);
}

void WaveRun::_rain() {
    GameState& g = dungeon.context().game();
    double width = dungeon.level()->size_px().x;
    std::vector<std::pair<Pickup::Kind, int>> drops;
    drops.push_back({Pickup::Kind::HEART, 1});
    if (_rng.randf() < HEART_AGAIN) drops.push_back({Pickup::Kind::HEART, 1});
    if (_rng.randf() < POTION_CHANCE) drops.push_back({Pickup::Kind::POTION, 1});
    // After the first wave of dungeon 10 there are 3 + 1 = 4 coins worth 10 / 4 = 2 each. Below
    // dungeon 4 the division gives 0, so the value is held to 1.
    int coin = std::max(1, g.dungeon / 4);
    for (int i = 0; i < 3 + current; ++i) drops.push_back({Pickup::Kind::COIN, coin});
    for (const auto& [kind, value] : drops) {
        double x = _rng.range_real(RAIN_EDGE, std::max(RAIN_EDGE, width - RAIN_EDGE));
        auto p = Pickup::create(kind, {x, RAIN_HEIGHT}, value, false);
        p->velocity = {_rng.range_real(-RAIN_DRIFT, RAIN_DRIFT), 0.0};
        dungeon.add_child(std::move(p));
    }
}

void WaveRun::_finish() {
    if (_state == State::DONE) return;
    // Set before anything is given out, so the guard above lets the prize be paid only once.
    _state = State::DONE;
    _timers.clear();
    _to_summon = 0;
    GameState& g = dungeon.context().game();
    Player* hero = _hero();
    Vec2 at = hero ? hero->position : dungeon.level()->spawn_point();
    int facing = hero && hero->facing < 0 ? -1 : 1;
    _banner("Desafio vencido!", ARENA_WON, BANNER_RISE);

    // Kept a tile inside the walls, so a hero facing one does not bury the chest in the rock.
    Vec2 size = dungeon.level()->size_px();
    double tile = AsciiLevel::TILE;
    Vec2 drop{std::clamp(at.x + facing * DROP_AHEAD, 1.5 * tile, std::max(1.5 * tile, size.x - 1.5 * tile)),
              at.y - DROP_RISE};
    auto chest = Pickup::create(Pickup::Kind::ITEM, drop, 1, true);
    // The treasure's seed comes from the dungeon's seed and two constants, not from _rng, so the
    // draws made during the fight do not change it.
    chest->item = ItemDB::treasure_fixed(g.class_id, g.dungeon, Dungeon::seed_for(g.dungeon_seed, CHEST_PRIME, CHEST_INDEX));
    dungeon.add_child(std::move(chest));

    // Dungeon 10 with a multiplier of 1.25 gives 4 * 10 * 1.25 = 50 gold; the experience, 6 * 10 =
    // 60, takes no multiplier here.
    int gold = static_cast<int>(std::lround(BONUS_GOLD * g.dungeon * g.gold_mult()));
    for (int v : Dungeon::coin_split(gold, BONUS_COINS))
        dungeon.add_child(Pickup::create(Pickup::Kind::COIN, drop, v, true));
    g.add_xp(BONUS_XP * g.dungeon);

    g.has_key = true;
    if (_ctx) _ctx->play("key");
    // Made in the same step as the victory text, so it is raised 40 instead of 32 to stand above
    // it.
    _banner("A porta abriu!", DOOR_OPEN, DOOR_TEXT_RISE);
    finished.emit();
}

void WaveRun::_banner(const std::string& text, Color colour, double rise) {
    Player* hero = _hero();
    if (!hero) return;
    Fx::spawn_text(&dungeon, hero->position - Vec2(0, rise), text, colour);
}
