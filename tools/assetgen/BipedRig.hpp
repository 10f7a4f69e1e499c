#pragma once
#include <functional>
#include <vector>

#include "assetgen/SpriteRig.hpp"

// The joint angles of one frame. Angles are radians from straight down, positive swinging
// toward the way the character faces; bends are added to the parent limb's angle.
struct Pose {
    double lean = 0;      // torso tilt forward
    double head = 0;      // head tilt
    double bob = 0;       // hip height change (down is positive)
    double dx = 0;        // whole body shift forward
    double dy = 0;        // whole body lift (negative is up; only with air)
    double rot = 0;       // whole body turn about the feet (falling down)
    double sh_f = 0, el_f = 0;   // near arm: shoulder, elbow bend (forward positive)
    double sh_b = 0, el_b = 0;   // far arm
    double hip_f = 0, kn_f = 0;  // near leg: hip, knee bend (shin swings back)
    double hip_b = 0, kn_b = 0;  // far leg
    double wpn = 0;       // weapon angle relative to the near forearm
    double wpn_b = 0;     // relative to the far forearm
    double air = 0;       // 1: no ground lock (jumping)
    double smear = 0;     // > 0: a swing smear is drawn for this frame
    double glow = 0;      // magic or fire strength for gear that glows
    double open = 0;      // mouths, wings, spare channel for gear
};
Pose mix(const Pose& a, const Pose& b, double t);

// Key poses at frame positions, eased between.
struct PoseKey {
    double frame;
    Pose pose;
};
Pose sample_keys(const std::vector<PoseKey>& keys, double frame);

// Where every joint of a biped ended up, with a local body frame for gear.
struct Joints {
    P2 feet, hip, neck, head, sh_f, el_f, hand_f, sh_b, el_b, hand_b, kn_f, foot_f, kn_b, foot_b;
    double up_angle = 0;          // torso direction (0 = upright)
    double wpn_f = 0, wpn_b = 0;  // absolute weapon angles (from straight down)
    double rot = 0;
    // A point in the head's frame: x forward, y down, turned with the body.
    P2 at_head(double x, double y) const;
    P2 at_body(P2 origin, double x, double y) const;
    // A point along a weapon held at hand with angle a: t along the weapon, s to its side.
    static P2 along(P2 hand, double a, double t, double s = 0);
};

// Proportions and materials of a biped; gear is painted by callbacks at fixed moments.
struct BipedBuild {
    double thigh = 5, shin = 5, torso = 8, upper = 4, fore = 4, head_r = 3.5;
    double leg_r = 1.5, arm_r = 1.2, torso_r = 2.8, hip_half = 1.2, shoulder_back = 0.5;
    double foot_len = 2.0;
    double chest = 1.0, waist = 1.0;  // torso width at the shoulders and at the hips
    int skin = -1, torso_mat = -1, leg_mat = -1, boot_mat = -1, arm_mat = -1, hand_mat = -1, hair = -1;
    int eye = -1;  // eye pixel material (darkest shade)
    std::function<void(SpriteRig&, const Joints&, const Pose&)> back_gear;   // behind everything
    std::function<void(SpriteRig&, const Joints&, const Pose&)> far_hand;    // in the far hand, behind the body
    std::function<void(SpriteRig&, const Joints&, const Pose&)> torso_gear;  // over the torso
    std::function<void(SpriteRig&, const Joints&, const Pose&)> head_gear;   // over (or instead of) the head
    std::function<void(SpriteRig&, const Joints&, const Pose&)> near_hand;   // in the near hand, on top
    std::function<void(SpriteRig&, const Joints&, const Pose&)> front_gear;  // over everything
    bool draw_head = true;
    bool far_arm_in_front = false;  // a shield held forward with the far arm
    bool hooves = false;            // goat legs: the knee forward, the hock back, a hoof
};

Joints solve_biped(const BipedBuild& b, const Pose& p, P2 feet);
void paint_biped(SpriteRig& rig, const BipedBuild& b, const Pose& p, P2 feet);
