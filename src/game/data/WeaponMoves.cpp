// The weapon move table: each weapon type's row starts from the sword's and names what differs.
#include "game/data/WeaponMoves.hpp"

namespace {

std::map<std::string, WeaponMoves::Row> make_rows() {
    using Kind = WeaponMoves::Kind;
    std::map<std::string, WeaponMoves::Row> rows;

    // Light attacks swing "attack1" and knock back by 45, heavy ones "attack2" by 150; the
    // finisher is the strikes of "attack2".
    WeaponMoves::Row sword;
    sword.type = "sword";
    sword.heavy.anim = "attack2";
    sword.heavy.sound = "swing_heavy";
    sword.heavy.knockback = 150.0;
    rows["sword"] = sword;

    WeaponMoves::Row shield = sword;
    shield.type = "shield";
    rows["shield"] = shield;

    // The axe's heavy attack is a short rush that strikes everything it runs through.
    WeaponMoves::Row axe = sword;
    axe.type = "axe";
    axe.heavy.kind = Kind::CHARGE;
    axe.heavy.charge.time = 0.25;
    axe.heavy.charge.speed = 190.0;
    axe.heavy.charge.knockback = 160.0;
    rows["axe"] = axe;

    // The hammer's heavy blow sends a ring along the ground at its last strike.
    WeaponMoves::Row hammer = sword;
    hammer.type = "hammer";
    hammer.heavy.shockwave.on = true;
    hammer.heavy.shockwave.radius = 34.0;
    hammer.heavy.shockwave.rect = Rect2(-34, -6, 68, 13);
    hammer.heavy.shockwave.mult = 1.25;
    hammer.heavy.shockwave.knockback = 110.0;
    rows["hammer"] = hammer;

    // The bow looses an arrow a moment after the press, the heavy one farther, faster and
    // through every monster; arrows build no combo.
    WeaponMoves::Row bow = sword;
    bow.type = "bow";
    for (WeaponMoves::Attack* a : {&bow.light, &bow.heavy}) {
        a->sound = "bow";
        a->pitch_low = a->pitch_high = 1.0;
        a->kind = Kind::SHOT;
        a->shot.style = "arrow";
        a->shot.on_first_strike = false;
        a->shot.delay = 0.12;
    }
    bow.light.shot.reach = 128.0;
    bow.light.shot.speed = 250.0;
    bow.heavy.shot.reach = 176.0;
    bow.heavy.shot.speed = 320.0;
    bow.heavy.shot.pierce = true;
    bow.finisher.kind = WeaponMoves::FinisherKind::NONE;
    rows["bow"] = bow;

    // The staff casts: a fireball at the light attack's strike ("attack2"), the ice crystal as
    // its heavy attack ("attack1"), and a fan of three fireballs as its finisher.
    WeaponMoves::Row staff = sword;
    staff.type = "staff";
    staff.light.anim = "attack2";
    staff.light.sound = "fire";
    staff.light.pitch_low = staff.light.pitch_high = 1.3;
    staff.light.volume = 0.7;
    staff.light.kind = Kind::SHOT;
    staff.light.shot.style = "fireball";
    staff.light.shot.on_first_strike = true;
    staff.light.shot.reach = 96.0;
    staff.light.shot.speed = 170.0;
    staff.light.shot.element = "fire";
    staff.light.shot.counts_for_combo = true;
    staff.heavy.anim = "attack1";
    staff.heavy.sound = "ice";
    staff.heavy.pitch_low = staff.heavy.pitch_high = 1.0;
    staff.heavy.volume = 0.7;
    staff.heavy.class_move = true;
    staff.heavy_extra_cost = 2.0;
    staff.finisher.kind = WeaponMoves::FinisherKind::FIREBALLS;
    staff.finisher.heavy_pace = false;
    staff.finisher.slack = 0.1;
    staff.finisher.shot.style = "fireball";
    staff.finisher.shot.on_first_strike = true;
    staff.finisher.shot.reach = 110.0;
    staff.finisher.shot.speed = 180.0;
    staff.finisher.shot.element = "fire";
    staff.finisher.mult = 1.3;
    staff.finisher.slopes = {-0.35, 0.0, 0.35};
    rows["staff"] = staff;

    return rows;
}

}  // namespace

const std::map<std::string, WeaponMoves::Row>& WeaponMoves::rows() {
    static const std::map<std::string, Row> ROWS = make_rows();
    return ROWS;
}

const WeaponMoves::Row& WeaponMoves::of(const std::string& weapon_type) {
    auto it = rows().find(weapon_type);
    return it == rows().end() ? rows().at("sword") : it->second;
}
