#pragma once
#include "game/actors/Enemy.hpp"

// The shaman's totem: it rises from the ground, stands still, and every PULSE heals the
// wounded monsters round it by a fifth of their health, with a green ring; it crumbles after
// LIFE. Not in the bestiary: no reward, no kill record, not saved.
class GoblinTotem : public Enemy {
public:
    static constexpr double PULSE = 2.5;
    static constexpr double RADIUS = 72.0;
    static constexpr double HEAL_PCT = 0.2;
    static constexpr double LIFE = 14.0;
    static constexpr double RING_TIME = 0.35;
    static constexpr Color HEAL_COLOR{0.45, 1.0, 0.45};

    GoblinTotem();

    double life_left() const { return _life; }
    double pulse_left() const { return _pulse; }
    // Heals the monsters round it now; how many.
    int pulse();

    void enter_tree() override;
    void take_hit(int dmg, int dir, double knockback, const std::string& element = "",
                  bool can_crit = true) override;
    bool can_flee_liquid() const override { return false; }

protected:
    void _behave(double dt) override;
    void _draw_marks(Canvas& canvas) override;

private:
    void _crumble();

    double _life = LIFE;
    double _pulse = 1.2;
    double _ring = 0.0;
};
