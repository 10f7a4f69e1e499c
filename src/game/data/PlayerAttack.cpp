/*
 * Works out when and where the player's strikes land, how fast attacks may repeat and what a heavy
 * attack costs. The weapon type picks the animation, the sprite set and animation pick the strike
 * frames, and the frame rate from the sprite data turns those frames into seconds. Missing entries
 * fall back to defaults, so an unknown weapon style or sprite set still gives a usable attack.
 */
#include "game/data/PlayerAttack.hpp"

#include <algorithm>
#include <cmath>

#include "game/data/HeroClasses.hpp"
#include "game/data/SpritePack.hpp"
#include "game/data/WeaponMoves.hpp"

// Light cooldown first, then heavy, in seconds. "sword" must stay, as attack_style uses it for
// weapon types not listed.
const std::map<std::string, PlayerAttack::Style> PlayerAttack::WEAPON_STYLE = {
    {"sword", {0.3, 0.5}}, {"axe", {0.42, 0.6}},  {"hammer", {0.38, 0.6}},
    {"bow", {0.4, 0.6}},   {"staff", {0.5, 1.2}}, {"shield", {0.42, 0.55}},
};

// Factors on both cooldowns: below 1 attacks faster, above 1 slower. Classes not listed keep the
// weapon's pace.
const std::map<std::string, double> PlayerAttack::CLASS_ATTACK_PACE = {{"templar", 1.13}, {"swordsman", 0.8}};

// Keyed by sprite set, not class id, then by animation. Frames are counted in the animation's own
// frames, so a changed frame rate moves the strikes in time without touching this table.
const std::map<std::string, std::map<std::string, std::vector<PlayerAttack::Hit>>> PlayerAttack::HITS = {
    {"knight",
     {{"attack1", {{3, 21, -20, 1}}},
      {"attack2", {{3, 26, -25, -6}, {7, 28, -27, 1}}},
      {"attack3", {{7, 42, -31, 1}}}}},
    {"knight_templar",
     {{"attack1", {{4, 28, -8, -5}}},
      {"attack2", {{5, 24, -17, 3}}},
      {"attack3", {{3, 22, -9, -3}, {7, 26, -19, 5}}}}},
    {"swordsman",
     {{"attack1", {{3, 29, -13, 1}}},
      {"attack2", {{3, 36, -26, 1}, {6, 38, -14, 4}, {12, 44, -23, 4}}},
      {"attack3", {{5, 28, -13, -3}, {7, 35, -13, 0}, {8, 39, -13, -1}, {10, 36, -14, -2}}}}},
    {"black_knight_b",
     {{"attack1", {{4, 36, -25, 1}}},
      {"attack2", {{5, 28, -25, 2}, {6, 28, -25, 2}}},
      {"attack3", {{6, 35, -17, -1}}}}},
    {"wizard", {{"attack1", {{3, 12, -22, -15}}}, {"attack2", {{4, 20, -10, -4}}}}},
};

PlayerAttack::Style PlayerAttack::attack_style(const std::string& class_id, const std::string& weapon_type) {
    auto w = WEAPON_STYLE.find(weapon_type);
    Style s = w == WEAPON_STYLE.end() ? WEAPON_STYLE.at("sword") : w->second;
    auto p = CLASS_ATTACK_PACE.find(HeroClasses::resolve(class_id));
    double pace = p == CLASS_ATTACK_PACE.end() ? 1.0 : p->second;
    // A swordsman with an axe gets 0.42 x 0.8 = 0.336 s and 0.6 x 0.8 = 0.48 s.
    return {s.cd * pace, s.heavy_cd * pace};
}

std::vector<PlayerAttack::Hit> PlayerAttack::hits(const std::string& sprite_set, const std::string& anim) {
    auto set = HITS.find(sprite_set);
    if (set != HITS.end()) {
        auto a = set->second.find(anim);
        if (a != set->second.end()) return a->second;
    }
    // Keeps the list from being empty, for example for the wizard's attack3, which has no entry.
    return {DEFAULT_HIT};
}

double PlayerAttack::fps(const std::string& sprite_set, const std::string& anim) {
    const Json& info = SpritePack::info(sprite_set);
    auto anims = info.find("anims");
    // Each level is checked for presence and type before going deeper, so incomplete sprite data
    // ends in the default rate.
    if (anims == info.end() || !anims->is_object()) return DEFAULT_FPS;
    auto a = anims->find(anim);
    if (a == anims->end() || !a->is_object()) return DEFAULT_FPS;
    auto f = a->find("fps");
    if (f == a->end() || !f->is_number()) return DEFAULT_FPS;
    double v = f->get<double>();
    // A rate of zero or less would put the strikes at infinity.
    return std::isfinite(v) && v > 0.0 ? v : DEFAULT_FPS;
}

Rect2 PlayerAttack::hit_rect(const Hit& hit, int facing) {
    // The box is widened to reach from at least 18 above FEET to at least 2 below it, so shallow
    // swings still cover a minimum height. Top -20, bottom 1 and reach 21 become -22, 3 and 23.
    double top = std::min(hit.top, -16) - 2;
    double bottom = std::max(hit.bottom, 0) + 2;
    double reach = hit.reach + 2;
    // Both facings overlap the origin by 2 and mirror each other: a reach of 23 spans -2 to 23
    // facing right and -23 to 2 facing left. A facing of 0 counts as right.
    double left = facing >= 0 ? -2.0 : -reach;
    return {left, FEET + top, reach + 2, bottom - top};
}

std::vector<PlayerAttack::TimedHit> PlayerAttack::timed_hits(const std::string& sprite_set, const std::string& anim,
                                                             int facing) {
    double rate = fps(sprite_set, anim);
    std::vector<TimedHit> out;
    // The rate is a double, so the division keeps fractions: frame 3 at 12 fps strikes at 0.25 s.
    for (const Hit& h : hits(sprite_set, anim)) out.push_back({h.frame / rate, hit_rect(h, facing)});
    return out;
}

double PlayerAttack::last_hit_time(const std::string& sprite_set, const std::string& anim) {
    double rate = fps(sprite_set, anim);
    double t = 0.0;
    // Takes the largest time, so the strikes need not be listed in order.
    for (const Hit& h : hits(sprite_set, anim)) t = std::max(t, h.frame / rate);
    return t;
}

std::string PlayerAttack::attack_anim(const std::string& weapon_type, bool heavy) {
    const WeaponMoves::Row& row = WeaponMoves::of(weapon_type);
    return heavy ? row.heavy.anim : row.light.anim;
}

double PlayerAttack::heavy_extra_cost(const std::string& class_id, const std::string& weapon_type) {
    // The templar's surcharge replaces the weapon's own; the two are not added.
    if (HeroClasses::resolve(class_id) == "templar") return SMITE_EXTRA_COST;
    return WeaponMoves::of(weapon_type).heavy_extra_cost;
}

double PlayerAttack::heavy_cost(const std::string& class_id, const std::string& weapon_type) {
    return HEAVY_COST + heavy_extra_cost(class_id, weapon_type);
}
