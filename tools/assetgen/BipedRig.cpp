/*
 * Turns poses into joint positions and paints figures from them. sample_keys mixes the two key
 * poses around a frame; solve_biped places the joints from the hip outward, turns the body and
 * sets it on the ground; paint_biped solves the pose and draws the parts from back to front. Gear
 * callbacks run between those parts and receive the solved joints, so what they draw lands at that
 * depth.
 */
#include "assetgen/BipedRig.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// mix handles a Pose as a flat row of doubles, so each member of it must stay a plain double.
constexpr int POSE_N = sizeof(Pose) / sizeof(double);
static_assert(sizeof(Pose) == POSE_N * sizeof(double), "Pose holds only angles and offsets");

// Starts and ends with zero speed, so motion slows down at each key: 0.25 becomes about 0.16,
// while 0.5 stays 0.5.
double ease(double t) { return t * t * (3 - 2 * t); }
}  // namespace

Pose mix(const Pose& a, const Pose& b, double t) {
    double va[POSE_N], vb[POSE_N];
    std::memcpy(va, &a, sizeof(Pose));
    std::memcpy(vb, &b, sizeof(Pose));
    for (int i = 0; i < POSE_N; ++i) va[i] += (vb[i] - va[i]) * t;
    Pose out;
    std::memcpy(&out, va, sizeof(Pose));
    return out;
}

// Keys must be sorted by frame. Frames before the first key or after the last hold that key's
// pose, and an empty list gives the default pose.
Pose sample_keys(const std::vector<PoseKey>& keys, double frame) {
    if (keys.empty()) return {};
    if (frame <= keys.front().frame) return keys.front().pose;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (frame <= keys[i].frame) {
            double span = keys[i].frame - keys[i - 1].frame;
            // With keys at 2 and 6, frame 3 gives 0.25, which ease turns into about 0.16 before
            // mixing.
            double t = span > 1e-9 ? (frame - keys[i - 1].frame) / span : 1.0;
            Pose p = mix(keys[i - 1].pose, keys[i].pose, ease(t));
            // Smear and glow belong to the exact key frame, not to the frames between.
            p.smear = t > 0.999 ? keys[i].pose.smear : 0.0;
            return p;
        }
    }
    return keys.back().pose;
}

P2 Joints::at_head(double x, double y) const { return at_body(head, x, y); }

// The turn is up_angle, which solve_biped builds from lean, head tilt and rot, so gear placed
// through here follows the head's tilt as well.
P2 Joints::at_body(P2 origin, double x, double y) const {
    double a = up_angle;
    // Body frame: forward (cos a, sin a), down (-sin a, cos a) on screen.
    return {origin.x + x * std::cos(a) - y * std::sin(a), origin.y + x * std::sin(a) + y * std::cos(a)};
}

P2 Joints::along(P2 hand, double a, double t, double s) {
    P2 d = dir_down(a);
    // The weapon's direction turned by a quarter: for d = (0, 1), a positive s goes towards (-1,
    // 0).
    P2 side{-d.y, d.x};
    return hand + d * t + side * s;
}

Joints solve_biped(const BipedBuild& b, const Pose& p, P2 feet) {
    Joints j;
    j.feet = feet;
    // The hip starts one straight leg plus the foot's radius above the ground: 5 + 5 + 1.5 = 11.5
    // with the default build.
    P2 hip{feet.x + p.dx, feet.y - (b.thigh + b.shin) - b.leg_r + p.bob};
    auto leg = [&](double hip_a, double knee, P2 root, P2& kn, P2& foot) {
        kn = root + dir_down(hip_a) * b.thigh;
        // The knee bend is subtracted, so a positive one swings the shin back.
        foot = kn + dir_down(hip_a - knee) * b.shin;
    };
    P2 hip_f = hip + P2{b.hip_half * 0.3, 0}, hip_b = hip - P2{b.hip_half * 0.3, 0};
    leg(p.hip_f, p.kn_f, hip_f, j.kn_f, j.foot_f);
    leg(p.hip_b, p.kn_b, hip_b, j.kn_b, j.foot_b);
    P2 up{std::sin(p.lean), -std::cos(p.lean)};
    j.hip = hip;
    j.neck = hip + up * b.torso;
    P2 sh = hip + up * (b.torso - 1.2);
    j.sh_f = sh + P2{0.4, 0};
    j.sh_b = sh - P2{b.shoulder_back, 0};
    double la = p.lean + p.head;
    j.head = j.neck + P2{std::sin(la), -std::cos(la)} * (b.head_r - 0.3);
    // Arms take over half of the torso's lean: a lean of 0.4 adds 0.2 to their angles. The weapon
    // angles below include the same share.
    j.el_f = j.sh_f + dir_down(p.sh_f + p.lean * 0.5) * b.upper;
    j.hand_f = j.el_f + dir_down(p.sh_f + p.el_f + p.lean * 0.5) * b.fore;
    j.el_b = j.sh_b + dir_down(p.sh_b + p.lean * 0.5) * b.upper;
    j.hand_b = j.el_b + dir_down(p.sh_b + p.el_b + p.lean * 0.5) * b.fore;
    j.wpn_f = p.sh_f + p.el_f + p.lean * 0.5 + p.wpn;
    j.wpn_b = p.sh_b + p.el_b + p.lean * 0.5 + p.wpn_b;
    j.up_angle = la;

    // Turn the whole body about the feet (falls), then set its lowest point on the ground.
    P2* pts[] = {&j.hip, &j.neck, &j.head, &j.sh_f, &j.el_f, &j.hand_f, &j.sh_b, &j.el_b,
                 &j.hand_b, &j.kn_f, &j.foot_f, &j.kn_b, &j.foot_b};
    if (p.rot != 0) {
        for (P2* q : pts) *q = rotate_about(*q, feet, p.rot);
        // Weapon angles are measured from straight down and up_angle from straight up, so they run
        // in opposite directions on screen and the same turn is subtracted here but added there.
        j.wpn_f -= p.rot;
        j.wpn_b -= p.rot;
        j.up_angle += p.rot;
    }
    j.rot = p.rot;
    // The lowest edge of the body, with each part's radius counted. Hands and weapons are left
    // out, so they may reach below the ground.
    double low = std::max({j.foot_f.y + b.leg_r, j.foot_b.y + b.leg_r, j.hip.y + b.torso_r, j.neck.y + b.torso_r,
                           j.head.y + b.head_r, j.kn_f.y + b.leg_r, j.kn_b.y + b.leg_r});
    // On the ground, the lowest edge moves to feet.y and dy is ignored. Between keys with air 0
    // and 1, the switch to dy comes once the mixed value passes 0.5.
    double shift = p.air > 0.5 ? p.dy : feet.y - low;
    for (P2* q : pts) q->y += shift;
    return j;
}

