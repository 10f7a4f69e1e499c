#pragma once
#include "game/actors/Bat.hpp"

// A flyer that first settles on the floor below its spawn and waits there as a stone statue
// (no health bar: it passes for decoration) until the hero comes near or strikes it; it then
// shakes for WAKE_TIME and lifts off as a flyer. The wave arena starts it awake.
class Gargoyle : public Bat {
public:
    static constexpr double WAKE_DIST = 64.0;
    static constexpr double WAKE_TIME = 0.45;
    static constexpr double SETTLE_RAY = 480.0;

    Gargoyle();

    bool statue() const { return _statue; }
    bool waking() const { return _waking > 0.0; }
    // No statue phase and no settling: called before it enters the level.
    void start_awake() {
        _statue = false;
        _settled = true;
    }
    // Starts waking (only a statue that is not already waking).
    void wake();

    void enter_tree() override;
    void take_hit(int dmg, int dir, double knockback, const std::string& element = "",
                  bool can_crit = true) override;

protected:
    void _behave(double dt) override;
    void _contact_check() override;
    void _draw_monster(Canvas& canvas) override;
    // A resting statue passes for decoration: no health bar or tier dot.
    void _draw_marks(Canvas& canvas) override;

private:
    void _settle();
    void _awaken();

    bool _statue = true;
    bool _settled = false;
    double _waking = 0.0;
    double _shake = 0.0;
};
