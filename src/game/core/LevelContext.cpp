/*
 * Sets up what a level shares from the services given, with a game state of its own when none
 * comes in. Sounds are dropped without audio, and settings read as on without a profile. The
 * hero's node and its cast are always replaced together, through _keep_hero.
 */
#include "game/core/LevelContext.hpp"

#include "engine/core/Clock.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/services/Audio.hpp"
#include "game/services/GameState.hpp"
#include "game/services/MetaProgress.hpp"

LevelContext::LevelContext(const LevelServices& services) : _services(services) {
    if (!_services.game) _own_game = std::make_unique<GameState>();
    _game = _services.game ? _services.game : _own_game.get();
    _hit_stop.enabled = _services.hit_stop;
    _hit_stop.settings = _services.meta;
    if (_services.clock) {
        _clock = _services.clock;
        _hit_stop.clock = _services.clock;
    }
}

// Defined here because deleting _own_game needs the whole GameState type, which the header only
// forward-declares.
LevelContext::~LevelContext() = default;

int64_t LevelContext::_real_ms() { return ticks_msec(); }

void LevelContext::play(const std::string& name, double pitch, double volume) {
    if (_services.audio) _services.audio->play(name, pitch, volume);
}

bool LevelContext::setting_on(const std::string& key) const {
    return !_services.meta || _services.meta->setting_on(key);
}

Node* LevelContext::_find_hero(const Node& asker) {
    SceneTree* tree = asker.tree();
    Node* h = tree ? tree->get_first_node_in_group("player") : nullptr;
    // A failed search stores null, so the next call to hero() searches again.
    _keep_hero(h);
    return h;
}

void LevelContext::_keep_hero(Node* hero) {
    _hero.reset(hero);
    _cast_type = nullptr;
    _cast = nullptr;
}