void paint_biped(SpriteRig& rig, const BipedBuild& b, const Pose& p, P2 feet) {
    Joints j = solve_biped(b, p, feet);
    auto leg = [&](P2 kn, P2 foot, int boot_shade) {
        int boot = b.boot_mat >= 0 ? b.boot_mat : b.leg_mat;
        if (b.hooves) {
            P2 fwd{std::cos(j.rot), std::sin(j.rot)};
            // The knee goes forward by a quarter of the shin and the hock back by 0.4 of it, 1.25
            // and 2 pixels for a shin of 5. fwd turns with the body, so the bend survives a fall.
            P2 knee = kn + fwd * (b.shin * 0.25);
            P2 hock = lerp(knee, foot, 0.55) - fwd * (b.shin * 0.4);
            rig.taper(j.hip, knee, b.leg_r * 1.25, b.leg_r * 0.95, b.leg_mat);
            rig.capsule(knee, hock, b.leg_r * 0.8, b.leg_mat);
            rig.capsule(hock, foot, b.leg_r * 0.65, b.leg_mat);
            rig.capsule(foot, foot + fwd * (b.foot_len * 0.5), b.leg_r * 0.8, boot, boot_shade);
            return;
        }
        rig.capsule(j.hip, kn, b.leg_r, b.leg_mat);
        rig.capsule(kn, foot, b.leg_r * 0.92, b.leg_mat);
        // The boot: the ankle and a foot that points forward along the ground.
        P2 ankle = lerp(foot, kn, std::min(0.45, 1.6 / std::max(b.shin, 1.0)));
        P2 toe = foot + P2{std::cos(j.rot), std::sin(j.rot)} * b.foot_len;
        // The ankle lies 1.6 pixels up the shin but at most 45% of the way, so a short leg isn't
        // all boot: a shin of 5 gives 0.32.
        rig.capsule(ankle, foot, b.leg_r * 0.95, boot, boot_shade);
        rig.capsule(foot, toe, b.leg_r * 0.75, boot, boot_shade);
    };
    auto arm = [&](P2 sh, P2 el, P2 hand) {
        rig.capsule(sh, el, b.arm_r, b.arm_mat);
        rig.capsule(el, hand, b.arm_r * 0.95, b.arm_mat);
        rig.disc(hand, b.arm_r * 1.05, b.hand_mat >= 0 ? b.hand_mat : b.skin);
    };
    // Later parts cover earlier ones, so the order of these calls is the figure's depth, from far
    // to near.
    if (b.back_gear) b.back_gear(rig, j, p);
    leg(j.kn_b, j.foot_b, 1);
    if (!b.far_arm_in_front) {
        arm(j.sh_b, j.el_b, j.hand_b);
        if (b.far_hand) b.far_hand(rig, j, p);
    }
    rig.taper(j.hip, j.neck, b.torso_r * b.waist, b.torso_r * b.chest, b.torso_mat);
    leg(j.kn_f, j.foot_f, SpriteRig::AUTO);
    if (b.torso_gear) b.torso_gear(rig, j, p);
    if (b.draw_head) {
        rig.disc(j.head, b.head_r, b.skin);
        if (b.hair >= 0) {
            rig.poly({j.at_head(-b.head_r - 0.3, -b.head_r - 0.2), j.at_head(b.head_r * 0.7, -b.head_r - 0.4),
                      j.at_head(b.head_r * 0.9, -b.head_r * 0.35), j.at_head(-0.4, -b.head_r * 0.5),
                      j.at_head(-b.head_r * 0.4, 0.6), j.at_head(-b.head_r - 0.4, 0.8)},
                     b.hair);
        }
        if (b.eye >= 0) {
            P2 e = j.at_head(b.head_r * 0.45, -0.2);
            // floor picks the pixel containing the point even at negative coordinates, where a
            // plain cast would round towards zero.
            rig.dot(static_cast<int>(std::floor(e.x)), static_cast<int>(std::floor(e.y)), b.eye, 0);
        }
    }
    if (b.head_gear) b.head_gear(rig, j, p);
    // The far arm moves here, after the head, so that something held in front covers the body; the
    // near arm still goes over it.
    if (b.far_arm_in_front) {
        arm(j.sh_b, j.el_b, j.hand_b);
        if (b.far_hand) b.far_hand(rig, j, p);
    }
    arm(j.sh_f, j.el_f, j.hand_f);
    if (b.near_hand) b.near_hand(rig, j, p);
    if (b.front_gear) b.front_gear(rig, j, p);
}
