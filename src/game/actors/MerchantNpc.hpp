#pragma once
#include "engine/gfx/Color.hpp"
#include "engine/physics/Area.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Signal.hpp"

class AnimatedSprite;
class LevelContext;

// The merchant standing in the camp: facing the hero, and asking for the shop when the hero
// beside it presses "move_up".
class MerchantNpc : public Node {
public:
    static constexpr const char* SPRITE = "priest";
    static constexpr Color NAME_COLOUR{1, 0.85, 0.4};
    static constexpr Color PROMPT_COLOUR{1, 0.9, 0.6};

    MerchantNpc();
    ~MerchantNpc() override;

    Signal<> talk;

    bool near() const { return _near; }

    void enter_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    void _draw_shapes(Canvas& canvas) const;
    void _draw_labels(Canvas& canvas) const;

    Area _area;
    LevelContext* _ctx = nullptr;
    AnimatedSprite* _sprite = nullptr;
    bool _near = false;
    int _facing = -1;
    double _clock = 0.0;
};
