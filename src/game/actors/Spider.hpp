#pragma once
#include "game/actors/Walker.hpp"

// A walker that may hang from the ceiling on a thread until the hero comes below. Its spawner
// sets `hanging` and `anchor_y` (the ceiling's y) and places it a little under the ceiling.
// Hanging, it bobs on its thread and lowers and trembles as the hero draws near; it drops when
// the hero passes under it or when it is hit, hurting by touch only while it falls, and is a
// walker once it lands.
class Spider : public Walker {
public:
    static constexpr double DROP_X = 36.0;
    static constexpr double DROP_Y = 160.0;
    static constexpr double WARN_X = 80.0;
    static constexpr double BOB = 5.0;
    static constexpr double WARN_DROP = 10.0;

    Spider();

    bool hanging = false;
    double anchor_y = 0.0;

    // Lets go of the thread (only while hanging).
    void drop();
    bool dropping() const { return _dropping; }
    double alert() const { return _alert; }

    void take_hit(int dmg, int dir, double knockback, const std::string& element = "",
                  bool can_crit = true) override;
    // While it hangs it keeps its height, so it never flees a liquid either.
    bool ignores_gravity() const override { return hanging; }

protected:
    void _joined_level() override;
    void _behave(double dt) override;
    void _sprite_step(double dt) override;
    void _draw_monster(Canvas& canvas) override;

private:
    double _tilt() const;

    bool _dropping = false;
    double _sway = 0.0;
    bool _has_base = false;
    double _base_y = 0.0;
    double _alert = 0.0;
};
