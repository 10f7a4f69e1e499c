#pragma once
#include "engine/physics/Area.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Signal.hpp"

class PhysicsWorld;

// The merchant standing in the camp: facing the hero, and asking for the shop when the hero
// beside it presses "move_up".
class MerchantNpc : public Node {
public:
    MerchantNpc();
    ~MerchantNpc() override;

    PhysicsWorld* world = nullptr;
    Signal<> talk;

    bool near() const { return _near; }

    void enter_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    Area _area;
    bool _near = false;
    int _facing = -1;
    double _clock = 0.0;
};
