#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Rng.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/Node.hpp"
#include "game/core/HitStop.hpp"
#include "game/services/LevelServices.hpp"

class AsciiLevel;
class Audio;
class GameState;
class InputRouter;
class MetaProgress;

// Everything one level shares: its physics world, its random generator (monster dice and
// jitters), its real-time clock (the flashes, and the vampiric cooldown), the hit-stop, the
// run's services and the hero. The level's root owns it and sets it as its subtree's context;
// every actor takes it once when it enters the tree. Tearing it down ends a hit-stop in force.
class LevelContext : public NodeContext {
public:
    explicit LevelContext(const LevelServices& services = {});
    ~LevelContext() override;
    LevelContext(const LevelContext&) = delete;
    LevelContext& operator=(const LevelContext&) = delete;

    // The context of the level a node is in, or null outside any level.
    static LevelContext* of(const Node& node) { return node.context_as<LevelContext>(); }

    PhysicsWorld& world() { return _world; }
    GameState& game() { return *_game; }
    MetaProgress* meta() const { return _services.meta; }
    Audio* audio() const { return _services.audio; }
    InputRouter* input() const { return _services.input; }
    HitStop& hit_stop() { return _hit_stop; }
    Rng& rng() { return _rng; }
    // Draws that only change looks (which way sparks turn), kept apart from the dice.
    Rng& looks() { return _looks; }

    // Plays a sound when the level has sound.
    void play(const std::string& name, double pitch = 1.0, double volume = 1.0);
    // A player's on/off setting; on when the level has no profile.
    bool setting_on(const std::string& key) const;

    // Real milliseconds; tests give their own clock (null restores the game's).
    int64_t now_ms() const { return _clock ? _clock() : _real_ms(); }
    void set_clock(std::function<int64_t()> clock) { _clock = std::move(clock); }

    // The built level, once its owner has made it.
    AsciiLevel* level = nullptr;

    // The hero: the node set here, else the first node tagged "player" in the asker's tree,
    // which is then kept. Null without one; a stand-in that is not the hero's actor counts.
    Node* hero(const Node& asker) {
        Node* h = _hero.get();
        if (h && h->tree() && h->tree() == asker.tree() && !h->is_queued_for_deletion()) return h;
        return _find_hero(asker);
    }
    void set_hero(Node* hero) { _keep_hero(hero); }
    // The same as the actor class T (the hero's class), null when the hero is not one: the
    // cast is made once for each hero taken, not by every monster every step.
    template <typename T>
    T* hero_as(const Node& asker) {
        Node* h = hero(asker);
        if (_cast_type != &typeid(T)) {
            _cast_type = &typeid(T);
            _cast = dynamic_cast<T*>(h);
        }
        return static_cast<T*>(_cast);
    }

    // A list for queries in the step, kept so that no step allocates.
    std::vector<QueryHit>& scratch_hits() { return _scratch; }

private:
    static int64_t _real_ms();
    Node* _find_hero(const Node& asker);
    // Takes another hero (or none), which drops the cast made for the last one.
    void _keep_hero(Node* hero);

    LevelServices _services;
    std::unique_ptr<GameState> _own_game;
    GameState* _game = nullptr;
    PhysicsWorld _world;
    HitStop _hit_stop;
    Rng _rng{0x6d6f6e7374657273ULL};
    Rng _looks{0x6c6f6f6b73ULL};
    std::function<int64_t()> _clock;
    NodeRef<Node> _hero;
    // hero_as: the type the hero was last cast to (null: not cast since it was taken) and the result.
    const std::type_info* _cast_type = nullptr;
    void* _cast = nullptr;
    std::vector<QueryHit> _scratch;
};
