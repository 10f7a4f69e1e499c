#include "game/game/Dungeon.hpp"

#include "engine/core/Hash.hpp"
#include "engine/core/Rng.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/main/Services.hpp"
#include "game/services/GameState.hpp"

namespace {
// The frame's own rooms until the generator writes them.
const char* DUNGEON_TEXT =
    "##############################\n"
    "#............................#\n"
    "#............................#\n"
    "#.........====.......====....#\n"
    "#............................#\n"
    "#....====..........K.........#\n"
    "#...............######.......#\n"
    "#.P......................D...#\n"
    "##########xx##################";
const char* CAMP_TEXT =
    "##############################\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#.........=====..............#\n"
    "#............................#\n"
    "#.P..........M...........D...#\n"
    "##############################";
}

Dungeon::Dungeon() : Node("dungeon"), _world(std::make_unique<PhysicsWorld>()) {}

Dungeon::~Dungeon() = default;

void Dungeon::enter_tree() {
    if (!_built) _build();
}

void Dungeon::_build() {
    _built = true;
    auto level = std::make_unique<AsciiLevel>(_world.get());
    level->layout = !layout_override.empty() ? layout_override : (camp ? CAMP_TEXT : DUNGEON_TEXT);
    level->tile_theme = camp ? "acampamento" : "floresta";
    _level = add_child(std::move(level));
    _level->build();
}

bool Dungeon::is_boss_level() const {
    Services* s = Services::get();
    return !camp && !waves && s && s->game().dungeon % 5 == 0;
}

void Dungeon::open_door() {
    if (_finished || !tree()) return;
    _finished = true;
    tree()->create_timer(DOOR_DELAY, [this]() { cleared.emit(); }, this, TimerOptions{false, true});
}

void Dungeon::hero_died(const std::string& cause) {
    if (_finished || _hero_dead || !tree()) return;
    _finished = true;
    _hero_dead = true;
    _last_hit_by = cause;
    tree()->create_timer(DEATH_DELAY, [this]() { player_died.emit(); }, this, TimerOptions{false, true});
}

Json Dungeon::snapshot() const {
    if (waves) return {{"waves", true}, {"wave", 0}};
    Json s = {{"enemies", Json::object()}, {"pickups", Json::array()}, {"camp", camp}};
    if (_level) s["player"] = {_level->spawn_point().x, _level->spawn_point().y};
    return s;
}

bool Dungeon::wave_before(int dungeon, uint32_t dungeon_seed) {
    if (dungeon < 3 || dungeon % 5 == 0) return false;
    Rng rng(hash_combine(hash_int(dungeon_seed), hash_int(dungeon)));
    return rng.randf() < WAVE_CHANCE;
}
