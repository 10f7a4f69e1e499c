/*
 * Chooses in each step between aiming, shooting from a distance and fighting as a walker. The
 * order of the tests matters: an aim under way comes first, then a walker's swing or backstep,
 * then the cornered case, then ranged behaviour. Whatever is left falls through to _walker_step().
 */
#include "game/actors/Shooter.hpp"

#include <cmath>
#include <memory>

#include "engine/gfx/Canvas.hpp"
#include "game/actors/EnemyShot.hpp"
#include "game/core/Timers.hpp"
#include "game/data/MonsterDB.hpp"

namespace {
const Color MARK_BACK{0.08, 0.05, 0.1};
const Color MARK_A{1.0, 0.85, 0.2};
const Color MARK_B{1.0, 0.4, 0.2};
}  // namespace

Shooter::Shooter() {
    set_name("Shooter");
    monster_id = "archer";
}

void Shooter::_behave(double dt) { _shooter_step(dt); }

void Shooter::_shooter_step(double dt) {
    _shot_cd = Timers::count_down(_shot_cd, dt);
    // While aiming it brakes and keeps its facing, and the shot goes off when the time is up even
    // if the hero has left its sight. The cooldown starts at the shot.
    if (_aim > 0.0) {
        velocity.x = Timers::move_toward(velocity.x, 0.0, 600.0 * dt);
        _aim = Timers::count_down(_aim, dt);
        if (_aim <= 0.0) {
            _shoot();
            _shot_cd = COOLDOWN;
        }
        return;
    }
    // A swing or a backstep already under way is finished as a walker.
    if (_windup > 0.0 || _backstep > 0.0) {
        _walker_step(dt);
        return;
    }
    Vec2 d = to_player();
    bool in_melee = std::fabs(d.x) < REACH && std::fabs(d.y) < 16.0;
    if (in_melee && on_floor() && !ground_ahead(-facing)) {
        _walker_step(dt);  // its back to a ledge: it fights
        return;
    }
    if (std::fabs(d.x) < RANGE && std::fabs(d.y) < SIGHT_Y && can_see_player()) {
        facing = d.x > 0.0 ? 1 : -1;
        // Speed is measured along the facing, so a negative one backs away while still looking at
        // the hero. With a chase speed of 50 and the hero to the right, it heads for -35 px/s.
        double speed = std::fabs(d.x) < KEEP_AWAY ? -0.7 * chase_speed : 0.0;
        // Never backs off the floor's edge.
        if (speed != 0.0 && on_floor() && !ground_ahead(speed > 0.0 ? facing : -facing)) speed = 0.0;
        velocity.x = Timers::move_toward(velocity.x, facing * speed, 500.0 * dt);
        // Aim and cooldown follow each other, so two aims start at least about 2.85 s apart.
        if (_shot_cd <= 0.0) {
            _aim = AIM_TIME;
            play_attack("attack1");
        }
        return;
    }
    _walker_step(dt);
}

// The monster's row names the shot; a missing row or an empty name gives "magic", which sets no
// arrow picture. The shot is added beside the shooter, not under it, so it does not move along
// with it.
void Shooter::_shoot() {
    if (!parent()) return;
    auto shot = std::make_unique<EnemyShot>();
    shot->dir = facing;
    const MonsterDB::Row* row = MonsterDB::find(monster_id);
    std::string kind = row && !row->shot.empty() ? row->shot : "magic";
    shot->magic = kind == "magic";
    if (!shot->magic) shot->arrow = "assets/sprites/fx/" + kind + ".png";
    shot->art = EnemyShot::art_for(monster_id);
    shot->damage = roll_damage();
    shot->source = display_name;
    shot->world = world;
    shot->position = position + Vec2(facing * 6.0, -0.55 * body_size.y);
    parent()->add_child(std::move(shot));
}

void Shooter::_draw_marks(Canvas& canvas) {
    Walker::_draw_marks(canvas);
    if (_aim <= 0.0) return;
    // A blinking warning over the head while it aims.
    double top = -std::round(std::max(marks_height(), body_size.y)) - 12 - 4;
    // The colour changes 20 times a second.
    Color c = static_cast<int>(clock() * 20.0) % 2 == 0 ? MARK_A : MARK_B;
    canvas.fill_rect({-2, top - 1, 4, 7}, MARK_BACK);
    canvas.fill_rect({-1, top, 2, 3}, c);
    canvas.fill_rect({-1, top + 4, 2, 1}, c);
}
