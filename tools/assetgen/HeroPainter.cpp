/*
 * Builds the animation plans for five hero sprite sets; pixels are painted later, when a plan's
 * callbacks run. A function per class creates a shared Hero, fills in its resting stance, and
 * derives the key poses of its attacks and block from that stance. hero_set joins these with idle,
 * walk, hurt and death, which are worked out from the same stance. A set's setup callback has to
 * run before its paint callbacks, because it registers the colours on the rig and writes their
 * ids, the body build and the gear callbacks into the Hero. Each paint callback then picks the
 * pose for its frame and passes it to paint_biped, which is given the build holding that gear.
 */
#include <cmath>
#include <memory>

#include "assetgen/BipedRig.hpp"
#include "assetgen/SpriteSetPlan.hpp"

// The five hero classes, painted on one biped rig: each class has its build, its palette,
// its gear and its own key poses for the three attacks. Strike keys sit on the frames where
// the hero's attack table lands its hits.
namespace {

constexpr double PI = 3.14159265358979;

// Ids returned by rig.material during setup, with -1 for a material the class doesn't register.
// The names are roles more than colours: the knight's red is an orange used for the burning blade.
// The ids belong to the rig that setup last ran on.
struct HeroMats {
    int skin = -1, hair = -1, eye = -1, steel = -1, steel_d = -1, gold = -1, white = -1, cloth = -1, cloth2 = -1;
    int leather = -1, boot = -1, wood = -1, gem = -1, dark = -1, red = -1, blade = -1, beard = -1;
};

// State shared by a class's setup and paint callbacks. The stance is read while the key poses are
// built, so changing it afterwards affects idle and walk, which read it per frame, but not keys
// already made.
struct Hero {
    HeroMats m;
    BipedBuild b;
    Pose stance;  // how the class holds its weapon at rest
    // Colour of the arc behind a swung weapon; a pose with glow above 0 uses the glow colour for
    // the arc instead.
    Rgba smear{235, 240, 255, 120};
    Rgba glow{255, 200, 90, 170};
    double arm_swing = 0.45;  // how far the free arm swings while walking
};
using HeroPtr = std::shared_ptr<Hero>;

// The spot where paint_biped places the hero. It has to agree with feet_x and feet_y in hero_set,
// or the sprite would be drawn away from its declared foot position.
P2 feet_point() { return {50, 80}; }

// Rounds down instead of toward zero, so -0.5 lands in pixel -1 and not in pixel 0.
int px(double v) { return static_cast<int>(std::floor(v)); }

// ---- weapons and gear ---------------------------------------------------------------

void paint_sword(SpriteRig& rig, const Hero& h, P2 hand, double a, double len, const Pose& p, P2 pivot) {
    // Distances run from the hand along the weapon's angle, and a fourth argument shifts the point
    // sideways. The grip thus starts 2.2 behind the hand, and the guard below spans 2 to either
    // side.
    rig.capsule(Joints::along(hand, a, -2.2), Joints::along(hand, a, 0.5), 0.6, h.m.leather);
    rig.capsule(Joints::along(hand, a, 1.2, -2.0), Joints::along(hand, a, 1.2, 2.0), 0.6, h.m.gold);
    if (p.smear > 0) {
        P2 tip = Joints::along(hand, a, len);
        // The arc turns about the pivot, which callers set to the shoulder. Its outer edge lies
        // just past the tip, and its inner edge stays clear of the hand and at most 5 inside the
        // outer one. With the hand 10 and the tip 22 from the shoulder, r1 is 22.8 and r0 is
        // max(11.5, 17.8) = 17.8.
        double r1 = std::hypot(tip.x - pivot.x, tip.y - pivot.y) + 0.8;
        double r0 = std::max(std::hypot(hand.x - pivot.x, hand.y - pivot.y) + 1.5, r1 - 5.0);
        // The swapped arguments, x before y, measure the angle from straight down: a tip level
        // with the pivot and in front of it gives about 1.57. The arc then runs from ta + smear,
        // where the swing came from, to the weapon's present angle.
        double ta = std::atan2(tip.x - pivot.x, tip.y - pivot.y);
        rig.smear(pivot, r0, r1, ta + p.smear, ta, p.glow > 0 ? h.glow : h.smear);
    }
    // A class without a red material keeps its normal blade even when the pose glows; without the
    // check, -1 would reach the rig as a material id.
    int blade = p.glow > 0 && h.m.red >= 0 ? h.m.red : h.m.blade;
    rig.taper(Joints::along(hand, a, 1.8), Joints::along(hand, a, len), 1.05, 0.45, blade);
    // The halo scales with the blade: at length 12 it is centred 7.2 from the hand with radius
    // 5.4.
    if (p.glow > 0) rig.glow(Joints::along(hand, a, len * 0.6), len * 0.45, h.glow);
}

// Handle first, then the head across its end, so the head covers the wood. The arc works as in
// paint_sword, with wider margins because the head is thicker than a blade tip.
void paint_hammer(SpriteRig& rig, const Hero& h, P2 hand, double a, const Pose& p, P2 pivot) {
    const double len = 11;
    if (p.smear > 0) {
        P2 tip = Joints::along(hand, a, len + 1);
        double r1 = std::hypot(tip.x - pivot.x, tip.y - pivot.y) + 2;
        double r0 = std::max(std::hypot(hand.x - pivot.x, hand.y - pivot.y) + 3, r1 - 5.0);
        double ta = std::atan2(tip.x - pivot.x, tip.y - pivot.y);
        rig.smear(pivot, r0, r1, ta + p.smear, ta, p.glow > 0 ? h.glow : h.smear);
    }
    rig.capsule(Joints::along(hand, a, -3), Joints::along(hand, a, len), 0.65, h.m.wood);
    // With len at 11 the head reaches from 9 to 13.2 along the handle and sticks out on both
    // sides; the thin white strip after it brightens one face.
    rig.poly({Joints::along(hand, a, len - 2, -3.2), Joints::along(hand, a, len - 2, 3.6),
              Joints::along(hand, a, len + 2.2, 3.6), Joints::along(hand, a, len + 2.2, -3.2)},
             h.m.gold);
    rig.capsule(Joints::along(hand, a, len - 0.6, -3.0), Joints::along(hand, a, len + 0.8, -3.0), 0.5, h.m.white);
    if (p.glow > 0) rig.glow(Joints::along(hand, a, len), 7, h.glow);
}

// The blade sits on one side of the handle and flares outward: 4 long next to the wood (6.5 to
// 10.5) and 8 long at the edge (4.5 to 12.5). It takes no pose, so it draws neither arc nor glow.
void paint_axe(SpriteRig& rig, const Hero& h, P2 hand, double a) {
    const double len = 10;
    rig.capsule(Joints::along(hand, a, -2), Joints::along(hand, a, len + 1), 0.6, h.m.wood);
    rig.poly({Joints::along(hand, a, len - 3.5, 0.4), Joints::along(hand, a, len - 5.5, 4.2),
              Joints::along(hand, a, len + 2.5, 4.8), Joints::along(hand, a, len + 0.5, 0.4)},
             h.m.steel);
    rig.capsule(Joints::along(hand, a, len - 4.8, 4.3), Joints::along(hand, a, len + 1.8, 4.6), 0.45, h.m.white);
}

void paint_kite_shield(SpriteRig& rig, const Hero& h, P2 c, double tilt) {
    // Shield points are written upright as offsets from the centre c and turned together by tilt,
    // so the cross and rim stay in place on the shield at any angle.
    auto at = [&](double x, double y) { return rotate_about(c + P2{x, y}, c, tilt); };
    rig.poly({at(-3.2, -4.5), at(3.2, -4.5), at(3.2, 1.0), at(0, 5.5), at(-3.2, 1.0)}, h.m.cloth);
    rig.line(at(0, -3.6), at(0, 3.4), h.m.white, 2);
    rig.line(at(-2.2, -1.6), at(2.2, -1.6), h.m.white, 2);
    rig.line(at(-3.2, -4.8), at(3.2, -4.8), h.m.gold, 3);
}

// Paints a dark body, a smaller steel plate on top that leaves a dark rim, and then the red boss.
// Later shapes cover earlier ones, so this order matters.
void paint_tower_shield(SpriteRig& rig, const Hero& h, P2 c, double tilt, const Pose& p) {
    auto at = [&](double x, double y) { return rotate_about(c + P2{x, y}, c, tilt); };
    rig.poly({at(-2.5, -7.5), at(3.5, -8.0), at(3.8, 5.0), at(0.5, 7.8), at(-2.5, 5.5)}, h.m.dark);
    rig.poly({at(-1.0, -6.0), at(2.3, -6.3), at(2.4, 4.2), at(0.6, 6.0), at(-1.0, 4.4)}, h.m.steel_d);
    rig.disc(at(0.7, -0.6), 1.3, h.m.red);
    rig.dot(px(at(0.3, -1.1).x), px(at(0.3, -1.1).y), h.m.red, 3);
    if (p.glow > 0) {
        // The cannon mouth opens at the shield's face.
        rig.disc(at(3.6, -0.6), 1.6, h.m.steel_d);
        // The flare sits ahead of the muzzle and has a radius of 4.5 as soon as glow passes 0: 0.2
        // gives 5, and 1 gives 7.
        rig.glow(at(6.5, -0.6), 4.5 + 2.5 * p.glow, h.glow);
    }
}

void paint_staff(SpriteRig& rig, const Hero& h, P2 hand, double a, const Pose& p) {
    // The shaft reaches 7 behind the hand and 12.5 ahead. The two gold prongs start 1.6 to either
    // side and meet at 13.2, just under the orb centred at 14.3.
    rig.capsule(Joints::along(hand, a, -7), Joints::along(hand, a, 12.5), 0.6, h.m.wood);
    rig.capsule(Joints::along(hand, a, 12.2, -1.6), Joints::along(hand, a, 13.2, 0), 0.5, h.m.gold);
    rig.capsule(Joints::along(hand, a, 12.2, 1.6), Joints::along(hand, a, 13.2, 0), 0.5, h.m.gold);
    P2 orb = Joints::along(hand, a, 14.3);
    rig.disc(orb, 1.7, h.m.gem);
    // The highlight is offset in picture directions, up and to the left, so the light doesn't turn
    // with the staff.
    rig.dot(px(orb.x - 0.6), px(orb.y - 0.6), h.m.gem, 3);
    if (p.glow > 0) rig.glow(orb, 4 + 3 * p.glow, h.glow);
}

// ---- poses -------------------------------------------------------------------------------

Pose with_legs(Pose p, double hip_f, double kn_f, double hip_b, double kn_b) {
    // p is a copy, so the caller's pose stays as it was. The arguments go hip then knee, front leg
    // before back leg.
    p.hip_f = hip_f, p.kn_f = kn_f, p.hip_b = hip_b, p.kn_b = kn_b;
    return p;
}

// A relaxed stance with the feet a little apart.
Pose base_stance(const Pose& arms) { return with_legs(arms, 0.22, 0.12, -0.2, 0.08); }

// Follows one full cosine wave, so frame n would equal frame 0 and the loop closes without a jump.
// With n = 6, breath runs 0, 0.25, 0.75, 1, 0.75, 0.25, and the rounded bob is 0, 0, 1, 1, 1, 0.
Pose idle_pose(const Hero& h, int i, int n) {
    Pose p = base_stance(h.stance);
    double breath = 0.5 - 0.5 * std::cos(2 * PI * i / n);
    p.bob = std::round(breath);  // one pixel down and up: the chest rises and falls
    p.sh_f += 0.06 * breath;
    p.sh_b -= 0.08 * breath;
    // The arm offsets are added to the stance, but the head angle is assigned and so replaces a
    // head angle set there.
    p.head = -0.05 * breath;
    return p;
}

// Starts from the bare stance, since hips and knees are overwritten here anyway. The hips swing in
// opposite directions and the walk repeats after n frames.
Pose walk_pose(const Hero& h, int i, int n, double stride = 0.55) {
    double ph = 2 * PI * i / n;
    Pose p = h.stance;
    p.hip_f = stride * std::sin(ph);
    p.hip_b = -stride * std::sin(ph);
    // A knee bends while its own leg swings forward. With n = 8, frame 0 has the front knee at
    // 0.15 + 0.9 = 1.05 and the back one at 0.15; at frame 2 the legs are furthest apart and both
    // knees are at 0.15; at frame 4 the back knee bends. Clamping at 0 keeps the other knee from
    // bending backward.
    p.kn_f = 0.15 + 0.9 * std::max(0.0, std::cos(ph));
    p.kn_b = 0.15 + 0.9 * std::max(0.0, -std::cos(ph));
    // The back arm moves against the back leg, as in a natural walk. Classes that carry something
    // in that hand lower arm_swing to keep it steady.
    p.sh_b = h.stance.sh_b + h.arm_swing * std::sin(ph);
    p.sh_f = h.stance.sh_f - 0.15 * std::sin(ph);
    p.lean = h.stance.lean + 0.08;
    return p;
}

// k scales the recoil, with 1 the full hit. Torso and arms return to the stance as k falls, but
// hip_f and kn_b are assigned, so at k = 0 they are 0 instead of the base stance values.
Pose hurt_pose(const Hero& h, double k) {
    Pose p = base_stance(h.stance);
    p.lean = h.stance.lean - 0.45 * k;
    p.head = -0.35 * k;
    p.sh_f = h.stance.sh_f - 0.5 * k;
    p.sh_b = h.stance.sh_b - 0.7 * k;
    p.hip_f = 0.45 * k;
    p.kn_b = 0.3 * k;
    p.dx = -1.5 * k;
    return p;
}

// Each pose copies the one before, so a field that isn't named carries over from the earlier
// stage. The stages are recoil, buckling knees, falling back, landing and settling.
std::vector<PoseKey> death_keys(const Hero& h) {
    Pose a = hurt_pose(h, 1.0);
    Pose b = a;
    b.bob = 2.5, b.kn_f = 0.9, b.kn_b = 1.0, b.lean = -0.2, b.sh_b = 1.2;
    Pose c = b;
    c.rot = -0.85, c.head = -0.4, c.sh_f = 2.4, c.sh_b = 2.6, c.hip_f = 0.6, c.kn_f = 0.5;
    Pose d = c;
    d.rot = -1.52, d.head = 0.1, d.sh_f = 2.9, d.el_f = 0.2, d.sh_b = 2.7, d.hip_f = 0.3, d.kn_f = 0.3, d.kn_b = 0.4;
    // Cancels the crouch inherited from the buckling pose, which would otherwise still shift the
    // lying body down by 2.5.
    d.bob = 0;
    Pose e = d;
    // -1.57 is about a quarter turn, which lays the body flat.
    e.rot = -1.57, e.head = 0.25, e.sh_f = 3.0, e.sh_b = 2.9;
    // Key times count frames and may be fractional; 2.5 lies between frames 2 and 3. The last pose
    // is given at 5 and 6, so the body lies still for the final two frames.
    return {{0, a}, {1, b}, {2.5, c}, {4, d}, {5, e}, {6, e}};
}

// The hit is strongest on the first frame and eases off, but it stops at 0.3, short of the full
// stance.
std::vector<PoseKey> hurt_keys(const Hero& h) { return {{0, hurt_pose(h, 1.0)}, {1, hurt_pose(h, 0.8)}, {2, hurt_pose(h, 0.3)}}; }

// Wraps a key list in a plan. The callback holds its own copy of the keys and a share of the Hero,
// so it stays valid after the class function returns. It reads h->b when painting, which is how it
// sees the build that setup fills in later.
AnimPlan anim(const std::string& name, int frames, double fps, bool loop, HeroPtr h, std::vector<PoseKey> keys) {
    AnimPlan a{name, frames, fps, loop, nullptr};
    a.paint = [h, keys](SpriteRig& rig, int i) { paint_biped(rig, h->b, sample_keys(keys, i), feet_point()); };
    return a;
}

// Assembles a set in a fixed order: idle, walk, the attacks, hurt, death, block.
SetPlan hero_set(const std::string& id, HeroPtr h, std::function<void(SpriteRig&, Hero&)> setup,
                 std::vector<AnimPlan> attacks, std::vector<PoseKey> block) {
    SetPlan s;
    s.id = id;
    s.feet_x = 50, s.feet_y = 80;
    // The closure passes on the same Hero that the paint callbacks hold, so material ids written
    // here reach them.
    s.setup = [h, setup](SpriteRig& rig) { setup(rig, *h); };
    // The frame count stands both in the plan and in the idle_pose call. Change the two together,
    // or the loop no longer closes; the walk's 8 works the same way.
    AnimPlan idle{"idle", 6, 6, true, [h](SpriteRig& rig, int i) { paint_biped(rig, h->b, idle_pose(*h, i, 6), feet_point()); }};
    AnimPlan walk{"walk", 8, 12, true, [h](SpriteRig& rig, int i) { paint_biped(rig, h->b, walk_pose(*h, i, 8), feet_point()); }};
    s.anims.push_back(idle);
    s.anims.push_back(walk);
    for (AnimPlan& a : attacks) s.anims.push_back(a);
    s.anims.push_back(anim("hurt", 3, 10, false, h, hurt_keys(*h)));
    s.anims.push_back(anim("death", 7, 10, false, h, death_keys(*h)));
    // Three frames, so the block keys of the classes sit at 0, 1 and 2.
    s.anims.push_back(anim("block", 3, 10, false, h, block));
    return s;
}

// Copies base and overwrites the named fields through member pointers. Values are absolute, not
// added to the base, and fields left out keep what base had, including its smear and glow. If a
// field is listed twice, the later value wins.
Pose pose_of(const Pose& base, std::initializer_list<std::pair<double Pose::*, double>> sets) {
    Pose p = base;
    for (auto& [field, v] : sets) p.*field = v;
    return p;
}

// ---- the classes --------------------------------------------------------------------

SetPlan knight() {
    auto h = std::make_shared<Hero>();
    h->stance = Pose{};
    h->stance.sh_f = 0.5, h->stance.el_f = 0.9, h->stance.wpn = 1.35;  // sword up and forward
    h->stance.sh_b = 0.9, h->stance.el_b = 0.5;                         // shield before the chest
    // Well below the default 0.45, so the shield arm hardly moves while walking.
    h->arm_swing = 0.12;
    // Captures nothing and gets the Hero as a parameter when the set is prepared. Materials have
    // to be registered before the build fields below, because those copy the ids and would
    // otherwise copy -1.
    auto setup = [](SpriteRig& rig, Hero& k) {
        k.m.skin = rig.material(make_ramp(0xe0a47a));
        k.m.steel = rig.material(make_ramp(0xa2acbc));
        k.m.steel_d = rig.material(make_ramp(0x6a7284));
        k.m.gold = rig.material(make_ramp(0xe2b443));
        k.m.white = rig.material(make_ramp(0xeeeae0));
        k.m.cloth = rig.material(make_ramp(0x3d63b8));
        k.m.red = rig.material(make_ramp(0xf08a2c));
        // One red ramp serves both the cape and the plume.
        k.m.cloth2 = rig.material(make_ramp(0xc2393c));
        k.m.leather = rig.material(make_ramp(0x7a5032));
        k.m.boot = rig.material(make_ramp(0x5a4436));
        k.m.blade = rig.material(make_ramp(0xc8d2de));
        k.m.eye = rig.material(make_ramp(0x202030));
        BipedBuild& b = k.b;
        // The build is given no hair or eye material, as head_gear paints a helmet with a dark
        // slit over the head.
        b.skin = k.m.steel, b.torso_mat = k.m.steel, b.leg_mat = k.m.steel_d, b.boot_mat = k.m.boot;
        b.arm_mat = k.m.steel, b.hand_mat = k.m.leather;
        // The knight carries the shield in the far hand and holds it before the chest; the other
        // four classes leave this flag alone.
        b.far_arm_in_front = true;
        // A plain pointer on purpose: these callbacks are stored inside the Hero, so a shared
        // pointer here would make it own itself and it would never be freed. The plan callbacks
        // keep it alive instead.
        Hero* hp = &k;
        b.back_gear = [hp](SpriteRig& r, const Joints& j, const Pose& p) {
            // A short blue cape that trails behind.
            P2 n = j.at_body(j.neck, -1.0, 0.5);
            // The lower back corner moves out as the body drops: with bob 2.5 its offset goes from
            // -3.6 to -4.35.
            r.poly({n, j.at_body(j.neck, -3.6 - p.bob * 0.3, 8.5), j.at_body(j.neck, -1.0, 9.0), j.at_body(j.neck, 1.0, 1.0)},
                   hp->m.cloth2);
        };
        b.torso_gear = [hp](SpriteRig& r, const Joints& j, const Pose&) {
            // The top corners hang on the neck and the lower ones on the hip, so the cloth follows
            // the torso as it leans.
            r.poly({j.at_body(j.neck, -2.0, 2.0), j.at_body(j.neck, 2.2, 2.0), j.at_body(j.hip, 2.4, 2.2),
                    j.at_body(j.hip, -1.8, 2.2)},
                   hp->m.cloth);
            r.capsule(j.at_body(j.hip, -2.4, -0.6), j.at_body(j.hip, 2.4, -0.6), 0.55, hp->m.leather);
            r.disc(j.sh_f, 1.8, hp->m.steel);
        };
        b.head_gear = [hp](SpriteRig& r, const Joints& j, const Pose&) {
            r.poly({j.at_head(-3.6, -1.5), j.at_head(-1.0, -3.9), j.at_head(2.2, -3.6), j.at_head(3.8, -1.0),
                    j.at_head(3.8, 2.2), j.at_head(-3.6, 3.2)},
                   hp->m.steel);
            // Drawn after the helmet shape, which would otherwise cover the slit.
            r.line(j.at_head(0.8, -0.2), j.at_head(3.6, -0.2), hp->m.eye, 0);
            r.taper(j.at_head(-0.8, -3.8), j.at_head(-5.5, -3.6), 1.3, 0.6, hp->m.cloth2);
        };
        b.near_hand = [hp](SpriteRig& r, const Joints& j, const Pose& p) {
            paint_sword(r, *hp, j.hand_f, j.wpn_f, 12, p, j.sh_f);
        };
        b.far_hand = [hp](SpriteRig& r, const Joints& j, const Pose&) {
            // The shield turns halfway from the body's rotation to its up angle: 0 and 0.4 give
            // 0.2. It therefore leans less than the torso but still turns over with a falling
            // body.
            paint_kite_shield(r, *hp, j.hand_b + P2{1.2, 0.5}, j.rot + (j.up_angle - j.rot) * 0.5);
        };
    };
    const Pose& s = h->stance;
    Pose ready = base_stance(s);
    // A shoulder angle of 0 hangs straight down, about 1.57 points forward and about 3.14 straight
    // up. At 3.5 the sword arm is thus raised past the top and slightly behind.
    Pose wind = pose_of(ready, {{&Pose::sh_f, 3.5}, {&Pose::el_f, 0.2}, {&Pose::wpn, 0.4}, {&Pose::lean, -0.12},
                                 {&Pose::sh_b, 0.5}});
    // The arm is now nearly level at 1.45, and the smear of 1.9 radians fills in the path from the
    // raised position.
    Pose strike = pose_of(ready, {{&Pose::sh_f, 1.45}, {&Pose::el_f, 0.1}, {&Pose::wpn, 0.15}, {&Pose::lean, 0.28},
                                   {&Pose::hip_f, 0.55}, {&Pose::kn_b, 0.35}, {&Pose::smear, 1.9}, {&Pose::sh_b, 0.4}});
    // Built from the strike, so the forward step stays while the arm sinks; the smear has to be
    // cleared or it would last into the recovery.
    Pose follow = pose_of(strike, {{&Pose::sh_f, 0.9}, {&Pose::wpn, 0.35}, {&Pose::smear, 0}, {&Pose::lean, 0.2}});
    std::vector<AnimPlan> attacks;
    // The strike sits on whole frame 3, so one frame shows it exactly. The wind-up at 1.4 falls
    // between frames 1 and 2.
    attacks.push_back(anim("attack1", 6, 14, false, h, {{0, ready}, {1.4, wind}, {3, strike}, {4, follow}, {5, ready}}));
    Pose low_wind = pose_of(strike, {{&Pose::sh_f, -0.6}, {&Pose::el_f, 0.8}, {&Pose::wpn, 1.6}, {&Pose::lean, 0.05},
                                      {&Pose::smear, 0}, {&Pose::hip_f, 0.3}});
    Pose push = pose_of(ready, {{&Pose::sh_f, 1.75}, {&Pose::el_f, 0}, {&Pose::wpn, 0.1}, {&Pose::lean, 0.35},
                                 {&Pose::hip_f, 0.7}, {&Pose::kn_b, 0.45}, {&Pose::dx, 2}, {&Pose::smear, -1.8}, {&Pose::sh_b, 0.3}});
    // The first cut lands on frame 3 and the second on frame 7, with a low wind-up between them
    // instead of a return to ready.
    attacks.push_back(anim("attack2", 10, 16, false, h,
                           {{0, ready}, {1.4, wind}, {3, strike}, {4.2, follow}, {5.6, low_wind}, {7, push},
                            {8.2, pose_of(push, {{&Pose::smear, 0}, {&Pose::sh_f, 2.0}})}, {9, ready}}));
    Pose crouch = pose_of(ready, {{&Pose::bob, 2.5}, {&Pose::kn_f, 0.8}, {&Pose::kn_b, 0.9}, {&Pose::sh_f, -0.9},
                                   {&Pose::el_f, 0.3}, {&Pose::wpn, 0.6}, {&Pose::lean, 0.15}});
    Pose high = pose_of(wind, {{&Pose::sh_f, 3.8}, {&Pose::glow, 1}, {&Pose::lean, -0.2}});
    // Glow 1 makes paint_sword switch to the orange blade, the glow-coloured arc and the halo. The
    // arc also grows from the ordinary strike's 1.9 to 2.6.
    Pose blaze = pose_of(strike, {{&Pose::glow, 1}, {&Pose::smear, 2.6}, {&Pose::sh_f, 1.3}, {&Pose::hip_f, 0.75},
                                   {&Pose::kn_b, 0.55}, {&Pose::dx, 1.5}});
    attacks.push_back(anim("attack3", 10, 14, false, h,
                           {{0, ready}, {2, crouch}, {4.5, high}, {7, blaze},
                            {8.2, pose_of(follow, {{&Pose::glow, 0.5}})}, {9, ready}}));
    Pose guard = pose_of(ready, {{&Pose::sh_b, 1.5}, {&Pose::el_b, 0.3}, {&Pose::bob, 1}, {&Pose::lean, 0.12},
                                  {&Pose::sh_f, 0.2}, {&Pose::el_f, 1.2}, {&Pose::kn_f, 0.4}});
    // Frames 1 and 2 share the guard pose, so the animation ends with the shield fully raised.
    return hero_set("knight", h, setup, attacks, {{0, ready}, {1, guard}, {2, guard}});
}

SetPlan templar() {
    auto h = std::make_shared<Hero>();
    h->stance.sh_f = 0.3, h->stance.el_f = 0.8, h->stance.wpn = 1.9;  // hammer on the shoulder side
    h->stance.sh_b = 0.5, h->stance.el_b = 0.6;
    h->glow = {255, 236, 140, 190};
    // Same order as for the knight: materials, then build, then gear. There is no far_hand
    // callback, so that hand stays empty.
    auto setup = [](SpriteRig& rig, Hero& k) {
        k.m.skin = rig.material(make_ramp(0xdfa27a));
        k.m.white = rig.material(make_ramp(0xf0ece0));
        k.m.steel = rig.material(make_ramp(0xc8c2b4));
        k.m.gold = rig.material(make_ramp(0xe6b84a));
        k.m.cloth2 = rig.material(make_ramp(0xc0343a));
        k.m.cloth = rig.material(make_ramp(0xf4f0e4));
        k.m.wood = rig.material(make_ramp(0x8a5a34));
        k.m.leather = rig.material(make_ramp(0x8a6a3a));
        k.m.boot = rig.material(make_ramp(0xa89a80));
        k.m.eye = rig.material(make_ramp(0x2a2028));
        BipedBuild& b = k.b;
        // A stocky build: thigh and shin add up to 9.6, against 11.2 for the swordsman.
        b.torso_r = 3.0, b.leg_r = 1.6, b.arm_r = 1.3, b.thigh = 4.8, b.shin = 4.8;
        b.skin = k.m.white, b.torso_mat = k.m.white, b.leg_mat = k.m.steel, b.boot_mat = k.m.gold;
        b.arm_mat = k.m.white, b.hand_mat = k.m.gold;
        Hero* hp = &k;
        b.back_gear = [hp](SpriteRig& r, const Joints& j, const Pose& p) {
            P2 n = j.at_body(j.neck, -1.0, 0.5);
            r.poly({n, j.at_body(j.neck, -4.5 - p.bob * 0.3, 10.5), j.at_body(j.neck, -0.8, 11.0), j.at_body(j.neck, 1.0, 1.0)},
                   hp->m.cloth2);
        };
        b.torso_gear = [hp](SpriteRig& r, const Joints& j, const Pose&) {
            r.poly({j.at_body(j.neck, -2.2, 1.8), j.at_body(j.neck, 2.6, 1.8), j.at_body(j.hip, 3.0, 3.0),
                    j.at_body(j.hip, -2.2, 3.0)},
                   hp->m.cloth);
            // The centre follows the torso, but the arms of the cross are added in picture
            // directions, so the cross stays upright when the body leans.
            P2 c = j.at_body(j.neck, 0.6, 4.2);
            r.line(c + P2{0, -2}, c + P2{0, 2}, hp->m.cloth2, 1);
            r.line(c + P2{-1.5, -0.6}, c + P2{1.5, -0.6}, hp->m.cloth2, 1);
            r.capsule(j.at_body(j.hip, -2.6, -0.6), j.at_body(j.hip, 2.8, -0.6), 0.6, hp->m.gold);
            r.disc(j.sh_f, 2.0, hp->m.gold);
        };
        b.head_gear = [hp](SpriteRig& r, const Joints& j, const Pose&) {
            r.poly({j.at_head(-3.6, -2.6), j.at_head(-2.2, -3.9), j.at_head(3.0, -3.9), j.at_head(3.8, -2.2),
                    j.at_head(3.8, 3.2), j.at_head(-3.6, 3.2)},
                   hp->m.white);
            r.line(j.at_head(1.2, -0.4), j.at_head(3.6, -0.4), hp->m.eye, 0);
            r.line(j.at_head(2.4, -3.4), j.at_head(2.4, 2.8), hp->m.gold, 2);
            r.line(j.at_head(-3.4, -3.9), j.at_head(2.8, -3.9), hp->m.gold, 3);
        };
        b.near_hand = [hp](SpriteRig& r, const Joints& j, const Pose& p) { paint_hammer(r, *hp, j.hand_f, j.wpn_f, p, j.sh_f); };
    };
    Pose ready = base_stance(h->stance);
    // A long low thrust: the hammer driven forward like a lance.
    Pose draw = pose_of(ready, {{&Pose::sh_f, -0.5}, {&Pose::el_f, 2.0}, {&Pose::wpn, 0.1}, {&Pose::dx, -1},
                                 {&Pose::lean, -0.05}, {&Pose::bob, 1}});
    // The lunge spreads the hips and lowers the body by 2.5 to match. A smear of 0.01 passes the
    // test in paint_hammer, yet the arc spans just a hundredth of a radian, as suits a straight
    // thrust.
    Pose thrust = pose_of(ready, {{&Pose::sh_f, 1.45}, {&Pose::el_f, 0.1}, {&Pose::wpn, 0.05}, {&Pose::lean, 0.35},
                                   {&Pose::hip_f, 0.85}, {&Pose::kn_f, 0.3}, {&Pose::hip_b, -0.45}, {&Pose::bob, 2.5},
                                   {&Pose::dx, 2}, {&Pose::smear, 0.01}});
    std::vector<AnimPlan> attacks;
    attacks.push_back(anim("attack1", 7, 14, false, h,
                           {{0, ready}, {2.4, draw}, {4, thrust}, {5.2, pose_of(thrust, {{&Pose::smear, 0}})}, {6, ready}}));
    Pose lift = pose_of(ready, {{&Pose::sh_f, 3.4}, {&Pose::el_f, 0.3}, {&Pose::wpn, 0.2}, {&Pose::lean, -0.18},
                                 {&Pose::sh_b, 3.0}, {&Pose::glow, 1}});
    // The arm ends at 1.05, below level, so the hammer finishes near the ground; the glow lit
    // during the lift stays at full strength.
    Pose slam = pose_of(ready, {{&Pose::sh_f, 1.05}, {&Pose::el_f, 0.2}, {&Pose::wpn, 0.3}, {&Pose::lean, 0.32},
                                 {&Pose::hip_f, 0.6}, {&Pose::kn_b, 0.5}, {&Pose::bob, 2}, {&Pose::smear, 2.2},
                                 {&Pose::glow, 1}, {&Pose::sh_b, 0.9}});
    // The lift is held from 2 to 3.5 with the arm still creeping from 3.4 to 3.6, so the pause
    // isn't frozen before the slam on frame 5.
    attacks.push_back(anim("attack2", 8, 12, false, h,
                           {{0, ready}, {2, lift}, {3.5, pose_of(lift, {{&Pose::sh_f, 3.6}})}, {5, slam},
                            {6.4, pose_of(slam, {{&Pose::smear, 0}, {&Pose::glow, 0.4}})}, {7, ready}}));
    Pose cut1 = pose_of(slam, {{&Pose::smear, 1.8}, {&Pose::bob, 1}});
    // Inherits glow 1 from the slam, so the hammer stays lit between the two cuts and fades after
    // the second.
    Pose back_up = pose_of(slam, {{&Pose::sh_f, -0.5}, {&Pose::el_f, 1.2}, {&Pose::wpn, 1.8}, {&Pose::smear, 0}, {&Pose::lean, 0.1}});
    Pose cut2 = pose_of(ready, {{&Pose::sh_f, 2.5}, {&Pose::el_f, 0.1}, {&Pose::wpn, 0.2}, {&Pose::lean, 0.1},
                                 {&Pose::hip_f, 0.5}, {&Pose::smear, -2.2}, {&Pose::glow, 1}});
    attacks.push_back(anim("attack3", 10, 12, false, h,
                           {{0, ready}, {1.5, lift}, {3, cut1}, {5, back_up}, {7, cut2},
                            {8.2, pose_of(cut2, {{&Pose::smear, 0}, {&Pose::glow, 0.4}})}, {9, ready}}));
    Pose guard = pose_of(ready, {{&Pose::sh_f, 1.2}, {&Pose::el_f, 1.4}, {&Pose::wpn, 0.9}, {&Pose::bob, 1},
                                  {&Pose::lean, 0.1}, {&Pose::sh_b, 1.3}, {&Pose::el_b, 1.0}});
    // The set id differs from the function name, as it also does for the black knight.
    return hero_set("knight_templar", h, setup, attacks, {{0, ready}, {1, guard}, {2, guard}});
}

SetPlan swordsman() {
    auto h = std::make_shared<Hero>();
    h->stance.sh_f = 0.35, h->stance.el_f = 0.7, h->stance.wpn = 1.65;  // long blade low and forward
    h->stance.sh_b = -0.3, h->stance.el_b = 0.4, h->stance.lean = 0.08;
    // Stronger than the default arc colour, with a last value of 160 instead of 120.
    h->smear = {210, 240, 255, 160};
    auto setup = [](SpriteRig& rig, Hero& k) {
        k.m.skin = rig.material(make_ramp(0xe8b08a));
        k.m.hair = rig.material(make_ramp(0x3a2a2e));
        k.m.eye = rig.material(make_ramp(0x1a1420));
        k.m.cloth = rig.material(make_ramp(0x3f8a78));
        k.m.cloth2 = rig.material(make_ramp(0xd8433a));
        k.m.leather = rig.material(make_ramp(0x8c6040));
        k.m.boot = rig.material(make_ramp(0x4e3a30));
        k.m.steel = rig.material(make_ramp(0x4c5670));
        k.m.gold = rig.material(make_ramp(0xd6a840));
        k.m.blade = rig.material(make_ramp(0xd4e0ec));
        BipedBuild& b = k.b;
        b.torso_r = 2.3, b.leg_r = 1.25, b.arm_r = 1.05, b.thigh = 5.6, b.shin = 5.6, b.torso = 7.6, b.head_r = 3.3;
        // This class shows its face, so skin, hair and eye are all handed to the build.
        b.skin = k.m.skin, b.hair = k.m.hair, b.eye = k.m.eye, b.torso_mat = k.m.cloth, b.leg_mat = k.m.steel;
        b.boot_mat = k.m.boot, b.arm_mat = k.m.skin, b.hand_mat = k.m.leather;
        Hero* hp = &k;
        b.back_gear = [hp](SpriteRig& r, const Joints& j, const Pose& p) {
            // The scarf tail streams behind, longer when moving.
            double wave = 0.8 * std::sin(p.hip_f * 3 + p.lean * 4);
            // The wave comes from the pose and not from a frame counter, so equal poses give equal
            // scarves and loops close. While walking, hip_f 0.55 with lean 0.16 gives about 0.6
            // and hip_f -0.55 about -0.68, which moves the tail's end between 7.2 and 5.9.
            P2 knot = j.at_head(-1.8, 3.2);
            P2 mid = j.at_head(-4.5, 4.4 + wave * 0.5);
            // Both pieces meet at mid with radius 0.8, so the scarf narrows without a step.
            r.taper(knot, mid, 1.1, 0.8, hp->m.cloth2);
            r.taper(mid, j.at_head(-6.8, 6.6 + wave), 0.8, 0.4, hp->m.cloth2);
        };
        b.torso_gear = [hp](SpriteRig& r, const Joints& j, const Pose&) {
            r.capsule(j.at_body(j.hip, -2.0, -0.8), j.at_body(j.hip, 2.2, -0.8), 0.55, hp->m.leather);
            r.capsule(j.at_body(j.neck, -1.6, 0.6), j.at_body(j.neck, 1.8, 0.9), 0.9, hp->m.cloth2);
        };
        b.head_gear = [hp](SpriteRig& r, const Joints& j, const Pose&) {
            r.line(j.at_head(-3.2, -1.8), j.at_head(3.0, -1.8), hp->m.cloth2, 2);
        };
        // The blade is 17 long against the knight's 12; arc and halo grow with it.
        b.near_hand = [hp](SpriteRig& r, const Joints& j, const Pose& p) { paint_sword(r, *hp, j.hand_f, j.wpn_f, 17, p, j.sh_f); };
    };
    Pose ready = base_stance(h->stance);
    // A wider fighting stance for attacks and block. Idle uses the plain base stance, where the
    // front hip is at 0.22 instead of 0.35.
    ready.hip_f = 0.35, ready.hip_b = -0.3, ready.kn_b = 0.25;
    Pose back = pose_of(ready, {{&Pose::sh_f, -1.4}, {&Pose::el_f, 0.9}, {&Pose::wpn, 1.2}, {&Pose::lean, -0.05}});
    // The arm swings forward from behind the back while the other arm is thrown back to -0.9 as a
    // counterweight.
    Pose slash = pose_of(ready, {{&Pose::sh_f, 1.7}, {&Pose::el_f, 0.05}, {&Pose::wpn, 0.05}, {&Pose::lean, 0.3},
                                  {&Pose::hip_f, 0.6}, {&Pose::smear, 2.0}, {&Pose::sh_b, -0.9}});
    Pose up = pose_of(slash, {{&Pose::sh_f, 2.4}, {&Pose::smear, 0}});
    std::vector<AnimPlan> attacks;
    attacks.push_back(anim("attack1", 6, 16, false, h, {{0, ready}, {1.5, back}, {3, slash}, {4, up}, {5, ready}}));
    // Three cuts stepping forward: down, up, and a wide finishing sweep.
    Pose high = pose_of(ready, {{&Pose::sh_f, 3.4}, {&Pose::el_f, 0.2}, {&Pose::wpn, 0.3}, {&Pose::lean, -0.1}});
    Pose down = pose_of(ready, {{&Pose::sh_f, 1.2}, {&Pose::el_f, 0.1}, {&Pose::wpn, 0.2}, {&Pose::lean, 0.3},
                                 {&Pose::hip_f, 0.6}, {&Pose::hip_b, -0.4}, {&Pose::smear, 2.0}, {&Pose::dx, 1}});
    // The legs change places here: the back hip goes to 0.5 and the front one to -0.3, so the hero
    // steps through between cuts.
    Pose low = pose_of(down, {{&Pose::sh_f, 0.3}, {&Pose::wpn, 0.6}, {&Pose::smear, 0}, {&Pose::hip_f, -0.3},
                               {&Pose::hip_b, 0.5}, {&Pose::kn_b, 0.7}});
    Pose rise = pose_of(ready, {{&Pose::sh_f, 2.6}, {&Pose::el_f, 0.1}, {&Pose::wpn, 0.1}, {&Pose::lean, 0.15},
                                 {&Pose::hip_f, -0.4}, {&Pose::hip_b, 0.55}, {&Pose::smear, -2.0}, {&Pose::dx, 2}});
    Pose coil = pose_of(ready, {{&Pose::sh_f, -1.2}, {&Pose::el_f, 0.5}, {&Pose::wpn, 1.2}, {&Pose::lean, -0.1},
                                 {&Pose::bob, 2}, {&Pose::kn_f, 0.8}, {&Pose::kn_b, 0.9}, {&Pose::dx, 2}});
    // Smear 2.8 is the widest arc among these heroes. The body offset dx has grown from 1 to 2 to
    // 3 over the cuts, which carries the hero forward within the frame.
    Pose sweep = pose_of(ready, {{&Pose::sh_f, 1.65}, {&Pose::el_f, 0}, {&Pose::wpn, 0}, {&Pose::lean, 0.4},
                                  {&Pose::hip_f, 0.8}, {&Pose::hip_b, -0.5}, {&Pose::kn_b, 0.4}, {&Pose::smear, 2.8},
                                  {&Pose::dx, 3}, {&Pose::bob, 1}});
    // The cuts sit on whole frames 3, 6 and 12. Unlike the other attacks, this one ends in its
    // follow-through and not in the ready pose.
    attacks.push_back(anim("attack2", 14, 22, false, h,
                           {{0, ready}, {1.5, high}, {3, down}, {4.4, low}, {6, rise},
                            {7.5, pose_of(rise, {{&Pose::smear, 0}, {&Pose::sh_f, 3.0}})}, {10, coil}, {12, sweep},
                            {13, pose_of(sweep, {{&Pose::smear, 0}, {&Pose::sh_f, 1.3}})}}));
    // The lightning dash: crouch, a flat dashing cut, then quick thrusts.
    Pose crouch = pose_of(ready, {{&Pose::bob, 3}, {&Pose::kn_f, 1.0}, {&Pose::kn_b, 1.1}, {&Pose::lean, 0.35},
                                   {&Pose::sh_f, -0.8}, {&Pose::wpn, 1.4}});
    // Taken from the sweep, so the straight arm and the offset of 3 remain; the deeper lean and
    // wide hips flatten the body into a dash.
    Pose dash = pose_of(sweep, {{&Pose::lean, 0.55}, {&Pose::smear, 2.2}, {&Pose::hip_f, 1.0}, {&Pose::hip_b, -0.9}});
    Pose pull = pose_of(ready, {{&Pose::sh_f, 0.6}, {&Pose::el_f, 1.6}, {&Pose::wpn, -0.1}, {&Pose::lean, 0.3},
                                 {&Pose::dx, 1}, {&Pose::hip_f, 0.5}});
    // Elbow and weapon at 0 put arm and blade in one line, and 1.58 points that line straight
    // ahead.
    Pose stab = pose_of(ready, {{&Pose::sh_f, 1.58}, {&Pose::el_f, 0}, {&Pose::wpn, 0}, {&Pose::lean, 0.35},
                                 {&Pose::hip_f, 0.75}, {&Pose::hip_b, -0.5}, {&Pose::dx, 2}, {&Pose::smear, 0.01}});
    Pose stab2 = pose_of(stab, {{&Pose::sh_f, 1.4}, {&Pose::dx, 3}});
    // Thrusts fall on frames 7, 8 and 10. The pull on frames 6 and 9 draws the arm back; without
    // it the last thrust would hardly show as a new one.
    attacks.push_back(anim("attack3", 12, 20, false, h,
                           {{0, ready}, {3, crouch}, {5, dash}, {6, pull}, {7, stab}, {8, stab2}, {9, pull},
                            {10, pose_of(stab, {{&Pose::sh_f, 1.5}, {&Pose::dx, 3}})}, {11, ready}}));
    Pose guard = pose_of(ready, {{&Pose::sh_f, 0.9}, {&Pose::el_f, 1.3}, {&Pose::wpn, 0.9}, {&Pose::bob, 1},
                                  {&Pose::lean, -0.05}});
    return hero_set("swordsman", h, setup, attacks, {{0, ready}, {1, guard}, {2, guard}});
}

SetPlan black_knight() {
    auto h = std::make_shared<Hero>();
    // The hands swap roles for this class: the near one holds the shield, so the axe needs the
    // back weapon angle wpn_b.
    h->stance.sh_f = 0.9, h->stance.el_f = 0.4, h->stance.wpn = 0;     // tower shield held forward
    h->stance.sh_b = -0.45, h->stance.el_b = -0.15, h->stance.wpn_b = -0.05;  // axe hanging behind
    h->arm_swing = 0.15;
    h->glow = {255, 110, 40, 190};
    auto setup = [](SpriteRig& rig, Hero& k) {
        k.m.dark = rig.material(make_ramp(0x3e3a52));
        k.m.steel_d = rig.material(make_ramp(0x56526c));
        k.m.steel = rig.material(make_ramp(0x9aa0b0));
        k.m.red = rig.material(make_ramp(0xd8322e));
        k.m.wood = rig.material(make_ramp(0x5e3e2c));
        k.m.white = rig.material(make_ramp(0xdcdce6));
        k.m.boot = rig.material(make_ramp(0x2e2a3c));
        k.m.eye = rig.material(make_ramp(0xff5a30));
        BipedBuild& b = k.b;
        b.torso_r = 3.3, b.leg_r = 1.8, b.arm_r = 1.5, b.thigh = 4.8, b.shin = 4.8, b.head_r = 3.6, b.torso = 7.8;
        b.skin = k.m.dark, b.torso_mat = k.m.dark, b.leg_mat = k.m.steel_d, b.boot_mat = k.m.boot;
        b.arm_mat = k.m.steel_d, b.hand_mat = k.m.dark;
        Hero* hp = &k;
        b.far_hand = [hp](SpriteRig& r, const Joints& j, const Pose&) { paint_axe(r, *hp, j.hand_b, j.wpn_b); };
        b.torso_gear = [hp](SpriteRig& r, const Joints& j, const Pose&) {
            r.capsule(j.at_body(j.hip, -2.8, -0.6), j.at_body(j.hip, 3.0, -0.6), 0.7, hp->m.red);
            // The shoulder plate and its spike sit on the far shoulder, the one of the axe arm.
            r.ellipse(j.at_body(j.sh_b, -0.4, 0.2), 2.6, 2.0, hp->m.steel_d);
            r.taper(j.at_body(j.sh_b, -0.5, -1.5), j.at_body(j.sh_b, -2.0, -4.0), 0.9, 0.3, hp->m.steel);
        };
        b.head_gear = [hp](SpriteRig& r, const Joints& j, const Pose& p) {
            // One horn is drawn before the helmet and the other after it, so the helmet overlaps
            // the first and the second stands in front.
            r.taper(j.at_head(-1.0, -3.0), j.at_head(-3.5, -7.0), 1.1, 0.35, hp->m.white);
            r.poly({j.at_head(-3.8, -2.4), j.at_head(-1.6, -4.0), j.at_head(2.6, -4.0), j.at_head(4.0, -1.2),
                    j.at_head(4.0, 3.4), j.at_head(-3.8, 3.6)},
                   hp->m.dark);
            r.taper(j.at_head(1.5, -3.2), j.at_head(4.5, -6.5), 1.1, 0.35, hp->m.white);
            r.line(j.at_head(1.2, -0.2), j.at_head(3.8, -0.2), hp->m.eye, p.glow > 0 ? 3 : 2);
        };
        b.near_hand = [hp](SpriteRig& r, const Joints& j, const Pose& p) {
            // Passes the pose on because its glow opens the cannon mouth in the shield. The tilt
            // takes 0.4 of the way from the body's rotation to the up angle.
            paint_tower_shield(r, *hp, j.hand_f + P2{1.6, -1.0}, j.rot + (j.up_angle - j.rot) * 0.4, p);
        };
    };
    Pose ready = base_stance(h->stance);
    Pose pull = pose_of(ready, {{&Pose::sh_f, 0.1}, {&Pose::el_f, 0.9}, {&Pose::dx, -1.5}, {&Pose::lean, -0.15},
                                 {&Pose::bob, 1}, {&Pose::kn_f, 0.5}});
    Pose bash = pose_of(ready, {{&Pose::sh_f, 1.55}, {&Pose::el_f, 0}, {&Pose::dx, 2.5}, {&Pose::lean, 0.35},
                                 {&Pose::hip_f, 0.75}, {&Pose::hip_b, -0.45}, {&Pose::kn_b, 0.4}, {&Pose::bob, 1}});
    std::vector<AnimPlan> attacks;
    // The bash is given at 4 and 5.2, so frames 4 and 5 both show the shield fully out.
    attacks.push_back(anim("attack1", 7, 12, false, h, {{0, ready}, {2.2, pull}, {4, bash}, {5.2, bash}, {6, ready}}));
    // The infernal charge: a braced run behind the shield, flames at the front.
    auto run = [&](double ph, double glow) {
        // Keeps the bash's outstretched shield arm and replaces the legs below with the same
        // scheme as walk_pose, with a longer stride of 0.7 and knees that stay bent by at least
        // 0.3.
        Pose p = pose_of(bash, {{&Pose::glow, glow}, {&Pose::dx, 1.5}, {&Pose::lean, 0.42}});
        p.hip_f = 0.7 * std::sin(ph), p.hip_b = -0.7 * std::sin(ph);
        p.kn_f = 0.3 + 0.9 * std::max(0.0, std::cos(ph)), p.kn_b = 0.3 + 0.9 * std::max(0.0, -std::cos(ph));
        return p;
    };
    // The phase grows by about a quarter turn per frame, so frames 3 to 7 make one full stride
    // (6.3 is close to two pi). The glow climbs to 1 and drops again, and the flare at the shield
    // with it.
    attacks.push_back(anim("attack2", 9, 12, false, h,
                           {{0, ready}, {2, pull}, {3, run(0.0, 0.3)}, {4, run(1.6, 0.6)}, {5, run(3.1, 1)},
                            {6, run(4.7, 1)}, {7, run(6.3, 0.5)}, {8, ready}}));
    Pose brace = pose_of(ready, {{&Pose::bob, 3}, {&Pose::kn_f, 1.0}, {&Pose::kn_b, 1.3}, {&Pose::hip_f, 0.6},
                                  {&Pose::hip_b, -0.6}, {&Pose::sh_f, 1.5}, {&Pose::el_f, 0}, {&Pose::lean, 0.2}});
    // Moves the body back by 1.5 and straightens the lean, which reads as recoil from the shot.
    Pose fire = pose_of(brace, {{&Pose::glow, 1}, {&Pose::dx, -1.5}, {&Pose::lean, 0.05}});
    // A faint glow of 0.2 on frame 5 opens the muzzle one frame before the full blast on frame 6.
    attacks.push_back(anim("attack3", 9, 12, false, h,
                           {{0, ready}, {2.5, brace}, {5, pose_of(brace, {{&Pose::glow, 0.2}})}, {6, fire},
                            {7, pose_of(fire, {{&Pose::glow, 0.4}, {&Pose::dx, -0.5}})}, {8, ready}}));
    Pose guard = pose_of(ready, {{&Pose::sh_f, 1.3}, {&Pose::el_f, 0.1}, {&Pose::bob, 1.5}, {&Pose::lean, 0.15},
                                  {&Pose::kn_f, 0.6}, {&Pose::kn_b, 0.7}});
    return hero_set("black_knight_b", h, setup, attacks, {{0, ready}, {1, guard}, {2, guard}});
}

SetPlan wizard() {
    auto h = std::make_shared<Hero>();
    // Shoulder, elbow and weapon angles add up to 3.05, close to pi, which is why the staff stands
    // upright.
    h->stance.sh_f = 0.45, h->stance.el_f = 0.5, h->stance.wpn = 2.1;  // staff planted upright
    h->stance.sh_b = 0.2, h->stance.el_b = 0.5;
    h->glow = {255, 150, 60, 180};
    auto setup = [](SpriteRig& rig, Hero& k) {
        k.m.skin = rig.material(make_ramp(0xe2ad86));
        k.m.beard = rig.material(make_ramp(0xd8d4cc));
        k.m.eye = rig.material(make_ramp(0x1a1420));
        k.m.cloth = rig.material(make_ramp(0x5a3fa8));
        k.m.cloth2 = rig.material(make_ramp(0x403080));
        k.m.gold = rig.material(make_ramp(0xe6b440));
        k.m.wood = rig.material(make_ramp(0x8c5c34));
        k.m.gem = rig.material(make_ramp(0xff8a3a));
        k.m.boot = rig.material(make_ramp(0x4a3a30));
        BipedBuild& b = k.b;
        b.torso_r = 2.7, b.leg_r = 1.3, b.arm_r = 1.35, b.thigh = 4.8, b.shin = 4.8, b.head_r = 3.3;
        b.skin = k.m.skin, b.eye = k.m.eye, b.torso_mat = k.m.cloth, b.leg_mat = k.m.cloth2, b.boot_mat = k.m.boot;
        b.arm_mat = k.m.cloth, b.hand_mat = k.m.skin;
        Hero* hp = &k;
        b.torso_gear = [hp](SpriteRig& r, const Joints& j, const Pose&) {
            // The robe falls from the shoulders to just above the feet and follows the knees.
            double front = std::max(j.kn_f.x, j.kn_b.x) + 1.8, back = std::min(j.kn_f.x, j.kn_b.x) - 2.2;
            // The hem hangs 3.2 below the lower knee, less than the shin's 4.8, so the feet stay
            // visible.
            double hem = std::max(j.kn_f.y, j.kn_b.y) + 3.2;
            // The lower corners follow the knees: with knees at x 50 and 48, front is 51.8 and
            // back 45.8, and the hem runs from 45.0 to 52.6.
            r.poly({j.at_body(j.neck, -2.4, 0.5), j.at_body(j.neck, 2.4, 0.5), j.at_body(j.hip, 3.0, 0),
                    P2{front + 0.8, hem}, P2{back - 0.8, hem}, j.at_body(j.hip, -3.0, 0)},
                   hp->m.cloth);
            r.capsule(j.at_body(j.hip, -2.8, -0.8), j.at_body(j.hip, 3.0, -0.8), 0.55, hp->m.gold);
            // Placed in head coordinates although it is painted with the torso, so the beard moves
            // with the head and lies over the robe.
            r.poly({j.at_head(0.0, 1.6), j.at_head(3.6, 1.4), j.at_head(2.4, 5.8), j.at_head(0.6, 4.2)}, hp->m.beard);
        };
        b.head_gear = [hp](SpriteRig& r, const Joints& j, const Pose& p) {
            // Shifts just the hat's tip, by up to 0.6. In the pointing pose, lean 0.2 and sh_b 1.2
            // give 0.6 * sin(2.2), about 0.48, so the tip sits at -3.02 instead of -3.5.
            double sway = 0.6 * std::sin(p.lean * 5 + p.sh_b);
            r.poly({j.at_head(-5.2, -2.0), j.at_head(5.6, -2.0), j.at_head(5.0, -3.0), j.at_head(-4.8, -3.2)}, hp->m.cloth2);
            r.poly({j.at_head(-3.2, -2.8), j.at_head(3.4, -2.8), j.at_head(0.8, -7.0), j.at_head(-3.5 + sway, -11.0),
                    j.at_head(-1.4, -6.5)},
                   hp->m.cloth);
            // The gold band is drawn last so that it lies over the join between brim and crown.
            r.line(j.at_head(-3.0, -3.4), j.at_head(3.0, -3.4), hp->m.gold, 2);
        };
        b.near_hand = [hp](SpriteRig& r, const Joints& j, const Pose& p) { paint_staff(r, *hp, j.hand_f, j.wpn_f, p); };
    };
    Pose ready = base_stance(h->stance);
    // Ice crystal: the staff lifted high, then swept down at the foe.
    Pose lift = pose_of(ready, {{&Pose::sh_f, 2.9}, {&Pose::el_f, 0.1}, {&Pose::wpn, 0.2}, {&Pose::lean, -0.12},
                                 {&Pose::sh_b, 2.4}, {&Pose::glow, 0.6}});
    Pose point = pose_of(ready, {{&Pose::sh_f, 1.5}, {&Pose::el_f, 0}, {&Pose::wpn, 0.35}, {&Pose::lean, 0.2},
                                  {&Pose::hip_f, 0.45}, {&Pose::glow, 1}, {&Pose::sh_b, 1.2}});
    std::vector<AnimPlan> attacks;
    // The orb's halo follows the glow: radius 5.8 at the lift, 7 at the point on frame 3, then 5.5
    // as it fades.
    attacks.push_back(anim("attack1", 6, 10, false, h,
                           {{0, ready}, {1.6, lift}, {3, point}, {4, pose_of(point, {{&Pose::glow, 0.5}})}, {5, ready}}));
    Pose draw = pose_of(ready, {{&Pose::sh_f, -0.5}, {&Pose::el_f, 1.3}, {&Pose::wpn, 1.2}, {&Pose::lean, -0.1},
                                 {&Pose::glow, 0.4}});
    Pose cast = pose_of(ready, {{&Pose::sh_f, 1.6}, {&Pose::el_f, 0}, {&Pose::wpn, 1.1}, {&Pose::lean, 0.25},
                                 {&Pose::hip_f, 0.5}, {&Pose::glow, 1}, {&Pose::sh_b, -0.4}});
    // The cast reaches full glow on frame 4, after the staff has been drawn back with a glow of
    // 0.4.
    attacks.push_back(anim("attack2", 7, 12, false, h,
                           {{0, ready}, {2.2, draw}, {4, cast}, {5, pose_of(cast, {{&Pose::glow, 0.5}})}, {6, ready}}));
    Pose both = pose_of(ready, {{&Pose::sh_f, 3.0}, {&Pose::el_f, 0}, {&Pose::wpn, 0}, {&Pose::sh_b, 3.0},
                                 {&Pose::el_b, 0}, {&Pose::glow, 1}, {&Pose::lean, -0.1}});
    // Both arms rise to full glow on frame 3, then the pointing pose of the first attack is reused
    // to bring the staff down.
    attacks.push_back(anim("attack3", 6, 12, false, h,
                           {{0, ready}, {1.5, pose_of(both, {{&Pose::glow, 0.4}})}, {3, both},
                            {4, pose_of(point, {{&Pose::glow, 0.8}})}, {5, ready}}));
    // The one block pose with a glow: 0.3 gives the orb a halo of radius 4.9.
    Pose guard = pose_of(ready, {{&Pose::sh_f, 1.0}, {&Pose::el_f, 0.7}, {&Pose::wpn, 1.3}, {&Pose::bob, 1},
                                  {&Pose::sh_b, 1.2}, {&Pose::el_b, 0.6}, {&Pose::glow, 0.3}});
    return hero_set("wizard", h, setup, attacks, {{0, ready}, {1, guard}, {2, guard}});
}

}  // namespace

// Every call builds new Hero objects, so sets from separate calls share no materials or poses. Run
// a set's setup on the rig before painting its frames.
std::vector<SetPlan> hero_sets() { return {knight(), templar(), swordsman(), black_knight(), wizard()}; }
