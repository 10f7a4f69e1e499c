#pragma once
#include <memory>
#include <optional>

#include "engine/core/Rng.hpp"
#include "engine/gfx/Color.hpp"
#include "engine/physics/Area.hpp"
#include "engine/physics/KinematicBody.hpp"
#include "engine/scene/Node.hpp"
#include "game/data/Item.hpp"

class LevelContext;
class Player;

// Something lying in a level for the hero to take: a coin, a heart, the door key, a potion or
// an item. It falls and settles on the floor, bobs, and coins fly to a hero who comes close.
// Touching it applies it. The dungeon places them from markers and drops them from kills.
class Pickup : public Node {
public:
    enum class Kind { COIN, HEART, KEY, POTION, ITEM };

    static constexpr double GRAVITY = 500.0;
    static constexpr double FALL_CAP = 260.0;
    static constexpr double FLOOR_BRAKE = 300.0;
    static constexpr double MAGNET_RADIUS = 40.0;
    static constexpr double MAGNET_SPEED = 160.0;
    static constexpr double MAGNET_STEER = 600.0;
    static constexpr double MAGNET_AGE = 0.4;
    static constexpr double TAKE_AGE = 0.2;

    // A pickup at a position in its level: with pop it jumps out of the spot.
    static std::unique_ptr<Pickup> create(Kind kind, Vec2 position, int value = 1, bool pop = true);

    explicit Pickup(Kind kind);
    ~Pickup() override;

    Kind kind;
    int amount = 1;
    int marker_index = -1;
    std::optional<Item> item;
    double age = 0.0;
    bool pulled = false;
    Vec2 velocity;

    bool collected() const { return _collected; }
    // Applies it to the run as if the hero had touched it; false when it stays (a full bag).
    bool collect();

    void enter_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    Player* _hero() const;
    void _text(Vec2 at, const std::string& text, Color colour);

    KinematicBody _body;
    Area _touch;
    LevelContext* _ctx = nullptr;
    bool _collected = false;
    bool _pop = false;
    double _notice = 0.0;
};
