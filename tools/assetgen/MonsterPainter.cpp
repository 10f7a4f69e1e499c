/*
 * Builds the animated pixel-art plans of the monsters; monster_sets hands them out as one ordered
 * list. A plan pairs a setup step, which registers the palette, with named strips whose closures
 * paint a single frame when called, so nothing is drawn while the list is built. For two-legged
 * figures a definition becomes a shared look of measurements, gear hooks and rest stance, and
 * poses are fed through it. Beasts and other shapes work out their geometry from a few numbers per
 * frame. Setup must run on a rig before its frames, because painters name colours by slot.
 */
#include <cmath>
#include <functional>
#include <memory>

#include "assetgen/BipedRig.hpp"
#include "assetgen/SpriteSetPlan.hpp"

// Every monster of the bestiary, the shaman's totem and the merchant, painted on a few rigs:
// bipeds (goblins, skeletons, demons, knights), four-legged beasts (boar, rat, hound, wolf,
// horse and their riders), blobs, the snail, winged flyers, the spider, the flame wisp and the
// totem. Each is sized to its body box; its feet point is the middle of the box's bottom edge.
namespace {

constexpr double PI = 3.14159265358979;
// The ground point the painters share, in canvas pixels with y growing downwards, so a negative y
// offset means up. A standing figure has its lowest part close to y 80 and its middle near x 50.
// Moving the point moves the sprites, but the spider's thread still starts at canvas row 0.
const P2 FEET{50, 80};

// Palette slots, registered in this order on every monster's rig, so a slot is its material id.
enum Slot { SKIN, BODY, LEGS, BOOT, ARM, W1, W2, ACC, ACC2, EYE, DARK, SLOT_N };

// One colour per slot, indexed by the Slot enum. A slot the monster does not use is given as 0 and
// still takes its place in the array, so the slots after it keep their numbers.
struct Palette {
    uint32_t c[SLOT_N];
};

// Walks the array in slot order, because the painters pass slot numbers where the rig expects
// material ids. Registering another material first, skipping an unused slot or running this twice
// on one rig would break that match.
void register_palette(SpriteRig& rig, const Palette& p) {
    for (uint32_t c : p.c) rig.material(make_ramp(c));
}

// A set whose rig knows the palette's inks.
SetPlan palette_set(const char* id, Palette pal) {
    SetPlan s;
    s.id = id;
    // The palette is captured by value because the plan outlives this call; a reference would
    // dangle by the time the setup runs.
    s.setup = [pal](SpriteRig& rig) { register_palette(rig, pal); };
    return s;
}

// Floors instead of casting, so positions left of or above zero round the same way as the others:
// -0.5 gives -1, where a plain cast would give 0 and make pixel 0 twice as wide as its neighbours.
int px(double v) { return static_cast<int>(std::floor(v)); }
void eye_dot(SpriteRig& rig, P2 p, int shade = 3) { rig.dot(px(p.x), px(p.y), EYE, shade); }

// ---- shared animation lists ---------------------------------------------------------------

using FramePaint = std::function<void(SpriteRig&, int)>;

struct Timing {
    int idle = 4, walk = 6, attack = 6, hurt = 2, death = 6;
};

// Packs the strip's data in the field order of AnimPlan. The frame count given here is the range
// of the index the painter will receive, so a painter that reads a table by frame needs at least
// that many entries.
AnimPlan A(const char* name, int frames, double fps, bool loop, FramePaint f) { return {name, frames, fps, loop, std::move(f)}; }

// ==== bipeds ================================================================================

enum class Head {
    GOBLIN, HOOD, SKULL, HORNS, RAM, SWEPT, CREST, WOLF, BEAR, BULL, HELM, GOLEM, DEMONESS, MASK, MERCHANT, HANGMAN,
    GARGOYLE
};
// The weapon decides more than what is drawn in the hand: make_biped takes the rest stance from it
// and biped_attack takes the keyframes from it. A value with no case of its own in those two
// switches gets the common one-handed stance and the overhead swing.
enum class Weapon { CLAWS, CLUB, SWORD, SPEAR, AXE, BOW, STAFF, GREATSWORD, BIGAXE, BLADES, ARM_BLADES, LANTERN, NONE };
// Bits that can be combined freely in BipedDef::extras. They are read in several places: the back
// and torso hooks, the head painters, the weapon painter, and the stance and walk code. A few work
// only with certain heads: COWL, HELMET and CROWN need a skull, HAT needs the merchant's head.
enum Extra : unsigned {
    WINGS = 1u << 0, TAIL = 1u << 1, SHIELD = 1u << 2, ROBE = 1u << 3, CAPE = 1u << 4, ARMOR = 1u << 5,
    HUNCH = 1u << 6, BELLY = 1u << 7, MANE = 1u << 8,
    BIG_WINGS = 1u << 9,  // wide bat wings held up behind the shoulders
    HOOVES = 1u << 10,    // goat legs
    LOIN = 1u << 11,      // a ragged cloth at the hips
    QUIVER = 1u << 12,    // arrows on the back
    PACK = 1u << 13,      // a trader's pack with a bedroll
    BUCKLER = 1u << 14,   // a round shield on the far arm (SHIELD is a tall one)
    COWL = 1u << 15,      // a cloth cowl over a skull
    HELMET = 1u << 16,    // a horned helm over a skull
    CROWN = 1u << 17,     // an iron crown over a skull
    FLAME = 1u << 18,     // the weapon burns
    PAULDRON = 1u << 19,  // a heavy plate on the near shoulder
    HAT = 1u << 20,       // a wide-brimmed traveller's hat
};

struct BipedDef {
    const char* id;
    double height;  // about the painted height in pixels, feet to crown
    // Multiplies the thickness of limbs and torso but not their lengths, so a bulky figure stays
    // the same height. From 1.1 up it also widens the chest and narrows the waist, unless the head
    // is a skull.
    double bulk;
    Palette pal;
    Head head;
    Weapon weapon;
    unsigned extras;
    // Adds the eight-frame "attack2" strip, built from the heavy version of the attack keys.
    bool boss = false;
};

// The definition together with everything derived from it. It lives behind a shared pointer, since
// the frame closures of a set all paint from the same look, and the hooks stored inside the build
// point back at it.
struct BipedLook {
    BipedDef d;
    BipedBuild b;
    Pose stance;
};

// Sweeps the trail of a swing: a ring segment around the shoulder that ends at the weapon's
// present angle and starts p.smear radians earlier in the swing. The caller passes the same tip it
// draws the weapon to, so the trail meets the point.
void weapon_smear(SpriteRig& r, P2 pivot, P2 tip, P2 hand, const Pose& p, Rgba col) {
    // Exactly zero means no trail. The stab keys use 0.01, which passes this test and yields a
    // sliver along the weapon instead of a wide fan.
    if (p.smear == 0) return;
    double r1 = std::hypot(tip.x - pivot.x, tip.y - pivot.y) + 0.8;
    // The trail is at most 4 pixels deep and never reaches inside the hand. With the tip 12 pixels
    // and the hand 6 pixels from the shoulder, r1 is 12.8 and r0 is the larger of 6.5 and 8.8, so
    // the band runs from 8.8 to 12.8.
    double r0 = std::max(std::hypot(hand.x - pivot.x, hand.y - pivot.y) + 0.5, r1 - 4.0);
    // With x as the first argument the angle is measured from straight down towards the front, as
    // the pose angles are: 0 is down, PI / 2 is ahead, PI is up. A smear of 2.0 on a weapon
    // pointing ahead therefore starts at 3.57, a little behind the top.
    double ta = std::atan2(tip.x - pivot.x, tip.y - pivot.y);
    r.smear(pivot, r0, r1, ta + p.smear, ta, col);
}

// A long blade growing from the forearm along angle a, curved back at its point.
void arm_blade(SpriteRig& r, P2 hand, double a, double k) {
    // Here t runs along the blade and s across it, both scaled by the figure's size. The outline
    // starts at t -4, behind the hand, so the blade seems to grow out of the forearm and not out
    // of the fist.
    auto at = [&](double t, double s) { return Joints::along(hand, a, t * k, s * k); };
    r.poly({at(-4.0, 0.4), at(3, 1.5), at(8, 1.1), at(12.5, -1.5), at(7.5, -0.4), at(1, -0.6)}, W1);
}

// Paints the near hand's weapon in a frame that starts at the hand and points along the weapon's
// angle, so the shapes below are written once and turn with the pose. The bow and the lantern
// ignore that angle and use plain canvas offsets, which keeps them upright.
void paint_weapon(SpriteRig& r, const BipedLook& L, const Joints& j, const Pose& p) {
    // Weapon shapes are drawn for a figure 26 pixels tall and scaled from there. A goblin of 20
    // pixels has k 0.77, so its club ends about 8.5 pixels from the hand instead of 11.
    // Thicknesses given without k stay the same at any size, which keeps thin parts visible.
    double k = L.d.height / 26.0;
    double a = j.wpn_f;
    P2 h = j.hand_f;
    auto at = [&](double t, double s = 0) { return Joints::along(h, a, t * k, s * k); };
    Rgba white{235, 235, 245, 90}, hot{255, 160, 80, 110};
    // A swing leaves an orange trail when the weapon burns, or when the eye colour is exactly this
    // value, which equals the FIRE constant declared further down. Changing a knight's eye colour
    // therefore changes the trail of its sword too.
    bool fire = (L.d.extras & FLAME) || L.d.pal.c[EYE] == 0xff4020;
    Rgba sm = fire ? hot : white;
    switch (L.d.weapon) {
        case Weapon::CLUB:
            weapon_smear(r, j.sh_f, at(11), h, p, sm);
            r.taper(at(-1.5), at(11), 0.7 * k + 0.3, 1.9 * k + 0.4, W2);
            // a few nails through the head of the club
            r.dot(px(at(9.5, 1.6).x), px(at(9.5, 1.6).y), W1, 3);
            r.dot(px(at(7.5, -1.4).x), px(at(7.5, -1.4).y), W1, 3);
            break;
        case Weapon::SWORD: {
            weapon_smear(r, j.sh_f, at(12), h, p, sm);
            r.capsule(at(-1.5), at(0.5), 0.5, W2);
            r.capsule(at(1.2, -1.8), at(1.2, 1.8), 0.5, W2);
            r.taper(at(1.5), at(12), 0.95, 0.4, W1);
            break;
        }
        case Weapon::GREATSWORD:
            weapon_smear(r, j.sh_f, at(19), h, p, sm);
            r.capsule(at(-3), at(0.5), 0.6, W2);
            r.capsule(at(1.2, -3.0), at(1.2, 3.0), 0.65, W2);
            r.taper(at(1.5), at(19), 1.6, 0.7, W1);
            r.line(at(2.5), at(17), W1, 0);  // the fuller down the blade
            break;
        case Weapon::SPEAR:
            weapon_smear(r, j.sh_f, at(15), h, p, sm);
            r.capsule(at(-8), at(12), 0.5, W2);
            r.poly({at(11.5, -1.6), at(17, 0), at(11.5, 1.6)}, W1);
            // a war pennant under the point, streaming back
            r.poly({at(9.5, 0.6), at(10.5, 4.5 + p.open), at(7.5, 4.0), at(6.5, 0.6)}, ACC);
            break;
        case Weapon::AXE:
        case Weapon::BIGAXE: {
            // Both axes share one shape: a haft of 10 or 15 and a blade 4.0 or 6.5 wide, before
            // scaling. The blade's corners are measured back from len, so it stays at the end of
            // the haft; the big axe gets a second, smaller blade on the negative side.
            double len = L.d.weapon == Weapon::AXE ? 10 : 15, w = L.d.weapon == Weapon::AXE ? 4.0 : 6.5;
            weapon_smear(r, j.sh_f, at(len + 1), h, p, sm);
            r.capsule(at(-2), at(len + 1), 0.55 + 0.2 * k, W2);
            r.poly({at(len - 3.5, 0.3), at(len - 5.5, w), at(len + 2.5, w + 0.6), at(len + 0.5, 0.3)}, W1);
            if (L.d.weapon == Weapon::BIGAXE)
                r.poly({at(len - 2.5, -0.3), at(len - 3.5, -3), at(len + 1.5, -3.2), at(len + 0.5, -0.3)}, W1);
            break;
        }
        case Weapon::BOW: {
            // Held upright in the far-from-body hand; the string pulls back with p.open.
            P2 c = j.hand_f;
            // The upper tip has a negative offset because y grows downwards, and the lower tip
            // mirrors it. At k 1 the tips are 9 pixels above and below the hand, and a full draw
            // moves the middle of the string from 1.5 to 5.5 pixels behind it.
            double up = -8.0 * k - 1, pull = p.open * 4.0 * k;
            P2 top = c + P2{-1.0 - 0.8 * k, up}, bot = c + P2{-1.0 - 0.8 * k, -up};
            P2 mid_t = c + P2{1.2 + 0.6 * k, up * 0.45}, mid_b = c + P2{1.2 + 0.6 * k, -up * 0.45};
            r.taper(c + P2{1.2, 0}, mid_t, 0.8, 0.6, W2);
            r.taper(mid_t, top, 0.6, 0.4, W2);
            r.taper(c + P2{1.2, 0}, mid_b, 0.8, 0.6, W2);
            r.taper(mid_b, bot, 0.6, 0.4, W2);
            r.line(top, c + P2{-1.5 - pull, 0}, W1, 1);
            r.line(c + P2{-1.5 - pull, 0}, bot, W1, 1);
            // The arrow lies on the string once it is drawn by more than a fifth, and it reaches
            // from the string past the hand. A pose that sets open back to 0 takes the arrow away
            // together with the pull.
            if (p.open > 0.2) r.line(c + P2{-1.5 - pull, 0}, c + P2{3.5, 0}, ACC2, 2);
            if (L.d.extras & FLAME) {
                r.glow(c + P2{1.5, 0}, 5 + 5 * k + 2 * p.open, Rgba{255, 130, 40, 120});
                if (p.open > 0.2) r.dot(px(c.x + 3.5), px(c.y), EYE, 3);
            }
            break;
        }
        case Weapon::STAFF: {
            r.capsule(at(-6), at(12), 0.55, W2);
            P2 orb = at(13.5);
            r.disc(orb, 1.3 + 0.6 * k, W1);
            eye_dot(r, orb + P2{-0.5, -0.5}, 3);
            // Only a positive glow lights the air, with a radius from 3 pixels up to 7 at glow 1.
            // The staff's idle and casting poses set it; a pose taken straight from the stance
            // leaves the orb unlit.
            if (p.glow > 0) r.glow(orb, 3 + 4 * p.glow, Rgba{140, 255, 120, 170});
            break;
        }
        case Weapon::BLADES:
            weapon_smear(r, j.sh_f, at(8), h, p, sm);
            r.taper(at(-1), at(8), 1.0, 0.3, W1);
            break;
        case Weapon::ARM_BLADES:
            weapon_smear(r, j.sh_f, at(12), h, p, sm);
            arm_blade(r, h, a, k);
            break;
        case Weapon::LANTERN: {
            // A brass lantern hangs from the hand on a short bail; its flame lights the air.
            double sway = std::sin(p.open * 2 * PI) * 0.8;
            // Here p.open is the phase of one full swing and not an amount of opening. The bail's
            // top takes half of the sway and the lantern the whole of it on top of that, so at
            // open 0.25 the top is 0.4 pixels off and the lantern 1.2.
            P2 top = h + P2{sway * 0.5, 1.0};
            P2 c = top + P2{sway, 2.2 * k + 1.2};
            r.line(h, top, ACC2, 1);
            r.rect(c.x - 1.3 * k - 0.5, c.y - 1.6 * k - 0.5, 2.6 * k + 1, 3.2 * k + 1, ACC2);
            r.rect(c.x - 0.8 * k - 0.3, c.y - 1.0 * k - 0.3, 1.6 * k + 0.6, 2.0 * k + 0.6, W1, 3);
            r.rect(c.x - 1.7 * k - 0.5, c.y - 2.1 * k - 0.5, 3.4 * k + 1, 1, ACC2, 1);
            r.glow(c, 7 * k + 3 + p.glow, Rgba{255, 200, 110, 120});
            break;
        }
        case Weapon::CLAWS: {
            // Claws use a white trail of their own in place of the chosen one, so fiery eyes do
            // not tint it.
            weapon_smear(r, j.sh_f, at(3.5), h, p, Rgba{255, 255, 255, 90});
            // The step of 2 skips i 0, which leaves two nails, one on either side of the hand's
            // line, spreading from 0.6 to 1.0 towards their tips.
            for (int i = -1; i <= 1; i += 2) r.line(at(1.0, i * 0.6), at(2.4, i * 1.0), W1, 1);
            break;
        }
        case Weapon::NONE: break;
    }
}

// Gear worn over a skull: a cloth cowl, a horned helm or an iron crown.
void paint_skull_gear(SpriteRig& r, const BipedLook& L, const Joints& j, const Pose& p) {
    double hr = L.b.head_r;
    // Converts positions given in head radii, with x towards the face and y down, into canvas
    // points that turn with the head. The gear keeps its fit when the head is resized, since
    // head_r is read from the build at paint time.
    auto H = [&](double x, double y) { return j.at_head(x * hr, y * hr); };
    unsigned e = L.d.extras;
    if (e & COWL) {
        r.poly({H(-1.35, 0.9), H(-1.3, -0.5), H(-0.6, -1.3), H(0.5, -1.35), H(1.15, -0.7), H(1.2, -0.1), H(0.3, -0.45),
                H(-0.1, 0.5), H(0.1, 1.2), H(-0.9, 1.6)},
               ACC);
        // The cowled skull gets a second eye dot close to the first. It rests at shade 2, where
        // the bare skull's eye rests at 0, so the eye still shows beneath the cloth when nothing
        // glows.
        eye_dot(r, H(0.55, -0.05), p.glow > 0 ? 3 : 2);
    }
    if (e & HELMET) {
        r.poly({H(-1.2, 0.3), H(-1.1, -0.7), H(-0.3, -1.25), H(0.6, -1.2), H(1.2, -0.5), H(1.2, -0.25), H(-0.2, -0.3),
                H(-0.3, 0.8)},
               ACC);
        r.taper(H(-0.5, -1.0), H(-1.4, -2.2), 0.8, 0.3, ACC2);
        r.taper(H(0.4, -1.05), H(0.9, -2.3), 0.8, 0.3, ACC2);
        r.line(H(0.15, -0.3), H(0.15, 0.7), ACC, 2);  // the nose guard
    }
    if (e & CROWN) {
        r.poly({H(-1.05, -0.55), H(1.05, -0.55), H(1.0, -1.05), H(-1.0, -1.05)}, ACC2);
        for (double x : {-0.8, 0.0, 0.8}) r.poly({H(x - 0.3, -1.0), H(x, -1.75), H(x + 0.3, -1.0)}, ACC2);
        r.dot(px(H(0.0, -0.8).x), px(H(0.0, -0.8).y), EYE, 3);
    }
}

// Paints the whole head, since the rig's own head is switched off in make_biped. Most cases lay
// down a disc of skin first and put features over it, so the order within a case is the order of
// the layers. Coordinates are in head radii, as for the skull's gear.
void paint_head(SpriteRig& r, const BipedLook& L, const Joints& j, const Pose& p) {
    double hr = L.b.head_r;
    auto H = [&](double x, double y) { return j.at_head(x * hr, y * hr); };
    switch (L.d.head) {
        case Head::GOBLIN:
        case Head::MASK:
            r.disc(j.head, hr, SKIN);
            r.taper(H(-0.4, -0.3), H(-2.1, -1.2), 0.8, 0.3, SKIN);  // the long ear
            r.capsule(H(0.7, 0.1), H(1.3, 0.4), 0.75, SKIN);         // the nose
            if (L.d.head == Head::MASK) {
                // a bone mask crowned with feathers
                r.poly({H(-0.2, -0.9), H(1.15, -0.8), H(1.25, 0.6), H(0.2, 1.0)}, ACC2);
                // Shade 0 turns the eye into a dark hole in the mask, where the bare goblin's eye
                // uses the bright default.
                eye_dot(r, H(0.6, -0.2), 0);
                r.line(H(0.3, 0.5), H(1.0, 0.45), DARK, 0);
                r.taper(H(-0.5, -0.9), H(-1.2, -2.6), 0.7, 0.3, ACC);
                r.taper(H(0.0, -0.95), H(0.1, -2.9), 0.7, 0.3, W1);
                r.taper(H(0.5, -0.9), H(1.0, -2.4), 0.6, 0.3, ACC);
            } else {
                eye_dot(r, H(0.45, -0.25));
                r.dot(px(H(0.85, 0.75).x), px(H(0.85, 0.75).y), W1, 3);  // a tusk
            }
            // The same ARMOR bit also puts plates on the torso in the torso hook. Of the heads in
            // this switch, the goblin and mask ones answer to it with a helm.
            if (L.d.extras & ARMOR) {
                // an iron pot helm with a spike; the ears and the face stay goblin green
                r.poly({H(-1.2, -0.05), H(-0.9, -1.0), H(0.4, -1.25), H(1.2, -0.45), H(1.2, -0.1)}, ACC);
                r.taper(H(-0.1, -1.1), H(-0.3, -2.1), 0.7, 0.25, ACC);
                r.line(H(-1.2, -0.1), H(1.2, -0.15), ACC, 1);
            }
            break;
        case Head::HOOD:
            r.disc(j.head, hr, SKIN);
            r.poly({H(-1.2, -0.4), H(-0.4, -1.3), H(0.7, -1.2), H(1.2, -0.2), H(0.5, -0.35), H(0.1, 1.2), H(-1.1, 1.2)}, ACC);
            // the point of the hood falls behind
            r.taper(H(-0.9, -0.9), H(-2.0, 0.2), 0.9, 0.4, ACC);
            // Glow lights the eyes under the hood, and it is zero in the stance. A staff bearer's
            // eyes therefore shine while it idles or casts and go dark in its walk and hurt poses.
            eye_dot(r, H(0.55, 0.0), p.glow > 0 ? 3 : 0);
            break;
        case Head::MERCHANT:
            r.disc(j.head, hr, SKIN);
            r.capsule(H(0.8, 0.05), H(1.3, 0.3), 0.9, SKIN);  // a round nose
            r.poly({H(-0.3, 0.2), H(1.1, 0.55), H(0.9, 1.6), H(0.3, 2.0), H(-0.5, 1.2)}, ACC2);  // the beard
            eye_dot(r, H(0.5, -0.15), 0);
            if (L.d.extras & HAT) {
                r.ellipse(H(0.1, -0.75), hr * 1.9, hr * 0.38, BOOT);  // the brim
                r.poly({H(-0.9, -0.8), H(-0.7, -1.75), H(0.4, -1.95), H(0.9, -0.8)}, BOOT);
                r.line(H(-0.8, -1.0), H(0.85, -1.0), ACC, 2);  // the hat band
                r.dot(px(H(-0.5, -1.3).x), px(H(-0.5, -1.3).y), W1, 3);
            }
            break;
        case Head::HANGMAN:
            // a pointed black hood with two eye holes
            r.poly({H(-1.15, 1.1), H(-1.2, -0.4), H(-0.6, -1.2), H(-0.3, -2.3), H(0.6, -1.1), H(1.15, -0.3), H(1.1, 1.1)},
                   ACC);
            r.dot(px(H(0.35, -0.15).x), px(H(0.35, -0.15).y), EYE, 3);
            r.dot(px(H(0.8, -0.15).x), px(H(0.8, -0.15).y), EYE, 3);
            break;
        case Head::SKULL:
            r.disc(j.head, hr, SKIN);
            r.capsule(H(0.2, 0.7), H(0.9, 0.75), hr * 0.35, SKIN);  // jaw
            eye_dot(r, H(0.45, -0.15), p.glow > 0 ? 3 : 0);
            r.dot(px(H(-0.05, -0.15).x), px(H(-0.05, -0.15).y), DARK, 0);
            r.dot(px(H(0.95, 0.3).x), px(H(0.95, 0.3).y), SKIN, 0);
            r.line(H(0.3, 0.62), H(0.9, 0.62), DARK, 0);  // the teeth
            paint_skull_gear(r, L, j, p);
            break;
        case Head::HORNS:
        case Head::DEMONESS:
            if (L.d.head == Head::DEMONESS)
                r.poly({H(-1.1, -0.9), H(0.6, -1.2), H(0.4, -0.3), H(-0.6, 0.6), H(-1.6, 2.4), H(-1.4, 0.2)}, ACC);
            r.disc(j.head, hr, SKIN);
            r.taper(H(-0.3, -0.75), H(-0.95, -1.6), 0.75, 0.3, ACC2);
            r.taper(H(0.45, -0.75), H(1.05, -1.55), 0.75, 0.3, ACC2);
            // The hair comes in two pieces. The long fall was painted before the skin, so the face
            // covers its edge, and this fringe comes after the horns, so it lies over their roots.
            if (L.d.head == Head::DEMONESS) r.poly({H(-1.1, -0.8), H(0.5, -1.15), H(0.1, -0.5), H(-0.9, 0.3)}, ACC);
            eye_dot(r, H(0.5, -0.15));
            break;
        case Head::RAM:
            // a heavy brow, a jaw full of fangs and horns that curl round the ears
            r.disc(j.head, hr, SKIN);
            r.taper(H(0.3, 0.35), H(1.3, 0.5), hr * 0.55, hr * 0.45, SKIN);
            r.taper(H(-0.1, -0.8), H(-1.3, -1.35), 0.95, 0.8, ACC2);
            r.taper(H(-1.3, -1.35), H(-1.85, -0.3), 0.8, 0.65, ACC2);
            r.taper(H(-1.85, -0.3), H(-1.1, 0.45), 0.65, 0.35, ACC2);
            r.dot(px(H(1.05, 0.95).x), px(H(1.05, 0.95).y), W1, 3);
            r.dot(px(H(0.55, 0.95).x), px(H(0.55, 0.95).y), W1, 3);
            eye_dot(r, H(0.55, -0.25));
            break;
        case Head::SWEPT:
            // long horns swept straight back and a pointed beard
            r.disc(j.head, hr, SKIN);
            r.taper(H(0.1, -0.7), H(-2.5, -1.9), 0.85, 0.25, ACC2);
            r.taper(H(0.6, -0.6), H(-1.4, -2.2), 0.6, 0.2, ACC2);
            r.poly({H(0.5, 0.6), H(1.1, 0.6), H(0.6, 1.9)}, DARK);
            r.taper(H(-0.5, -0.2), H(-1.4, -0.6), 0.6, 0.2, SKIN);  // the pointed ear
            eye_dot(r, H(0.5, -0.15));
            break;
        case Head::CREST:
            // a ridge of spines from the brow down the back of the skull, tusks under the snout
            r.disc(j.head, hr, SKIN);
            r.taper(H(0.3, 0.2), H(1.35, 0.35), hr * 0.5, hr * 0.35, SKIN);
            // The spines step back and shrink along the skull: their roots are at x 0.4, -0.35 and
            // -1.1, and their tips at heights -2.1, -1.75 and -1.4. Each leans back by 0.6 of a
            // head radius.
            for (int i = 0; i < 3; ++i) {
                double x = 0.4 - i * 0.75;
                r.taper(H(x, -0.85 + i * 0.15), H(x - 0.6, -2.1 + i * 0.35), 0.7, 0.2, ACC2);
            }
            r.taper(H(0.95, 0.6), H(1.2, -0.1), 0.5, 0.2, W1);
            eye_dot(r, H(0.55, -0.2));
            break;
        case Head::WOLF:
        case Head::BEAR: {
            bool wolf = L.d.head == Head::WOLF;
            r.disc(j.head, hr, SKIN);
            if (wolf) r.poly({H(-0.6, -0.5), H(-0.9, -1.9), H(0.1, -0.8)}, SKIN);
            else r.disc(H(-0.45, -0.85), hr * 0.45, SKIN);
            // Half of p.open moves the jaws, and the lower jaw is painted once this half passes
            // 0.2, so once p.open passes 0.4. The idle breath reaches 0.3 and keeps the mouth
            // shut. At p.open 1 the muzzle lifts by 0.15 of a head radius while the jaw drops by
            // 0.5.
            double open = p.open * 0.5;
            r.taper(H(0.4, 0.05), H(wolf ? 1.8 : 1.45, 0.25 - open * 0.3), hr * 0.55, hr * 0.4, SKIN);
            if (open > 0.2) r.taper(H(0.4, 0.5), H(wolf ? 1.5 : 1.2, 0.7 + open), hr * 0.3, hr * 0.25, ACC2);
            r.dot(px(H(wolf ? 1.8 : 1.45, 0.05).x), px(H(wolf ? 1.8 : 1.45, 0.05).y), DARK, 0);  // nose
            eye_dot(r, H(0.45, -0.3));
            break;
        }
        case Head::BULL:
            r.disc(j.head, hr, SKIN);
            r.taper(H(0.3, 0.1), H(1.35, 0.45), hr * 0.55, hr * 0.5, SKIN);
            r.taper(H(-0.3, -0.7), H(-1.4, -1.7), 0.9, 0.35, ACC2);
            r.taper(H(0.3, -0.8), H(1.3, -2.0), 0.9, 0.35, ACC2);
            r.dot(px(H(1.3, 0.6).x), px(H(1.3, 0.6).y), ACC, 2);  // nose ring
            eye_dot(r, H(0.4, -0.25));
            break;
        case Head::HELM:
            // The helm encloses the whole head, so no skin is painted under it, and the visor line
            // in the eye colour stands in for a face.
            r.poly({H(-1.05, -0.4), H(-0.4, -1.15), H(0.7, -1.1), H(1.1, -0.2), H(1.1, 0.9), H(-1.05, 1.0)}, ACC);
            r.line(H(0.25, -0.05), H(1.0, -0.05), EYE, 3);
            r.taper(H(-0.1, -1.1), H(-0.9, -1.9), 0.6, 0.3, ACC2);
            // a plume of horsehair falling back from the crest
            r.taper(H(-0.1, -1.2), H(-2.0, 0.6), 0.9, 0.5, ACC2);
            break;
        case Head::GOLEM:
            // Molten light leaks from the seams of the stone.
            r.glow(j.at_body(j.neck, 0, 4), 9, Rgba{255, 120, 40, 60});
            // These seams belong to the torso although the head's painter draws them. They are
            // placed from the neck and the hip in plain pixels without the size factor, so they
            // keep their length on a larger golem.
            r.line(j.at_body(j.neck, -1.5, 2), j.at_body(j.neck, 0.5, 5), EYE, 3);
            r.line(j.at_body(j.neck, 0.5, 5), j.at_body(j.neck, 2.5, 7), EYE, 2);
            r.line(j.at_body(j.hip, -2.0, -1), j.at_body(j.hip, 1.0, -2.5), EYE, 3);
            r.poly({H(-1.1, -0.8), H(0.2, -1.2), H(1.2, -0.6), H(1.2, 0.9), H(-1.0, 1.0)}, SKIN);
            r.line(H(0.3, -0.1), H(1.0, -0.1), EYE, 3);
            r.line(H(-0.6, -0.7), H(-0.2, 0.4), EYE, 2);
            break;
        case Head::GARGOYLE:
            r.disc(j.head, hr, SKIN);
            r.taper(H(0.3, 0.1), H(1.3, 0.45), hr * 0.45, hr * 0.3, SKIN);
            r.taper(H(-0.3, -0.7), H(-1.2, -1.8), 0.7, 0.3, SKIN);
            // Unlit eyes stay at shade 1, which gives the statue its dull look. The flying poses
            // in gargoyle_set raise glow and so light them.
            eye_dot(r, H(0.45, -0.25), p.glow > 0 ? 3 : 1);
            break;
    }
}

// Turns a definition into a look in three stages: the measurements, the gear hooks, then the rest
// stance. Within the first stage the adjustments build on one another, general rules first and
// special heads later, so moving a line changes the proportions of the heads that follow it.
std::shared_ptr<BipedLook> make_biped(const BipedDef& d) {
    auto L = std::make_shared<BipedLook>();
    L->d = d;
    double k = d.height / 26.0;
    BipedBuild& b = L->b;
    bool big_head = d.head == Head::GOBLIN || d.head == Head::MASK || d.head == Head::SKULL;
    // At k 1 the legs take 10 pixels, the torso 8 and the head 7 across, 25 in all, which is how
    // height comes to be roughly the painted height.
    b.thigh = 5 * k, b.shin = 5 * k, b.torso = 8 * k, b.upper = 4.2 * k, b.fore = 4.2 * k;
    b.head_r = std::max(2.2, 3.5 * k * (big_head ? 1.3 : 1.0));
    // A big head is 1.3 times as wide, so the torso and thighs give way to keep the total. At k 1
    // the sum is 4.75 + 5 + 6.8 + 9.1, again close to 26.
    if (big_head) b.torso *= 0.85, b.thigh *= 0.95;
    // The lower limits here keep small figures from thinning out to less than a pixel or two. The
    // goblin rider, 14 pixels tall, would have legs of radius 0.81 and arms of 0.65; it gets 0.95
    // and 0.85.
    b.leg_r = std::max(0.95, 1.5 * k * d.bulk);
    b.arm_r = std::max(0.85, 1.2 * k * d.bulk);
    b.torso_r = std::max(1.8, 2.8 * k * d.bulk);
    b.foot_len = std::max(1.5, 2.5 * k);
    // Brutes and demons carry their weight in the chest and shoulders.
    if (d.bulk >= 1.1 && d.head != Head::SKULL) b.chest = 1.12, b.waist = 0.82;
    bool demon = d.head == Head::HORNS || d.head == Head::DEMONESS || d.head == Head::RAM || d.head == Head::SWEPT ||
                 d.head == Head::CREST;
    // This replaces the chest and waist that bulk may have set just above, so demons have the same
    // tapered trunk whatever their bulk. The ram-headed brute is then changed once more below.
    if (demon) b.head_r = std::max(b.head_r, 2.6), b.chest = 1.15, b.waist = 0.75;
    if (d.head == Head::RAM) b.chest = 1.35, b.waist = 0.7, b.arm_r *= 1.2;  // a brute with long heavy arms
    if (d.head == Head::RAM) b.upper *= 1.15, b.fore *= 1.15;
    if (d.head == Head::SWEPT) b.torso_r *= 0.85, b.leg_r *= 0.85, b.thigh *= 1.1, b.shin *= 1.1;  // lean and long
    b.hooves = (d.extras & HOOVES) != 0;
    b.hip_half = 1.2 * k;
    b.skin = SKIN, b.torso_mat = BODY, b.leg_mat = LEGS, b.boot_mat = BOOT, b.arm_mat = ARM, b.hand_mat = SKIN;
    // Bones are thinned after the general limits were applied, so they need lower limits of their
    // own. A skeleton 22 pixels tall has arms of 1.02 cut to 0.71, which the limit lifts to 0.75.
    if (d.head == Head::SKULL) b.arm_r = std::max(0.75, b.arm_r * 0.7), b.leg_r = std::max(0.85, b.leg_r * 0.75);
    // Without this the rig would paint a plain head of its own along with the one from paint_head.
    b.draw_head = false;
    // The hooks live inside the look, so a shared pointer captured by them would make the look own
    // itself and never be freed. They hold a plain pointer instead, and the frame closures must
    // keep the shared pointer for as long as the hooks can be called.
    BipedLook* l = L.get();
    // Paints what lies behind the body: wings, pack, quiver, cape and tail, with later items over
    // earlier ones where they meet.
    b.back_gear = [l, k](SpriteRig& r, const Joints& j, const Pose& p) {
        unsigned e = l->d.extras;
        // Read through the pointer at paint time, so a tune step that changes the torso's radius
        // after make_biped moves the gear along with it. The factor k was copied when the hook was
        // made and does not follow later changes.
        double tr = l->b.torso_r;
        if (e & WINGS) {
            // The half turn of the sine is zero at open 0 and at open 1 and highest at 0.5, so a
            // pose whose open goes up and back down beats the wings twice. Glow adds a steady lift
            // on top.
            double flap = std::sin(p.open * PI) * 0.6 + p.glow * 0.3;
            P2 root = j.at_body(j.neck, -1.2 * k, 2.0 * k);
            P2 tip = j.at_body(root, -9 * k, -6 * k - flap * 5 * k);
            r.poly({root, tip, j.at_body(root, -7.5 * k, 1.5 * k + flap * 2), j.at_body(root, -3.5 * k, 4.5 * k)}, ACC);
            r.line(root, tip, ACC2, 1);
        }
        if (e & BIG_WINGS) {
            // Two fingers of bone hold a scalloped membrane up and out behind the shoulders.
            double flap = std::sin(p.open * PI) * 0.7 + p.glow * 0.3;
            P2 root = j.at_body(j.neck, -tr * 0.6, 1.5 * k);
            // The root is taken in the body's frame, but the finger tips are plain canvas offsets
            // from it, so the wings keep standing upright however the torso leans. A flap raises
            // the top finger and lowers the two outer points, which stretches the membrane.
            P2 top = root + P2{-4.5 * k, -10.5 * k - flap * 2.5 * k};
            P2 out = root + P2{-12.5 * k, -4.5 * k + flap * 2.0 * k};
            P2 low = root + P2{-7.0 * k, 4.5 * k + flap * 1.5 * k};
            r.poly({root, top, lerp(top, out, 0.5) + P2{1.2 * k, 1.4 * k}, out, lerp(out, low, 0.5) + P2{1.6 * k, -0.2 * k}, low,
                    root + P2{-1.0 * k, 3.0 * k}},
                   ACC);
            r.line(root, top, LEGS, 3);
            r.line(root, out, LEGS, 3);
            r.dot(px(top.x), px(top.y) - 1, ACC2, 3);  // the claw at the wing's wrist
        }
        if (e & PACK) {
            // a tall pack with a bedroll on top and a pot tied at its side
            P2 a = j.at_body(j.neck, -tr - 0.2, 0.0), c = j.at_body(j.hip, -tr - 0.2, -0.5);
            // The pack hangs from two points just behind the back, at the neck and at the hip, and
            // grows backwards from them. It is 5.2 deep at the top and 5.8 at the bottom before
            // scaling, so it sags a little towards its base.
            P2 ba = j.at_body(a, -5.2 * k, 0), bc = j.at_body(c, -5.8 * k, 0);
            r.poly({a + P2{0, -1}, ba + P2{0, -1}, bc, c}, ACC);
            r.line(lerp(a, ba, 0.1) + P2{0, 3.0 * k}, lerp(c, bc, 0.1) + P2{0, -1}, BOOT, 2);  // a strap
            r.capsule(j.at_body(a, 0.5, -1.6 * k), j.at_body(ba, -0.5, -1.6 * k), 1.6 * k, ACC2);
            r.disc(j.at_body(bc, 0.8 * k, -2.6 * k), 1.5 * k, DARK);
            r.dot(px(j.at_body(bc, 0.4 * k, -3.4 * k).x), px(j.at_body(bc, 0.4 * k, -3.4 * k).y), W1, 3);
        }
        if (e & QUIVER) {
            P2 top = j.at_body(j.neck, -tr - 0.5, -0.5), bot = j.at_body(j.hip, -tr * 0.6 - 0.5, -1.5);
            r.capsule(top, bot, 0.9 + 0.3 * k, W2);
            for (int i = 0; i < 3; ++i) r.line(top + P2{-0.8 + i * 0.9, 0}, top + P2{-1.6 + i * 1.2, -2.2 * k}, ACC2, 3);
        }
        if (e & CAPE) {
            P2 n = j.at_body(j.neck, -1.0, 0.5);
            r.poly({n, j.at_body(j.neck, -4.5 * k - p.bob * 0.3, 11 * k), j.at_body(j.neck, -0.5, 11.5 * k),
                    j.at_body(j.neck, 1.0, 1.0)},
                   ACC);
        }
        if (e & TAIL) {
            P2 root = j.at_body(j.hip, -1.5 * k, 0);
            // The sway follows the near hip's angle, so the tail swings during the walk and is
            // still in any pose that holds the hip. The swing is at most 1.5 pixels at any size.
            P2 tip = j.at_body(j.hip, -9 * k, 3 * k + std::sin(p.hip_f * 4) * 1.5);
            r.taper(root, tip, 1.1, 0.4, LEGS);
            if (l->d.head == Head::RAM || l->d.head == Head::HORNS || l->d.head == Head::CREST)
                r.poly({tip + P2{-1.2 * k, -1.0 * k}, tip + P2{-0.4 * k, 1.4 * k}, tip + P2{1.0 * k, 0.0}}, LEGS);  // the barb
        }
    };
    // Paints clothing over the trunk. Cloth and plates come first and the belt, strap and ribs
    // later, so a figure with both a robe and armour shows the plates over the robe.
    b.torso_gear = [l, k](SpriteRig& r, const Joints& j, const Pose&) {
        unsigned e = l->d.extras;
        double tr = l->b.torso_r;
        if (e & ROBE) {
            // The robe's lower edge is taken from the legs, so a long stride widens it instead of
            // poking through. With knees at x 52 and 47 the hem runs from 44.2 to 54.3, and it
            // ends half a pixel above the lower foot to leave the soles visible.
            double front = std::max(j.kn_f.x, j.kn_b.x) + 1.5, back = std::min(j.kn_f.x, j.kn_b.x) - 2.0;
            double hem = std::max(j.foot_f.y, j.foot_b.y) - 0.5;
            r.poly({j.at_body(j.neck, -tr * 0.9, 0.5), j.at_body(j.neck, tr * 0.9, 0.5), j.at_body(j.hip, tr * 1.1, 0),
                    P2{front + 0.8, hem}, P2{back - 0.8, hem}, j.at_body(j.hip, -tr * 1.1, 0)},
                   BODY);
            r.capsule(j.at_body(j.hip, -tr, -0.8), j.at_body(j.hip, tr, -0.8), 0.5, ACC2);
        }
        if (e & LOIN) {
            r.poly({j.at_body(j.hip, -tr * 0.9, -1.0), j.at_body(j.hip, tr, -1.0), j.at_body(j.hip, tr * 0.7, 3.2 * k),
                    j.at_body(j.hip, 0.1, 2.2 * k), j.at_body(j.hip, -tr * 0.4, 3.6 * k)},
                   ACC);
        }
        if (e & ARMOR) {
            r.poly({j.at_body(j.neck, -tr * 0.8, 0.8), j.at_body(j.neck, tr * 0.9, 0.8), j.at_body(j.hip, tr * 0.95, -0.5),
                    j.at_body(j.hip, -tr * 0.8, -0.5)},
                   ACC);
            r.disc(j.sh_f, std::max(1.3, 1.9 * k * l->d.bulk), ACC);
        }
        if (e & PAULDRON) {
            P2 s = j.sh_f + P2{-0.3, -0.4};
            r.ellipse(s, 2.6 * k + 0.6, 1.8 * k + 0.5, ACC);
            r.taper(s + P2{-0.5, -1.2 * k}, s + P2{-1.0, -3.2 * k}, 0.8, 0.25, ACC);  // a spike on the plate
        }
        if (e & BELLY) r.ellipse(j.at_body(j.hip, tr * 0.35, -3.2 * k), tr * 0.75, 2.6 * k + 0.5, ACC2);
        if (e & MANE) r.capsule(j.at_body(j.neck, -tr * 0.6, 0.2), j.at_body(j.neck, -tr * 0.2, 4 * k), tr * 0.8, LEGS);
        // A plain belt goes on figures whose waist is otherwise bare. Robe, armour and loincloth
        // cover or replace it, and skeletons and golems wear none.
        if (!(e & (ROBE | ARMOR | LOIN)) && l->d.head != Head::SKULL && l->d.head != Head::GOLEM)
            r.capsule(j.at_body(j.hip, -tr, -0.6), j.at_body(j.hip, tr, -0.6), 0.45, BOOT);
        if (e & PACK) r.line(j.at_body(j.neck, tr * 0.2, 0.5), j.at_body(j.hip, -tr * 0.6, -1.0), BOOT, 1);  // the strap in front
        if (l->d.head == Head::SKULL && !(e & ARMOR)) {
            // Ribs across the open chest and the spine down to the pelvis.
            for (int i = 0; i < 3; ++i) {
                // The first rib sits 1.6 k + 0.6 below the neck and the next ones follow 1.5 k
                // apart, so at k 1 they are at 2.2, 3.7 and 5.2.
                P2 y = j.at_body(j.neck, 0, (1.6 + i * 1.5) * k + 0.6);
                r.line(j.at_body(y, -tr * 0.7, 0), j.at_body(y, tr * 0.8, 0), DARK, 1);
            }
        }
    };
    b.head_gear = [l](SpriteRig& r, const Joints& j, const Pose& p) { paint_head(r, *l, j, p); };
    b.near_hand = [l](SpriteRig& r, const Joints& j, const Pose& p) { paint_weapon(r, *l, j, p); };
    if (d.extras & (SHIELD | BUCKLER)) {
        // A shield is carried on the far arm, which would normally be hidden by the torso, so that
        // arm is brought forward along with it.
        b.far_arm_in_front = true;
        b.far_hand = [l, k](SpriteRig& r, const Joints& j, const Pose&) {
            P2 c = j.hand_b + P2{1.0, 0.3};
            if (l->d.extras & SHIELD) {
                // a tall shield, square at the top and pointed below
                double w = 2.6 * k + 0.6, h = 4.6 * k + 0.8;
                r.poly({c + P2{-w, -h}, c + P2{w, -h}, c + P2{w, h * 0.45}, c + P2{0, h}, c + P2{-w, h * 0.45}}, W1);
                r.line(c + P2{0, -h + 1}, c + P2{0, h - 1.5}, ACC2, 2);
                r.line(c + P2{-w + 1, -h * 0.3}, c + P2{w - 1, -h * 0.3}, ACC2, 2);
            } else {
                r.disc(c, 3.2 * k + 0.6, W2);
                r.disc(c, 1.0 * k + 0.3, W1);
            }
        };
    }
    // This replaces the shield's hook if one was set above, so a definition that asked for both
    // would show the second blade and no shield.
    if (d.weapon == Weapon::ARM_BLADES)
        b.far_hand = [k](SpriteRig& r, const Joints& j, const Pose&) { arm_blade(r, j.hand_b, j.wpn_b, k); };
    // How each weapon is held at rest.
    Pose& s = L->stance;
    // Angles are radians: a shoulder at 0 hangs down, about 1.57 points ahead and about 3 is
    // overhead. These first values are the common stance; the weapon, the shield, the hunch and
    // the hooves then overwrite parts of it in that order, so the later rule wins.
    s.hip_f = 0.22, s.kn_f = 0.12, s.hip_b = -0.2, s.kn_b = 0.08;
    s.sh_b = 0.2, s.el_b = 0.4;
    switch (d.weapon) {
        case Weapon::BOW: s.sh_f = 1.2, s.el_f = 0.2, s.wpn = 0; break;
        case Weapon::STAFF: s.sh_f = 0.4, s.el_f = 0.5, s.wpn = 2.2; break;
        case Weapon::SPEAR: s.sh_f = 0.4, s.el_f = 1.1, s.wpn = 0.1; break;
        case Weapon::CLAWS: s.sh_f = 0.5, s.el_f = 0.6, s.wpn = 0.2, s.sh_b = 0.4, s.el_b = 0.6; break;
        case Weapon::NONE: s.sh_f = 0.15, s.el_f = 0.9, s.sh_b = 0.1, s.el_b = 0.9; break;
        case Weapon::LANTERN: s.sh_f = 0.75, s.el_f = 0.35, s.sh_b = 0.1, s.el_b = 0.8; break;
        case Weapon::ARM_BLADES:
            // a fighter's crouch, one blade raised over the head and one low in front
            s.sh_f = 0.9, s.el_f = 0.5, s.wpn = -0.5, s.sh_b = 2.4, s.el_b = 0.5, s.wpn_b = -0.6;
            s.hip_f = 0.55, s.kn_f = 0.7, s.hip_b = -0.35, s.kn_b = 0.45, s.lean = 0.3, s.head = -0.15;
            break;
        case Weapon::GREATSWORD: s.sh_f = -0.2, s.el_f = 2.2, s.wpn = 0.9; break;  // over the shoulder
        case Weapon::BIGAXE: s.sh_f = 0.3, s.el_f = 0.9, s.wpn = 1.9; break;
        default: s.sh_f = 0.4, s.el_f = 0.9, s.wpn = 1.4; break;
    }
    if (d.extras & (SHIELD | BUCKLER)) s.sh_b = 0.9, s.el_b = 0.5;
    if (d.extras & HUNCH) s.lean = 0.3, s.head = -0.2;
    if (d.extras & HOOVES) s.hip_f = 0.35, s.hip_b = -0.25;
    return L;
}

// Returns a changed copy of the pose and leaves the one passed in as it was. Fields not listed
// carry over, which lets a key be written as the previous key plus its differences. Values are
// absolute, and if a field is listed twice the last value stays.
Pose pset(Pose p, std::initializer_list<std::pair<double Pose::*, double>> sets) {
    for (auto& [f, v] : sets) p.*f = v;
    return p;
}

// Gives the key poses of an attack, each with the frame it belongs to, for sample_keys to fill in
// between. The first and the last key are the stance, so the strip joins up with idle. The early
// keys sit at fixed frames whatever the length, so the longer heavy attack spends its extra frames
// recovering.
std::vector<PoseKey> biped_attack(const BipedLook& L, int frames, bool heavy) {
    const Pose& s = L.stance;
    double big = heavy ? 1.25 : 1.0;
    switch (L.d.weapon) {
        case Weapon::BOW: {
            // The same drawn pose is keyed at 2 and again at 4, so nothing moves between the two
            // and the aim is held over frames 2, 3 and 4.
            Pose draw = pset(s, {{&Pose::open, 1}, {&Pose::lean, s.lean - 0.05}, {&Pose::sh_b, 1.5}, {&Pose::el_b, 0.1}});
            Pose loose = pset(s, {{&Pose::open, 0}, {&Pose::lean, s.lean - 0.12}, {&Pose::dx, -0.8}});
            // The string is held drawn through the aim and loosed as the shot leaves.
            return {{0, s}, {2, draw}, {4, draw}, {4.6, loose}, {double(frames - 1), s}};
        }
        case Weapon::STAFF: {
            Pose lift = pset(s, {{&Pose::sh_f, 2.9}, {&Pose::el_f, 0.1}, {&Pose::wpn, 0.2}, {&Pose::glow, 0.6}, {&Pose::sh_b, 2.5}});
            Pose point = pset(s, {{&Pose::sh_f, 1.5}, {&Pose::el_f, 0}, {&Pose::wpn, 0.3}, {&Pose::glow, 1}, {&Pose::lean, s.lean + 0.2}});
            return {{0, s}, {1.6, lift}, {3, point}, {4, pset(point, {{&Pose::glow, 0.5}})}, {double(frames - 1), s}};
        }
        case Weapon::SPEAR:
        case Weapon::BLADES: {
            Pose pull = pset(s, {{&Pose::sh_f, -0.4}, {&Pose::el_f, 1.8}, {&Pose::wpn, 0.1}, {&Pose::dx, -1}});
            Pose stab = pset(s, {{&Pose::sh_f, 1.55}, {&Pose::el_f, 0}, {&Pose::wpn, 0}, {&Pose::lean, s.lean + 0.3},
                                 {&Pose::hip_f, 0.6}, {&Pose::dx, 1.5 * big}, {&Pose::smear, 0.01}});
            // The heavy stab brings the far arm forward as well, stretched out level beside the
            // near one.
            if (heavy) stab.sh_b = 1.5, stab.el_b = 0.0;
            return {{0, s}, {1.8, pull}, {3, stab}, {4.2, pset(stab, {{&Pose::smear, 0}})}, {double(frames - 1), s}};
        }
        case Weapon::CLAWS:
        case Weapon::ARM_BLADES:
        case Weapon::LANTERN:
        case Weapon::NONE: {
            // Used for bare hands, arm blades and the lantern: both arms go up, then rake down and
            // forward. Setting open to 1 also opens the jaws of wolf and bear heads, so a claw
            // attack shows the teeth.
            Pose rear = pset(s, {{&Pose::sh_f, 3.0}, {&Pose::el_f, 0.4}, {&Pose::sh_b, 2.6}, {&Pose::lean, s.lean - 0.15},
                                 {&Pose::open, 1}});
            Pose swipe = pset(s, {{&Pose::sh_f, 1.1}, {&Pose::el_f, 0.2}, {&Pose::sh_b, 0.9}, {&Pose::lean, s.lean + 0.35},
                                  {&Pose::hip_f, 0.6}, {&Pose::dx, 1.5 * big}, {&Pose::smear, 1.8}, {&Pose::open, 1}});
            return {{0, s}, {1.6, rear}, {3, swipe}, {4.2, pset(swipe, {{&Pose::smear, 0}, {&Pose::open, 0.3}})},
                    {double(frames - 1), s}};
        }
        default: {
            // The overhead swing of clubs, swords and axes. The shoulder goes from 3.5, a little
            // behind the top, down to 1.3, an arc of 2.2 radians, and the trail of 2.0 covers
            // nearly all of it; the heavy blow lengthens the trail to 2.5.
            Pose wind = pset(s, {{&Pose::sh_f, 3.5}, {&Pose::el_f, 0.2}, {&Pose::wpn, 0.4}, {&Pose::lean, s.lean - 0.12}});
            Pose strike = pset(s, {{&Pose::sh_f, 1.3}, {&Pose::el_f, 0.1}, {&Pose::wpn, 0.2}, {&Pose::lean, s.lean + 0.3},
                                   {&Pose::hip_f, 0.55}, {&Pose::kn_b, 0.35}, {&Pose::smear, 2.0 * big}, {&Pose::dx, heavy ? 1.5 : 0.5}});
            // The heavy version crouches during the wind-up and raises glow, which lights the eyes
            // of those heads that react to it, a warning before the blow.
            if (heavy) wind.bob = 1.5, wind.kn_f = 0.6, wind.kn_b = 0.7, wind.glow = 1, strike.glow = 1;
            return {{0, s}, {1.5, wind}, {3, strike}, {4.2, pset(strike, {{&Pose::smear, 0}, {&Pose::sh_f, 0.9}})},
                    {double(frames - 1), s}};
        }
    }
}

// Computes one step of a looping walk directly from the phase, with no keys. The legs swing
// opposite to each other, and the fields not set here stay as in the stance, so weapon and wrist
// keep their hold.
Pose biped_walk(const BipedLook& L, int i, int n) {
    double ph = 2 * PI * i / n;
    Pose p = L.stance;
    p.hip_f = 0.55 * std::sin(ph), p.hip_b = -0.55 * std::sin(ph);
    // The cosine is positive while the hip's sine is rising, so the knee that bends is the one of
    // the leg travelling forward. At frame 0 the near leg passes under the body with its knee at
    // 1.05 while the far one stands at 0.15.
    p.kn_f = 0.15 + 0.9 * std::max(0.0, std::cos(ph)), p.kn_b = 0.15 + 0.9 * std::max(0.0, -std::cos(ph));
    // The far arm swings against the near one, but an arm with the tall shield moves by 0.1
    // instead of 0.45, so the shield stays in front of the body. The small buckler does not count
    // here and swings freely.
    p.sh_b = L.stance.sh_b + (L.d.extras & SHIELD ? 0.1 : 0.45) * std::sin(ph);
    p.sh_f = L.stance.sh_f - 0.15 * std::sin(ph);
    p.lean = L.stance.lean + 0.08;
    p.open = 0.5 + 0.5 * std::sin(ph);
    return p;
}

// Bends the stance backwards by the strength k. Lean and shoulders are offsets from the stance,
// but the head, the near hip and the far knee are overwritten, so a k of 0 would not give back the
// exact stance.
Pose biped_hurt(const BipedLook& L, double k) {
    Pose p = L.stance;
    p.lean = L.stance.lean - 0.45 * k, p.head = -0.35 * k, p.sh_f -= 0.5 * k, p.sh_b -= 0.7 * k;
    p.hip_f = 0.45 * k, p.kn_b = 0.3 * k, p.dx = -1.2 * k;
    return p;
}

// The fall starts from the full hurt recoil, so it follows a hit without a jump. Each pose builds
// on the one before: the knees give way, the body tips, then it lies turned by a quarter circle.
// The last two keys are the same, which leaves the corpse still at the end.
std::vector<PoseKey> biped_death(const BipedLook& L) {
    Pose a = biped_hurt(L, 1.0);
    Pose b = pset(a, {{&Pose::bob, 2}, {&Pose::kn_f, 0.9}, {&Pose::kn_b, 1.0}, {&Pose::lean, -0.2}});
    Pose c = pset(b, {{&Pose::rot, -0.9}, {&Pose::sh_f, 2.4}, {&Pose::sh_b, 2.6}, {&Pose::hip_f, 0.6}, {&Pose::kn_f, 0.5}});
    Pose d = pset(c, {{&Pose::rot, -1.57}, {&Pose::head, 0.2}, {&Pose::sh_f, 3.0}, {&Pose::sh_b, 2.8}, {&Pose::hip_f, 0.3},
                      {&Pose::kn_f, 0.3}, {&Pose::kn_b, 0.3}, {&Pose::bob, 0}, {&Pose::glow, 0}});
    return {{0, a}, {1, b}, {2.5, c}, {4, d}, {5, d}};
}

SetPlan biped_set(const BipedDef& d, const std::function<void(BipedLook&)>& tune = nullptr) {
    auto L = make_biped(d);
    // Tuning must come before the strips are made. The attack, hurt and death keys copy the stance
    // while they are built, whereas idle and walk read it when painting, so a later change to the
    // stance would reach some strips and miss others.
    if (tune) tune(*L);
    SetPlan s;
    s.id = d.id;
    s.setup = [L](SpriteRig& rig) { register_palette(rig, L->d.pal); };
    // Makes a frame painter from a list of keys. Capturing L by value is what keeps the look alive
    // for the plain pointers inside its hooks.
    auto keys = [L](std::vector<PoseKey> k) {
        return [L, k](SpriteRig& rig, int i) { paint_biped(rig, L->b, sample_keys(k, i), FEET); };
    };
    s.anims.push_back(A("idle", 4, 6, true, [L](SpriteRig& rig, int i) {
        Pose p = L->stance;
        double br = 0.5 - 0.5 * std::cos(2 * PI * i / 4);
        // The breath rises from 0 at frame 0 to 1 at frame 2 and falls again. The body's bob is
        // rounded to whole pixels, so the sprite shifts as a block and its outline does not change
        // shape between frames.
        p.bob = std::round(br), p.sh_f += 0.05 * br, p.sh_b -= 0.06 * br, p.open = br * 0.3;
        if (L->d.weapon == Weapon::STAFF) p.glow = 0.3 + 0.3 * br;
        paint_biped(rig, L->b, p, FEET);
    }));
    // The 6 handed to biped_walk has to equal the strip's frame count, otherwise the loop would
    // jump when it restarts.
    s.anims.push_back(A("walk", 6, 10, true, [L](SpriteRig& rig, int i) { paint_biped(rig, L->b, biped_walk(*L, i, 6), FEET); }));
    // The strike lands on frame 3, 0.3 s in: the end of a walker's wind-up.
    s.anims.push_back(A("attack1", 6, 10, false, keys(biped_attack(*L, 6, false))));
    if (d.boss) s.anims.push_back(A("attack2", 8, 12, false, keys(biped_attack(*L, 8, true))));
    // The second frame repeats the recoil at half strength, so the figure is already coming back
    // when the strip ends.
    s.anims.push_back(A("hurt", 2, 10, false, keys({{0, biped_hurt(*L, 1.0)}, {1, biped_hurt(*L, 0.5)}})));
    s.anims.push_back(A("death", 6, 10, false, keys(biped_death(*L))));
    return s;
}

// ==== four-legged beasts ====================================================================

enum class Beast { BOAR, RAT, HOUND, WOLF, HORSE };

// Definitions are filled in by position, so the order of the fields matters: the black knight's
// boss entry lists rider, boss and art just to reach steel_rider. For bosses, boss and art are
// overwritten by boss_quad.
struct QuadDef {
    const char* id;
    double len, height;
    Palette pal;
    Beast kind;
    int rider = 0;  // 0 none, 1 goblin, 2 dark knight
    bool boss = false;
    double art = 1.0;          // the rider's size over the base monster's (a boss's own art)
    bool steel_rider = false;  // the rider's armour in the ARM colour, apart from the beast
};

// The few numbers a frame of a beast is made from; all zeros is a beast standing still. A gait of
// 0 stops the legs whatever the phase, a positive dip lowers the head, rear tips the front up, and
// sink runs from 0 for standing to 1 for collapsed.
struct QuadPose {
    double phase = 0, gait = 0, lunge = 0, dip = 0, sink = 0, open = 0, breath = 0, rear = 0;
};

// Works out the body and legs first, shifts the whole beast so that it touches the ground, and
// only then paints from far to near: far legs, tail, trunk, near legs, head and rider. A beast
// without a rider passes a null pointer.
void paint_quad(SpriteRig& r, const QuadDef& q, const QuadPose& p, const std::shared_ptr<BipedLook>& rider) {
    double L = q.len, H = q.height;
    double leg = H * (q.kind == Beast::RAT ? 0.28 : q.kind == Beast::HORSE ? 0.5 : 0.4);
    // The boar, 16 long and 13 high, has legs of 5.2 and a trunk with half axes 6.4 and 4.29. The
    // trunk's height comes from what the legs leave over, so longer legs make a flatter body.
    double rx = L * 0.4, ry = (H - leg) * 0.55;
    double lr = std::max(0.9, H * (q.kind == Beast::HORSE ? 0.09 : 0.1));
    P2 c{FEET.x - L * 0.05 + p.lunge * 2.5, FEET.y - leg - ry * 0.75 + p.breath + p.sink * leg * 0.85};
    double tilt = -p.rear * 0.35 + p.lunge * 0.08;
    // This captures c by reference on purpose. When c is moved to the ground further down, the
    // points taken afterwards move with it; with a copy the legs and head would stay behind.
    auto B = [&](double x, double y) { return rotate_about(c + P2{x, y}, c, tilt); };
    // Legs: hips along the body, swinging in a trot; far legs first.
    struct LegAt {
        double x, ph;
        bool far;
    };
    // Legs with the same phase are diagonal partners: near front with far hind, far front with
    // near hind, which makes the gait a trot. The far pair has indices 0 and 1, and the painting
    // order below relies on that.
    const LegAt legs[4] = {{rx * 0.62, PI, true}, {-rx * 0.6, 0, true}, {rx * 0.62, 0, false}, {-rx * 0.6, PI, false}};
    auto leg_at = [&](const LegAt& l, P2& hip, P2& knee, P2& foot) {
        hip = B(l.x, ry * 0.3);
        double sw = p.gait * 0.5 * std::sin(p.phase + l.ph);
        // In a collapse the front legs slide forward and the hind legs back by up to 1.2 radians,
        // which brings the trunk down between them.
        double splay = p.sink * (l.x > 0 ? 1.2 : -1.2);
        double len = leg * (1.0 - p.sink * 0.2);
        knee = hip + dir_down(sw + splay) * (len * 0.5);
        // Front and hind legs bend in opposite directions, always by at least 0.2. The extra bend
        // comes while the cosine is positive, when the leg is swinging forward, so the moving foot
        // clears the ground.
        double bend = (l.x > 0 ? -1 : 1) * (0.2 + p.gait * 0.5 * std::max(0.0, std::cos(p.phase + l.ph)));
        foot = knee + dir_down(sw + splay + bend) * (len * 0.55);
    };
    // Stand the lowest foot (or the fallen body) on the ground.
    double low = c.y + ry;
    for (const LegAt& l : legs) {
        P2 hip, knee, foot;
        leg_at(l, hip, knee, foot);
        // The hoof is drawn with a radius of 0.85 lr, so this is the underside of the foot and not
        // its centre. Since low starts at the belly, a beast with folded legs comes to rest on its
        // trunk.
        low = std::max(low, foot.y + lr * 0.85);
    }
    c.y += FEET.y - low;
    auto draw_leg = [&](const LegAt& l) {
        P2 hip, knee, foot;
        leg_at(l, hip, knee, foot);
        int m = l.far ? LEGS : BODY;
        r.capsule(hip, knee, lr * 1.15, m);
        r.capsule(knee, foot, lr * 0.9, m);
        r.capsule(foot, foot + P2{0.8, 0}, lr * 0.85, BOOT, l.far ? 1 : SpriteRig::AUTO);
    };
    draw_leg(legs[0]);
    draw_leg(legs[1]);
    // Tail.
    switch (q.kind) {
        case Beast::RAT: r.taper(B(-rx * 0.9, 0), B(-rx * 2.3, ry * 0.8 + std::sin(p.phase) * 1.2), 0.9, 0.4, ACC2); break;
        case Beast::BOAR: r.taper(B(-rx * 0.95, -ry * 0.3), B(-rx * 1.2, ry * 0.3), 0.6, 0.4, BODY); break;
        case Beast::HORSE: r.taper(B(-rx * 0.95, -ry * 0.5), B(-rx * 1.35, ry * 1.4 + std::sin(p.phase) * 0.8), 1.4, 0.6, ACC); break;
        default: r.taper(B(-rx * 0.9, -ry * 0.4), B(-rx * 1.7, -ry * 0.1 + std::sin(p.phase) * 1.0), 1.3, 0.6, q.kind == Beast::HOUND ? ACC : BODY); break;
    }
    r.ellipse(c, rx, ry, BODY);
    if (q.kind == Beast::BOAR) r.poly({B(-rx * 0.5, -ry * 0.8), B(rx * 0.2, -ry * 1.35), B(rx * 0.85, -ry * 0.75)}, ACC);
    // Flames stand along the hound's back. They flicker at twice the gait's phase, each about a
    // third of a turn after the last, so they never rise together; while the phase stays 0 they
    // are still.
    if (q.kind == Beast::HOUND) {
        for (int i = 0; i < 3; ++i) {
            double f = std::sin(p.phase * 2 + i * 2.1);
            r.poly({B(-rx * 0.6 + i * rx * 0.45, -ry * 0.7), B(-rx * 0.4 + i * rx * 0.45, -ry * (1.6 + 0.3 * f)),
                    B(-rx * 0.2 + i * rx * 0.45, -ry * 0.7)},
                   ACC);
        }
    }
    if (q.kind == Beast::HORSE) r.rect(B(-rx * 0.3, -ry * 1.05).x, B(-rx * 0.3, -ry * 1.05).y, rx * 0.7, 1.5, ACC2);
    if (q.kind == Beast::RAT) r.ellipse(B(rx * 0.1, ry * 0.35), rx * 0.6, ry * 0.45, ACC2);
    draw_leg(legs[3]);
    draw_leg(legs[2]);
    // Head.
    double hs = q.kind == Beast::HORSE ? H * 0.16 : H * (q.kind == Beast::RAT ? 0.3 : 0.26);
    P2 neck = B(rx * 0.8, -ry * 0.35);
    P2 head = neck + P2{hs * 0.9, p.dip * H * 0.25 - (q.kind == Beast::HORSE ? H * 0.32 : 0)};
    if (q.kind == Beast::HORSE) r.capsule(neck, head, hs * 1.1, BODY);
    if (q.kind == Beast::HORSE) r.capsule(neck + P2{-1, -1}, head + P2{-1.5, -1}, 1.0, ACC);  // mane
    r.disc(head, hs, BODY);
    double snout = q.kind == Beast::HORSE ? hs * 2.2 : q.kind == Beast::RAT ? hs * 1.4 : hs * 1.3;
    P2 tip = head + P2{snout, hs * (q.kind == Beast::HORSE ? 0.9 : 0.25)};
    r.taper(head, tip, hs * 0.75, hs * (q.kind == Beast::RAT ? 0.3 : 0.5), BODY);
    if (p.open > 0.1) r.taper(head + P2{0, hs * 0.5}, tip + P2{-0.8, hs * 0.5 + p.open * 2}, hs * 0.4, hs * 0.3, ACC2);
    r.dot(px(tip.x), px(tip.y - 0.5), DARK, 0);
    switch (q.kind) {
        case Beast::BOAR: r.taper(tip + P2{-1.8, 0.6}, tip + P2{-0.5, -1.8}, 0.55, 0.3, W1); break;
        case Beast::RAT: r.disc(head + P2{-hs * 0.4, -hs * 0.9}, hs * 0.55, ACC2); break;
        case Beast::HOUND:
        case Beast::WOLF: r.poly({head + P2{-hs * 0.7, -hs * 0.5}, head + P2{-hs * 0.5, -hs * 1.9}, head + P2{hs * 0.2, -hs * 0.7}}, BODY); break;
        case Beast::HORSE: r.poly({head + P2{-hs * 0.6, -hs * 0.6}, head + P2{-hs * 0.5, -hs * 1.9}, head + P2{hs * 0.2, -hs * 0.8}}, BODY); break;
    }
    // The eye goes out once the collapse is nearly complete. In the death strip sink is 0.67 at
    // frame 2 and 1 at frame 3, so it darkens on frame 3.
    eye_dot(r, head + P2{hs * 0.35, -hs * 0.3}, p.sink > 0.9 ? 0 : 3);
    // The rider is dropped from the picture once the beast is half down: it is still painted on
    // death frame 1, at sink 0.33, and gone from frame 2, at 0.67.
    if (rider && p.sink < 0.5) {
        // The rider sits on the saddle with the legs astride; its feet hang at the beast's side.
        Pose rp = rider->stance;
        rp.air = 1;
        rp.hip_f = 1.0, rp.kn_f = 1.3, rp.hip_b = 0.9, rp.kn_b = 1.2;
        rp.lean = 0.1 + p.lunge * 0.3 - p.rear * 0.2;
        // A lunge levels the rider's weapon ahead, and its trail appears only near the full
        // charge. The next line comes second, so a rearing beast has the weapon raised whatever
        // the lunge said.
        if (p.lunge > 0.3) rp.sh_f = 1.4, rp.el_f = 0, rp.wpn = 0.1, rp.smear = p.lunge > 0.9 ? 2.0 : 0;
        if (p.rear > 0.3) rp.sh_f = 3.4, rp.el_f = 0.2, rp.wpn = 0.3;
        P2 saddle = B(rx * 0.05, -ry * 0.85);
        const BipedBuild& bb = rider->b;
        // The biped painter places a figure by its feet, but here the hips must land on the
        // saddle. The feet point is therefore set a full straight leg below the saddle, 6.2 pixels
        // for the goblin rider of height 14, even though the painted legs are bent.
        P2 vfeet = saddle + P2{0, bb.thigh + bb.shin + bb.leg_r};
        rp.dy = 0;
        paint_biped(r, bb, rp, vfeet);
    }
}

SetPlan quad_set(const QuadDef& q) {
    std::shared_ptr<BipedLook> rider;
    // The rider is built once and shared by all the strips. It is given the beast's palette,
    // because the rig holds a single set of slots, so the colours of a ridden beast have to serve
    // both figures.
    if (q.rider == 1)
        rider = make_biped({"rider", 14 * q.art, 1.0, q.pal, Head::GOBLIN, Weapon::SPEAR, 0});
    if (q.rider == 2)
        rider = make_biped({"rider", 19 * q.art, 1.2, q.pal, Head::HELM, Weapon::SWORD, CAPE});
    // Moves the knight's trunk and legs to the ARM colour. Otherwise they would use BODY and LEGS,
    // the slots the horse itself is painted with, and the two would run together.
    if (rider && q.steel_rider) rider->b.torso_mat = ARM, rider->b.leg_mat = ARM;
    SetPlan s;
    s.id = q.id;
    s.setup = [q](SpriteRig& rig) { register_palette(rig, q.pal); };
    // Joins a function from frame number to pose with the beast painter. The definition and the
    // rider are captured by value, so the strips do not depend on this call's arguments.
    auto paint = [q, rider](std::function<QuadPose(int)> f) {
        return [q, rider, f](SpriteRig& rig, int i) { paint_quad(rig, q, f(i), rider); };
    };
    s.anims.push_back(A("idle", 4, 6, true, paint([](int i) {
        QuadPose p;
        p.breath = i == 1 || i == 2 ? 1 : 0;
        p.dip = i == 2 ? 0.1 : 0;
        return p;
    })));
    s.anims.push_back(A("walk", 6, 10, true, paint([](int i) {
        QuadPose p;
        p.gait = 1, p.phase = 2 * PI * i / 6;
        p.breath = (i % 3 == 0) ? 0 : 0.5;
        return p;
    })));
    // Returns a pose function for a strip of the given length. The divisor frames - 4.5 is the
    // distance from 3.5 to the last frame, so the lunge ends at exactly 0: in six frames it runs
    // 0, 0, 1, 1, 0.67, 0. A strip must have more than five frames for this to hold.
    auto attack = [](int frames, bool heavy) {
        return [frames, heavy](int i) {
            QuadPose p;
            double t = static_cast<double>(i);
            if (t < 2) p.rear = t / 2, p.dip = -0.2 * t;                // rear back
            else if (t <= 3.5) p.lunge = 1, p.open = 1, p.dip = 0.3;    // bite or charge on frame 3
            else p.lunge = std::max(0.0, 1 - (t - 3.5) / (frames - 4.5)), p.open = 0.3;
            // The heavy attack keeps running from frame 2 to the one before last, with the lunge
            // held at 0.8 or more. The final frame is left out, so the beast can come back to
            // rest.
            if (heavy && t >= 2 && t < frames - 1) p.gait = 1, p.phase = t * 1.6, p.lunge = std::max(p.lunge, 0.8);
            return p;
        };
    };
    s.anims.push_back(A("attack1", 6, 10, false, paint(attack(6, false))));
    if (q.boss) s.anims.push_back(A("attack2", 8, 12, false, paint(attack(8, true))));
    s.anims.push_back(A("hurt", 2, 10, false, paint([](int i) {
        QuadPose p;
        p.rear = i == 0 ? 0.8 : 0.4, p.lunge = -0.6, p.open = 1;
        return p;
    })));
    s.anims.push_back(A("death", 6, 10, false, paint([](int i) {
        QuadPose p;
        // The front drops from its recoil at once, while the legs give way over three frames; from
        // frame 3 on the values stand still and the body lies.
        p.rear = i == 0 ? 0.8 : 0, p.sink = std::min(1.0, i / 3.0), p.dip = std::min(1.0, i / 3.0), p.open = i < 2 ? 1 : 0;
        return p;
    })));
    return s;
}

// ==== blobs, snail, flyers, spider, wisp, totem =============================================

enum class Blob { SLIME, LAVA, BLOOD };

SetPlan blob_set(const char* id, double w, double h, Palette pal, Blob kind) {
    SetPlan s;
    s.id = id;
    s.setup = [pal](SpriteRig& rig) { register_palette(rig, pal); };
    // squash: < 1 flattens, > 1 stretches up; lift raises it off the ground.
    auto paint = [w, h, kind](double squash, double lift, double lean, double eyes_shut) {
        return [=](SpriteRig& r, int) {
            // Width grows with the square root as height shrinks, so rw * rw * rh stays the same
            // and the blob seems to keep its volume. A slime of 12 by 8 at squash 0.25 has half
            // width 12 and half height 1.15. Squash must be above zero.
            double rw = w * 0.5 / std::sqrt(squash), rh = h * 0.5 * squash * 1.15;
            // The centre is placed from the half height, so the flat base stays on the ground
            // however the blob is squashed, and lift alone raises it.
            P2 c{FEET.x + lean, FEET.y - rh - lift};
            if (kind == Blob::BLOOD) {
                r.disc(c + P2{-rw * 0.5, rh * 0.4}, rh * 0.55, BODY);
                r.disc(c + P2{rw * 0.6, rh * 0.5}, rh * 0.5, BODY);
            }
            r.poly({c + P2{-rw, rh}, c + P2{-rw * 0.95, 0}, c + P2{-rw * 0.6, -rh * 0.8}, c + P2{lean * 0.2, -rh},
                    c + P2{rw * 0.6, -rh * 0.8}, c + P2{rw * 0.95, 0}, c + P2{rw, rh}},
                   BODY);
            r.ellipse(c + P2{-rw * 0.35, -rh * 0.45}, rw * 0.25, rh * 0.18, ACC, 3);  // the shine
            if (kind == Blob::LAVA) {
                r.line(c + P2{-rw * 0.5, rh * 0.3}, c + P2{0, rh * 0.1}, ACC2, 3);
                r.line(c + P2{rw * 0.2, rh * 0.6}, c + P2{rw * 0.6, rh * 0.2}, ACC2, 3);
                r.glow(c, rw + 2, Rgba{255, 120, 40, 70});
            }
            if (kind == Blob::BLOOD) r.dot(px(c.x + rw * 0.2), px(c.y + rh * 0.7), ACC2, 0);
            int sh = eyes_shut > 0.5 ? 1 : 0;
            P2 e1 = c + P2{rw * 0.25, -rh * 0.1}, e2 = c + P2{rw * 0.65, -rh * 0.05};
            r.dot(px(e1.x), px(e1.y), EYE, sh);
            r.dot(px(e2.x), px(e2.y), EYE, sh);
            // An open eye is two dark pixels high; a shut one is a single lighter pixel, so the
            // second dot is left out.
            if (eyes_shut <= 0.5) r.dot(px(e1.x), px(e1.y) + 1, EYE, 0), r.dot(px(e2.x), px(e2.y) + 1, EYE, 0);
        };
    };
    // Tables like this one hold an entry per frame, so their length must match the count given to
    // the strip. The closures copy the whole array, which makes it fine for them to run after this
    // function has returned.
    const double idle_sq[4] = {1.0, 0.93, 0.88, 0.93};
    s.anims.push_back(A("idle", 4, 6, true, [=](SpriteRig& r, int i) { paint(idle_sq[i], 0, 0, 0)(r, i); }));
    // A hop: the blob is pressed flat on the ground, stretches to 1.2 at the highest lift of 4,
    // and lands flatter than it started at 0.75. Lift is 0 at both ends, so the loop closes on the
    // ground.
    const double wsq[6] = {0.8, 1.15, 1.2, 1.05, 0.9, 0.75}, wl[6] = {0, 2, 4, 3, 1, 0};
    s.anims.push_back(A("walk", 6, 10, true, [=](SpriteRig& r, int i) { paint(wsq[i], wl[i], 0, 0)(r, i); }));
    const double asq[6] = {0.9, 0.7, 1.3, 1.1, 0.8, 1.0}, al[6] = {0, 0, 3, 1, 0, 0}, ax[6] = {0, -1, 2, 2, 1, 0};
    s.anims.push_back(A("attack1", 6, 10, false, [=](SpriteRig& r, int i) { paint(asq[i], al[i], ax[i], 0)(r, i); }));
    s.anims.push_back(A("hurt", 2, 10, false, [=](SpriteRig& r, int i) { paint(i ? 0.85 : 0.7, 0, -1.5, 1)(r, i); }));
    const double dsq[6] = {0.7, 0.5, 0.38, 0.3, 0.26, 0.25};
    s.anims.push_back(A("death", 6, 10, false, [=](SpriteRig& r, int i) { paint(dsq[i], 0, 0, 1)(r, i); }));
    return s;
}

// The tail end stays put while stretch pushes the head forward, which gives the creeping walk.
// Tuck pulls the head back and at 0.5 or more hides the neck and eye stalks.
SetPlan snail_set(Palette pal) {
    SetPlan s = palette_set("snail", pal);
    auto paint = [](double stretch, double shell_bob, double tuck, double eyes) {
        return [=](SpriteRig& r, int) {
            double body_len = 13 + stretch;
            // A full tuck moves the head back by 6 pixels, to the feet point when stretch is 0.
            // The shell reaches 2.7 pixels past that point and is painted afterwards, so the head
            // disappears beneath it.
            P2 tail{FEET.x - 7, FEET.y - 1.6}, head{FEET.x - 7 + body_len - tuck * 6, FEET.y - 2.4};
            r.taper(tail, head, 1.2, 1.9, BODY);
            if (tuck < 0.5) {
                P2 neck = head + P2{0.3, -2.5};
                r.capsule(head, neck, 1.5, BODY);
                r.line(neck, neck + P2{0.6, -3.5 * eyes}, BODY, 2);
                r.line(neck + P2{-1.2, 0}, neck + P2{-1.2, -2.8 * eyes}, BODY, 1);
                r.dot(px(neck.x + 0.6), px(neck.y - 3.5 * eyes), EYE, 0);
            }
            P2 sc{FEET.x - 2.5, FEET.y - 6.5 + shell_bob};
            r.disc(sc, 5.2, ACC);
            r.disc(sc + P2{0.6, 0.4}, 3.3, ACC2);
            r.disc(sc + P2{0.9, 0.6}, 1.5, ACC);
            r.dot(px(sc.x - 2.5), px(sc.y - 2.5), ACC, 3);
        };
    };
    s.anims.push_back(A("idle", 4, 4, true, [=](SpriteRig& r, int i) { paint(0, 0, 0, i == 2 ? 0.8 : 1)(r, i); }));
    const double st[6] = {0, 1, 2, 2.5, 1.5, 0.5}, sb[6] = {0, 0, -0.5, -0.5, 0, 0};
    s.anims.push_back(A("walk", 6, 8, true, [=](SpriteRig& r, int i) { paint(st[i], sb[i], 0, 1)(r, i); }));
    const double at[6] = {0, -1, 3, 3.5, 1, 0};
    s.anims.push_back(A("attack1", 6, 10, false, [=](SpriteRig& r, int i) { paint(at[i], 0, 0, 1)(r, i); }));
    s.anims.push_back(A("hurt", 2, 10, false, [=](SpriteRig& r, int i) { paint(-1, 0, i ? 0.4 : 1.0, 0.6)(r, i); }));
    s.anims.push_back(A("death", 6, 10, false, [=](SpriteRig& r, int i) { paint(-1 - i * 0.3, i * 0.4, 1.0, 0)(r, i); }));
    return s;
}

enum class Flyer { BEE, EYE };

// Serves both the winged bee and the eyeball that walks on stalks, with the kind choosing the
// shapes and the timing. For the walker, bob is not flight but the body's rise and fall over
// planted feet.
SetPlan flyer_set(const char* id, double w, double h, Palette pal, Flyer kind) {
    SetPlan s;
    s.id = id;
    s.setup = [pal](SpriteRig& rig) { register_palette(rig, pal); };
    // flap -1 (down) .. 1 (up); fall 0..1 drops it to the floor, dead.
    auto paint = [=](double flap, double bob, double lean, double dead, double open) {
        return [=](SpriteRig& r, int) {
            double rw = w * 0.5, rh = h * 0.5;
            P2 c{FEET.x, FEET.y - rh - 0.5 + bob};
            // Once dead is above zero it replaces the bobbing height. The body starts 2 pixels
            // clear of the ground and settles to 0.6 of its half height, so it sinks in a little
            // as it lands.
            if (dead > 0) c.y = FEET.y - rh * (1 - dead * 0.4) - (1 - dead) * 2;
            double tilt = lean + dead * 1.4;
            auto B = [&](double x, double y) { return rotate_about(c + P2{x, y}, c, tilt); };
            auto wing = [&](double side, int mat) {
                double f = flap * (side > 0 ? 1 : 0.8);
                P2 root = B(-rw * 0.2 * side, -rh * 0.3);
                // the eye walks on stalks instead of flying
                if (kind == Flyer::BEE) r.ellipse(root + P2{-1.5 * side - 1, -2.5 - f * 2.0}, 2.4, 1.6 + f * 0.6, mat, 3);
            };
            wing(-1, ACC);
            if (kind == Flyer::EYE) {
                for (int i = -1; i <= 1; ++i) {
                    // The stalks end at a fixed height while the body bobs, so they stretch and
                    // shorten like legs. Their sideways sway is taken from bob too, and the offset
                    // i keeps the three from moving as one.
                    double sw = std::sin(bob * 2 + i) * 0.6;
                    r.taper(c + P2{i * rw * 0.5, rh * 0.5}, P2{c.x + i * rw * 0.7 + sw, FEET.y - 0.6}, 0.9, 0.5, LEGS);
                }
            }
            if (kind == Flyer::BEE) {
                r.ellipse(B(-rw * 0.35, rh * 0.1), rw * 0.55, rh * 0.7, ACC2);
                r.line(B(-rw * 0.45, -rh * 0.5), B(-rw * 0.45, rh * 0.6), DARK, 1);
                r.line(B(-rw * 0.05, -rh * 0.6), B(-rw * 0.05, rh * 0.7), DARK, 1);
                r.taper(B(-rw * 0.85, rh * 0.2), B(-rw * 1.25, rh * 0.45), 0.6, 0.2, DARK);
                r.disc(B(rw * 0.45, -rh * 0.05), rh * 0.6, DARK);
            } else {
                r.disc(c, rw, BODY);
                r.disc(B(rw * 0.35, 0), rw * 0.55, ACC);
                // The pupil narrows to 60 percent of its size at open 1, in the same frames in
                // which the glow before the eye appears.
                r.disc(B(rw * 0.55, 0), rw * 0.3 * (1 - open * 0.4), EYE, 0);
                r.dot(px(c.x + rw * 0.2), px(c.y - rw * 0.3), ACC, 3);
                if (open > 0.5) r.glow(B(rw * 0.9, 0), 4, Rgba{220, 120, 255, 160});
            }
            wing(1, ACC);
        };
    };
    bool walker = kind == Flyer::EYE;
    s.anims.push_back(A("idle", 4, walker ? 6 : 12, true, [=](SpriteRig& r, int i) {
        const double fl[4] = {1, 0.2, -1, 0.2}, bb[4] = {0, 0.5, 1, 0.5};
        paint(fl[i], walker ? (i % 2) * 0.5 : bb[i], 0, 0, 0)(r, i);
    }));
    s.anims.push_back(A("walk", 6, walker ? 10 : 14, true, [=](SpriteRig& r, int i) {
        double f = std::cos(2 * PI * i / 6);
        paint(f, walker ? std::sin(2 * PI * i / 6) : 0.5 - 0.5 * f, walker ? 0 : 0.15, 0, 0)(r, i);
    }));
    s.anims.push_back(A("attack1", 6, 10, false, [=](SpriteRig& r, int i) {
        const double fl[6] = {1, -1, 1, -1, 1, 0.2}, ln[6] = {0, -0.25, 0.4, 0.3, 0.1, 0}, op[6] = {0, 1, 1, 1, 0, 0};
        paint(fl[i], 0, ln[i], 0, op[i])(r, i);
    }));
    s.anims.push_back(A("hurt", 2, 10, false, [=](SpriteRig& r, int i) { paint(i ? 0.5 : -0.6, -1, -0.4, 0, 1)(r, i); }));
    s.anims.push_back(A("death", 6, 10, false, [=](SpriteRig& r, int i) {
        paint(i < 2 ? 0.8 : -0.3, 0, 0, std::min(1.0, i / 4.0), 0)(r, i);
    }));
    return s;
}

// The flyers' shared strips: the same names, lengths and rates for every kind, painted by
// paint(flap, bob, lean, dead, open); flap runs from -1 (wings down) to 1 (up).
using FlyerPaint = std::function<FramePaint(double flap, double bob, double lean, double dead, double open)>;

// Adds the five strips to a plan that already has its id and palette. For each frame it asks the
// flyer for a painter with that frame's numbers and runs it at once. The numbers equal those of
// the bee in flyer_set, so a change of timing belongs in both places.
void flyer_anims(SetPlan& s, const FlyerPaint& paint) {
    s.anims.push_back(A("idle", 4, 12, true, [=](SpriteRig& r, int i) {
        const double fl[4] = {1, 0.2, -1, 0.2}, bb[4] = {0, 0.5, 1, 0.5};
        paint(fl[i], bb[i], 0, 0, 0)(r, i);
    }));
    s.anims.push_back(A("walk", 6, 14, true, [=](SpriteRig& r, int i) {
        double f = std::cos(2 * PI * i / 6);
        paint(f, 0.5 - 0.5 * f, 0.15, 0, 0)(r, i);
    }));
    s.anims.push_back(A("attack1", 6, 10, false, [=](SpriteRig& r, int i) {
        const double fl[6] = {1, -1, 1, -1, 1, 0.2}, ln[6] = {0, -0.25, 0.4, 0.3, 0.1, 0}, op[6] = {0, 1, 1, 1, 0, 0};
        paint(fl[i], 0, ln[i], 0, op[i])(r, i);
    }));
    s.anims.push_back(A("hurt", 2, 10, false, [=](SpriteRig& r, int i) { paint(i ? 0.5 : -0.6, -1, -0.4, 0, 1)(r, i); }));
    s.anims.push_back(A("death", 6, 10, false, [=](SpriteRig& r, int i) {
        paint(i < 2 ? 0.8 : -0.3, 0, 0, std::min(1.0, i / 4.0), 0)(r, i);
    }));
}

// The cave bat, seen from the front: a furry body with tall ears between two wide
// membranes, each held out on three fingers and scalloped between them.
SetPlan bat_set(Palette pal) {
    SetPlan s = palette_set("bat", pal);
    flyer_anims(s, [](double flap, double bob, double lean, double dead, double open) -> FramePaint {
        return [=](SpriteRig& r, int) {
            P2 c{FEET.x, FEET.y - 5.5 + bob};
            // Death replaces the bobbing height, as the body comes down from 5.5 to 3 pixels above
            // the ground.
            if (dead > 0) c.y = FEET.y - 5.5 + dead * 2.5;
            double tilt = lean + dead * 1.5;
            auto B = [&](double x, double y) { return rotate_about(c + P2{x, y}, c, tilt); };
            auto wing = [&](double side, int mat) {
                // The flap fades to a fifth as the bat dies, so the wings go limp but keep their
                // shape. The second wing beats slightly less, which avoids a perfect mirror image.
                double f = flap * (side > 0 ? 1.0 : 0.9) * (1 - dead * 0.8);
                P2 sh = B(side * 1.6, -1.4);
                // Positive flap lifts the wrist, and the constant favours the raised side: at flap
                // 1 it is 3.6 pixels above the shoulder, at -1 only 1.6 below it.
                P2 wrist = sh + P2{side * 3.6, -2.6 * f - 1.0};
                P2 t1 = wrist + P2{side * 3.6, -2.2 * f - 1.4}, t2 = wrist + P2{side * 4.4, 1.2 - 1.2 * f},
                   t3 = wrist + P2{side * 2.0, 3.4 - 0.6 * f};
                P2 hip = B(side * 1.2, 2.2);
                // Gives the scalloped edge: the midpoint between two finger tips is drawn 22
                // percent of the way towards the body. A larger share would cut the membrane
                // deeper.
                auto dent = [&](P2 a, P2 b) { return lerp(a, b, 0.5) + (c - lerp(a, b, 0.5)) * 0.22; };
                r.poly({sh, wrist, t1, dent(t1, t2), t2, dent(t2, t3), t3, dent(t3, hip), hip}, mat);
                for (P2 t : {t1, t2, t3}) r.line(wrist, t, DARK, 1);
                r.line(sh, wrist, DARK, 1);
                r.dot(px(wrist.x), px(wrist.y) - 1, BODY, 3);  // the thumb claw
            };
            wing(-1, LEGS);
            wing(1, ARM);
            r.ellipse(c, 2.4, 3.0, BODY);
            P2 head = B(0.3, -3.4);
            r.poly({head + P2{-1.9, -0.6}, head + P2{-1.6, -4.0}, head + P2{-0.4, -1.5}}, BODY);  // the ears
            r.poly({head + P2{0.6, -1.4}, head + P2{1.9, -4.0}, head + P2{2.0, -0.5}}, BODY);
            r.disc(head, 2.0, BODY);
            r.dot(px(head.x) + 1, px(head.y) + 1, DARK, 0);  // the snout
            r.dot(px(head.x - 1), px(head.y), EYE, dead > 0.5 ? 0 : 3);
            r.dot(px(head.x + 1), px(head.y), EYE, dead > 0.5 ? 0 : 3);
            if (open > 0.5) r.dot(px(head.x), px(head.y) + 2, W1, 3);  // a fang
            r.line(B(-0.8, 2.6), B(-1.0, 3.8), DARK, 1);  // the hanging feet
            r.line(B(0.8, 2.6), B(1.0, 3.8), DARK, 1);
        };
    });
    return s;
}

// The hell bat is a small dragon seen from the side: horns, a snout, a barbed tail and two
// bony wings raised from its back, with embers for eyes.
SetPlan hellbat_set(Palette pal) {
    SetPlan s = palette_set("hellbat", pal);
    flyer_anims(s, [](double flap, double bob, double lean, double dead, double open) -> FramePaint {
        return [=](SpriteRig& r, int) {
            const double K = 1.4;  // bigger than the cave bat it is named after
            P2 c{FEET.x - 1.0, FEET.y - 4.5 * K + bob};
            if (dead > 0) c.y = FEET.y - 4.5 * K + dead * 2.5;
            double tilt = lean + dead * 0.9;
            // Positions passed in here are scaled by K before they are turned, while offsets added
            // to a finished point are plain pixels unless K is written out. The head's features
            // are plain, so they do not change with K.
            auto B = [&](double x, double y) { return rotate_about(c + P2{x * K, y * K}, c, tilt); };
            auto wing = [&](double off, int mat) {
                // Shifts the beat upwards: flap from -1 to 1 becomes -0.45 to 1.15, so the wings
                // spend most of the beat raised above the back.
                double f = (flap * 0.8 + 0.35) * (1 - dead * 0.8);
                P2 root = B(-0.6 + off, -2.0 - off * 0.3);
                P2 wrist = root + P2{-1.2, -4.2 * f - 2.6} * K;
                P2 t1 = wrist + P2{-5.0, -0.6 - 0.6 * f} * K, t2 = wrist + P2{-6.8, 3.6} * K, t3 = root + P2{-5.4, 0.6} * K;
                auto notch = [&](P2 a, P2 b) { return lerp(a, b, 0.5) + (root - lerp(a, b, 0.5)) * 0.3; };
                r.poly({root + P2{1.2 * K, 0}, wrist, t1, notch(t1, t2), t2, notch(t2, t3), t3, root + P2{-1.0, 1.0} * K}, mat);
                r.line(root, wrist, W2, 2);
                r.line(wrist, t1, W2, 1);
                r.line(wrist, t2, W2, 1);
                r.dot(px(wrist.x), px(wrist.y) - 1, ACC2, 3);  // the spur on the wing's wrist
            };
            // The far wing is painted before the tail and body and the near one after the head,
            // which puts the dragon between its wings.
            wing(1.0, LEGS);
            // the tail, swinging under the body, ending in a barb
            P2 t0 = B(-3.0, 0.6), t1 = B(-6.0, 2.2 + flap * 0.6), t2 = B(-8.5, 1.2 - flap * 0.8);
            r.taper(t0, t1, 1.3, 0.8, BODY);
            r.taper(t1, t2, 0.8, 0.5, BODY);
            r.poly({t2 + P2{0.8, -1.6}, t2 + P2{-2.2, 0}, t2 + P2{0.8, 1.6}}, ACC);
            r.ellipse(c, 3.8 * K, 2.4 * K, BODY);
            r.ellipse(B(0.8, 1.0), 2.4 * K, 1.1 * K, ACC);  // the belly plates
            r.line(B(-1.2, 2.0), B(-1.6, 3.5), DARK, 1);  // legs tucked under
            r.line(B(1.4, 2.0), B(1.8, 3.5), DARK, 1);
            P2 head = B(4.0, -2.0);
            r.capsule(B(2.4, -0.8), head, 1.5 * K, BODY);  // the neck
            r.taper(head + P2{-0.5, 0.4}, head + P2{3.6, 1.2 + open * 0.6}, 1.9, 1.0, BODY);  // the snout
            if (open > 0.5) r.taper(head + P2{0.4, 2.0}, head + P2{3.0, 3.4}, 1.0, 0.6, ACC);
            r.disc(head, 2.5, BODY);
            r.taper(head + P2{-0.8, -1.6}, head + P2{-4.0, -4.2}, 1.0, 0.3, ACC2);  // horns
            r.taper(head + P2{0.6, -2.0}, head + P2{-0.6, -5.0}, 0.9, 0.3, ACC2);
            r.dot(px(head.x + 1.0), px(head.y - 0.4), EYE, dead > 0.5 ? 0 : 3);
            r.dot(px(head.x + 3.4), px(head.y + 0.8), DARK, 0);  // the nostril
            wing(0, ARM);
            // The light of the eyes goes out halfway through the fall, on death frame 2, when the
            // eye dot is still at its bright shade.
            if (dead < 0.5) r.glow(head + P2{1.0, -0.4}, 4.5, Rgba{255, 180, 60, 110});
        };
    });
    return s;
}

// Flying blood: a floating drop of gore with one staring eye, a ragged mouth, dripping
// strands below and two little fins that beat to keep it up.
SetPlan blood_flyer_set(Palette pal) {
    SetPlan s = palette_set("blood_monster_b", pal);
    flyer_anims(s, [](double flap, double bob, double lean, double dead, double open) -> FramePaint {
        return [=](SpriteRig& r, int) {
            double squash = 1.0 - dead * 0.35;
            // A living drop hovers 2.2 pixels above its own half height. Both parts shrink with
            // death, from 7.4 pixels above the ground to about 3.4, so it settles as it flattens.
            P2 c{FEET.x, FEET.y - 5.2 * squash - 2.2 * (1 - dead) + bob * 0.8};
            double tilt = lean * 0.6;
            auto B = [&](double x, double y) { return rotate_about(c + P2{x, y * squash}, c, tilt); };
            // strands of blood hang and sway under the drop
            for (int i = -1; i <= 1; ++i) {
                // The strands take their sway from the wing beat, each with its own offset, so
                // they trail one after another without needing the frame number.
                double sway = std::sin(flap * 1.5 + i * 1.3) * 0.7;
                double len = (i == 0 ? 4.5 : 3.0) * (1 - dead * 0.7);
                r.taper(B(i * 2.2, 3.2), B(i * 2.2 + sway, 3.2 + len), 0.9, 0.45, LEGS);
            }
            auto fin = [&](double side, int mat) {
                double f = flap * (1 - dead);
                P2 root = B(side * 3.6, -1.0);
                r.poly({root + P2{0, -1.2}, root + P2{side * 3.4, -2.8 * f - 1.6}, root + P2{side * 2.6, 0.8 - f},
                        root + P2{0, 1.4}},
                       mat);
            };
            fin(-1, LEGS);
            // the drop, pointed on top and round below
            r.poly({B(0.6, -8.4), B(2.6, -5.0), B(4.4, -1.6), B(4.6, 1.2), B(3.2, 3.6), B(0, 4.4), B(-3.2, 3.6), B(-4.6, 1.2),
                    B(-4.2, -1.8), B(-2.0, -5.2)},
                   BODY);
            r.ellipse(B(-1.8, -2.6), 0.9, 1.5, ACC2, 3);  // the wet shine
            P2 eye = B(1.2, -1.4);
            r.disc(eye, 1.6, W1, 3);
            r.dot(px(eye.x + 0.5), px(eye.y), EYE, dead > 0.5 ? 2 : 0);
            // a ragged mouth across the lower half, teeth showing
            double mo = 0.6 + open * 1.2;
            // Opening moves the lower lip alone, so the gap grows from 0.6 to 1.8 while the teeth
            // stay fixed to the upper one.
            r.poly({B(-2.6, 1.4), B(3.0, 1.0), B(2.6, 1.4 + mo), B(-2.2, 1.8 + mo)}, DARK, 0);
            for (double x : {-1.6, 0.0, 1.6}) r.dot(px(B(x, 1.6).x), px(B(x, 1.6).y), W1, 3);
            fin(1, ARM);
        };
    });
    return s;
}

SetPlan spider_set(Palette pal) {
    SetPlan s = palette_set("spider", pal);
    // hang: upside down on a thread above the feet point; spread: legs flung out while dropping.
    auto paint = [](double phase, double gait, double hang, double spread, double dead, double lunge) {
        return [=](SpriteRig& r, int) {
            bool up = hang > 0.5;
            // Hanging turns the spider over by negating the vertical offsets, so legs, body and
            // markings share one set of numbers for both positions.
            double flip = up ? -1 : 1;
            P2 c{FEET.x + lunge, up ? FEET.y - 12 : FEET.y - 2.8 + dead * 1.5};
            if (up) r.line(P2{c.x, 0}, c + P2{0, -3}, W1, 3);
            const double K = 1.2;  // legs and body a size up, so it reads on dark stone
            auto leg = [&](int i, bool far) {
                double base = -1.2 + i * 0.8;  // from back to front
                // Neighbouring legs are 1.7 radians apart and the far row is half a turn off the
                // near one, so the feet move in a ripple and not in step.
                double sw = gait * 0.35 * std::sin(phase + i * 1.7 + (far ? PI : 0));
                double out = (1.0 + spread * 0.6) * K;
                P2 hip = c + P2{base * 1.2, 0};
                P2 knee = hip + P2{(base * 3.4 + sw * 2) * out, -3.8 * K * flip * (1 - dead * 0.7)};
                // The foot drops further than the knee rose. Standing, the knee is 4.56 above the
                // hip and the foot 6.72 below the knee, which leaves the foot 0.64 above the feet
                // line with the body 2.8 up. Spread and death shorten this drop.
                P2 foot = knee + P2{(base * 2.2 + sw) * out + (base > 0 ? 1 : -1), (5.6 * K - spread * 2.5 - dead * 3.5) * flip};
                int m = far ? LEGS : BODY;
                r.line(hip, knee, m, far ? 1 : 2);
                r.line(knee, foot, m, far ? 1 : 2);
            };
            for (int i = 0; i < 4; ++i) leg(i, true);
            P2 abdomen = c + P2{-2.8, -0.9 * flip};
            r.ellipse(abdomen, 4.2, 3.3, BODY);
            // the red mark on its back
            r.dot(px(abdomen.x - 0.5), px(abdomen.y - 1.2 * flip), ACC, 3);
            r.dot(px(abdomen.x - 0.5), px(abdomen.y - 0.2 * flip), ACC, 2);
            r.dot(px(abdomen.x + 0.5), px(abdomen.y - 0.7 * flip), ACC, 3);
            r.disc(c + P2{2.0, 0.3 * flip}, 2.3, BODY);
            P2 e = c + P2{3.0, -0.3 * flip};
            r.dot(px(e.x), px(e.y), EYE, dead > 0.5 ? 0 : 3);
            r.dot(px(e.x) - 1, px(e.y), EYE, dead > 0.5 ? 0 : 3);
            for (int i = 0; i < 4; ++i) leg(i, false);
        };
    };
    // Four steps of 1.5 come to 6, close to a full turn of 6.28, so the legs' small idle movement
    // repeats without a visible jump.
    s.anims.push_back(A("idle", 4, 6, true, [=](SpriteRig& r, int i) { paint(i * 1.5, 0.3, 0, 0, 0, 0)(r, i); }));
    s.anims.push_back(A("walk", 6, 14, true, [=](SpriteRig& r, int i) { paint(2 * PI * i / 6, 1, 0, 0, 0, 0)(r, i); }));
    const double ln[6] = {0, -1, 2.5, 2, 1, 0}, sp[6] = {0, 0.5, 0.2, 0, 0, 0};
    s.anims.push_back(A("attack1", 6, 10, false, [=](SpriteRig& r, int i) { paint(i, 0.5, 0, sp[i], 0, ln[i])(r, i); }));
    s.anims.push_back(A("hurt", 2, 10, false, [=](SpriteRig& r, int i) { paint(0, 0, 0, i ? 0.3 : 0.8, 0, -1)(r, i); }));
    s.anims.push_back(A("death", 6, 10, false, [=](SpriteRig& r, int i) { paint(0, 0, 0, 0.2, std::min(1.0, i / 3.0), 0)(r, i); }));
    s.anims.push_back(A("hang", 4, 4, true, [=](SpriteRig& r, int i) { paint(i * 1.5, 0.2, 1, 0, 0, 0)(r, i); }));
    // The legs are flung wide at first and drawn in as the fall goes on, with spread 1.0, 0.7 and
    // 0.4.
    s.anims.push_back(A("drop", 3, 10, false, [=](SpriteRig& r, int i) { paint(0, 0, 0, 1.0 - i * 0.3, 0, 0)(r, i); }));
    return s;
}

SetPlan ghostfire_set(Palette pal) {
    SetPlan s = palette_set("ghostfire", pal);
    auto paint = [](double t, double size, double lean, double fade) {
        return [=](SpriteRig& r, int) {
            double w = 5.5 * size, h = 12 * size;
            P2 base{FEET.x, FEET.y - 1};
            // Two waves of the same speed but 2 radians apart move different corners of the flame,
            // so its outline writhes instead of leaning as a whole.
            double f1 = std::sin(t * 2.1) * 1.2, f2 = std::sin(t * 2.1 + 2) * 1.0;
            auto flame = [&](double sc, int mat, int shade) {
                r.poly({base + P2{-w * sc, -h * 0.25 * sc}, base + P2{-w * 0.8 * sc + f2, -h * 0.7 * sc},
                        base + P2{-w * 0.2 * sc + lean + f1, -h * sc}, base + P2{w * 0.1 * sc + f2 * 0.5, -h * 0.65 * sc},
                        base + P2{w * 0.55 * sc + lean * 0.5 - f1 * 0.5, -h * 0.85 * sc}, base + P2{w * sc, -h * 0.3 * sc},
                        base + P2{w * 0.6 * sc, 0}, base + P2{-w * 0.6 * sc, 0}},
                       mat, shade);
            };
            if (fade < 0.99) {
                // The same outline is painted three times from one base at smaller scales, giving
                // a bright core inside a darker flame. The larger ones must come first or they
                // would cover the core.
                flame(1.0, BODY, SpriteRig::AUTO);
                flame(0.62, ACC, SpriteRig::AUTO);
                flame(0.3, ACC2, 3);
                P2 e = base + P2{w * 0.25, -h * 0.32};
                r.dot(px(e.x), px(e.y), EYE, 0);
                r.dot(px(e.x) - 2, px(e.y), EYE, 0);
            }
            // Fade dims this light, not the flame, which shrinks through size instead. At fade 0.6
            // the alpha is about 36 of 90. Fade must stay within 0 and 1, since a negative result
            // does not fit the unsigned byte.
            r.glow(base + P2{0, -h * 0.45}, w * 1.8, Rgba{120, 220, 255, static_cast<uint8_t>(90 * (1 - fade))});
        };
    };
    s.anims.push_back(A("idle", 4, 8, true, [=](SpriteRig& r, int i) { paint(i * 1.57, 1.0, 0, 0)(r, i); }));
    s.anims.push_back(A("walk", 6, 10, true, [=](SpriteRig& r, int i) { paint(i * 1.05, 1.0, -1.5, 0)(r, i); }));
    const double sz[6] = {1.0, 0.85, 1.25, 1.15, 1.05, 1.0}, ln[6] = {0, -1, 3, 2, 1, 0};
    s.anims.push_back(A("attack1", 6, 10, false, [=](SpriteRig& r, int i) { paint(i * 1.3, sz[i], ln[i], 0)(r, i); }));
    s.anims.push_back(A("hurt", 2, 10, false, [=](SpriteRig& r, int i) { paint(i * 2.0, 0.8, -2, 0)(r, i); }));
    const double dz[6] = {1.1, 0.9, 0.7, 0.5, 0.35, 0.3}, df[6] = {0, 0, 0, 0, 0.3, 0.6};
    s.anims.push_back(A("death", 6, 10, false, [=](SpriteRig& r, int i) { paint(i * 1.3, dz[i], 0, df[i])(r, i); }));
    return s;
}

SetPlan totem_set(Palette pal) {
    SetPlan s = palette_set("goblin_totem", pal);
    // rise: 0 under the ground .. 1 standing; glow pulses; crack breaks it apart.
    auto paint = [](double rise, double glow, double crack) {
        return [=](SpriteRig& r, int) {
            // The totem keeps its full height and is pushed down by the part that has not risen
            // yet. At rise 0.2 it sits 14.4 pixels low, and what falls below the ground is cut off
            // further down.
            double h = 18, sink = (1 - rise) * h;
            double top = FEET.y - h + sink;
            auto X = [&](double x) { return FEET.x + x; };
            double tilt = crack * 2.5;
            r.poly({P2{X(-3), top + 4}, P2{X(3), top + 4}, P2{X(3.5 + tilt * 0.3), FEET.y}, P2{X(-3.5 + tilt * 0.3), FEET.y}}, BODY);
            r.poly({P2{X(-4.5 + tilt), top + 1}, P2{X(4.5 + tilt), top + 1}, P2{X(4 + tilt), top + 6}, P2{X(-4 + tilt), top + 6}}, ACC);
            r.taper(P2{X(-4 + tilt), top + 2}, P2{X(-7 + tilt), top - 2}, 1.0, 0.4, ACC2);
            r.taper(P2{X(4 + tilt), top + 2}, P2{X(7 + tilt), top - 2}, 1.0, 0.4, ACC2);
            r.dot(px(X(-1.5 + tilt)), px(top + 3), EYE, glow > 0.3 ? 3 : 1);
            r.dot(px(X(1.5 + tilt)), px(top + 3), EYE, glow > 0.3 ? 3 : 1);
            r.line(P2{X(-2 + tilt), top + 5}, P2{X(2 + tilt), top + 5}, DARK, 0);
            r.line(P2{X(-3), top + 9}, P2{X(3), top + 9}, ACC2, 2);
            r.line(P2{X(-3), top + 13}, P2{X(3), top + 13}, ACC2, 2);
            if (crack > 0) r.line(P2{X(-1), top + 7}, P2{X(1.5), FEET.y - 2}, DARK, 0);
            // Nothing shows below the ground while it rises.
            r.erase_below(static_cast<int>(FEET.y));
            // The light is added after the cut, so the cut cannot take away the part that falls on
            // the ground.
            if (glow > 0) r.glow(P2{X(0), top + 3}, 5 + 4 * glow, Rgba{140, 255, 120, 140});
        };
    };
    s.anims.push_back(A("idle", 4, 6, true, [=](SpriteRig& r, int i) { paint(1, i == 1 || i == 2 ? 0.8 : 0.3, 0)(r, i); }));
    // The totem stands at full height from frame 4, while its glow grows in even steps up to the
    // last frame.
    s.anims.push_back(A("rise", 6, 10, false, [=](SpriteRig& r, int i) { paint(std::min(1.0, 0.2 + i / 4.0), i / 5.0, 0)(r, i); }));
    s.anims.push_back(A("hurt", 2, 10, false, [=](SpriteRig& r, int i) { paint(1, 0, i ? 0.1 : 0.3)(r, i); }));
    // The head slides off within the first two frames, and the whole sinks by 0.15 per frame until
    // a quarter is left standing.
    s.anims.push_back(A("death", 6, 10, false, [=](SpriteRig& r, int i) { paint(1 - i * 0.15, 0, std::min(1.0, i / 2.0))(r, i); }));
    return s;
}

// ---- palettes --------------------------------------------------------------------------------
//                 SKIN      BODY      LEGS      BOOT      ARM       W1        W2        ACC       ACC2      EYE       DARK
Palette pal(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f, uint32_t g, uint32_t h, uint32_t i,
            uint32_t j, uint32_t k = 0x221c2a) {
    // The arguments fill the slots by position, in the order of the column heads above, so two
    // swapped colours compile without complaint and recolour the monster. The last slot may be
    // left out and then gets the common dark tone.
    return {{a, b, c, d, e, f, g, h, i, j, k}};
}

const uint32_t GOB = 0x7cab45, BONE = 0xe2dcc4, STEEL = 0xaab2c0, WOOD = 0x85573a, LEATHER = 0x7a5134, RUST = 0x9a6a48;
const uint32_t DEMON = 0xc8423c, HORN = 0xe8dcc0, YELLOW = 0xffe040, FIRE = 0xff4020, DARKM = 0x524e6c;

SetPlan gargoyle_set() {
    BipedDef d{"gargoyle", 22, 1.2, pal(0x8c8c9c, 0x7c7c8c, 0x6c6c7c, 0x5c5c6c, 0x8c8c9c, 0xd0d0dc, 0x5c5c6c, 0x6a6a7e, 0x9c9cae, 0xff6a3a),
               Head::GARGOYLE, Weapon::CLAWS, WINGS | TAIL | HUNCH};
    SetPlan s = biped_set(d);
    // A second look built from the same definition. The one inside biped_set is not handed out,
    // and the statue and flight strips need a look of their own to paint from.
    auto L = make_biped(d);
    // The statue: crouched on its perch, wings folded, eyes dark.
    Pose st = L->stance;
    st.bob = 3, st.kn_f = 1.2, st.kn_b = 1.3, st.hip_f = 0.9, st.hip_b = 0.5, st.lean = 0.45, st.sh_f = 0.6, st.el_f = 0.5;
    s.anims.push_back(A("statue", 1, 1, false, [L, st](SpriteRig& r, int) { paint_biped(r, L->b, st, FEET); }));
    // Flying flaps: the wings beat through the walk cycle.
    for (AnimPlan& a : s.anims)
        if (a.name == "walk" || a.name == "idle") {
            // Copied out of the strip, because the closure is run long after this loop's reference
            // has gone.
            int n = a.frames;
            a.paint = [L, n](SpriteRig& r, int i) {
                Pose p = L->stance;
                p.open = 0.5 + 0.5 * std::sin(2 * PI * i / n);
                // A steady glow keeps the eyes lit and lifts the wings a little throughout the
                // flight.
                p.glow = 0.6;
                p.hip_f = 0.5, p.kn_f = 0.9, p.hip_b = 0.2, p.kn_b = 1.0;
                // The height follows open, from 1 pixel up to 2 above the ground, so the body
                // rides on the beat of its wings.
                p.air = 1, p.dy = -1.0 - p.open;
                paint_biped(r, L->b, p, FEET);
            };
        }
    return s;
}

// The merchant of the camp: a travelling trader about the hero's height under a wide hat,
// a tall pack on the back and a lantern held out, breathing while the lantern sways.
SetPlan merchant_set() {
    //                     SKIN      BODY      LEGS      BOOT      ARM       W1        W2    ACC       ACC2      EYE
    BipedDef d{"priest", 29, 1.05, pal(0xe0a47a, 0x5e4a8a, 0x5a4636, 0x4a3428, 0x5e4a8a, 0xffe8a0, WOOD, 0x8a5e38, 0xd8d0c0, 0x201820),
               Head::MERCHANT, Weapon::LANTERN, PACK | HAT | ROBE};
    auto L = make_biped(d);
    SetPlan s;
    s.id = d.id;
    s.setup = [L](SpriteRig& rig) { register_palette(rig, L->d.pal); };
    s.anims.push_back(A("idle", 8, 6, true, [L](SpriteRig& rig, int i) {
        Pose p = L->stance;
        double br = 0.5 - 0.5 * std::cos(2 * PI * i / 8);
        p.bob = std::round(br);
        p.head = 0.05 * br;
        p.sh_f += 0.06 * std::sin(2 * PI * i / 8);
        p.open = i / 8.0;  // the lantern's swing
        // The lantern's light is one pixel wider on frames 0, 3 and 6. The last of these gaps is
        // shorter across the loop's end, which makes the flicker a little uneven.
        p.glow = (i % 3 == 0) ? 1.0 : 0.0;
        paint_biped(rig, L->b, p, FEET);
    }));
    return s;
}

// ---- the bosses' own art ----------------------------------------------------------------------
// Each boss is drawn larger than its base monster by the boss table's scale. Scaling the base
// art by 1.3 to 2.0 would make uneven pixels, so every boss has a set of its own painted at
// that size ("boss_" + id, with its art_scale): the same creature with its features worked at
// the larger size and its colours lifted off the dark arenas, drawn pixel for pixel.

SetPlan boss_biped(BipedDef d, double scale, const std::function<void(BipedLook&)>& tune = nullptr) {
    // The height is scaled before the build, because the lengths and most radii are derived from
    // it. The werebear goes from 18 to 28.8 pixels. The definition is taken by value, so these
    // changes stay within the call.
    d.height *= scale;
    d.boss = true;
    SetPlan s = biped_set(d, tune);
    s.art_scale = scale;
    return s;
}

SetPlan boss_quad(QuadDef q, double scale) {
    q.len *= scale;
    q.height *= scale;
    // The rider has its own base height, so it does not grow with the beast's measurements; this
    // factor takes the goblin from 14 to 22.4 pixels.
    q.art = scale;
    q.boss = true;
    SetPlan s = quad_set(q);
    s.art_scale = scale;
    return s;
}

std::vector<SetPlan> boss_sets() {
    std::vector<SetPlan> out;
    // The forest's werebear: a hunched hulk with a shoulder hump, pale muzzle and belly, white claws.
    out.push_back(boss_biped({"boss_werebear", 18, 1.75, pal(0xb47a4c, 0x74462a, 0x643c26, 0x3c261c, 0x9a6240, 0xfaf4e8, 0, 0, 0xe8c492, 0xffd84a),
                              Head::BEAR, Weapon::CLAWS, HUNCH | BELLY}, 1.6, [](BipedLook& L) {
        BipedBuild& b = L.b;
        // The tune step works on finished measurements: multiplied fields keep what make_biped
        // derived, while chest is simply replaced. The head radius has to be changed before hr is
        // read below, or the pale patches would be sized for the smaller head.
        b.head_r *= 1.1, b.chest = 1.25, b.arm_r *= 1.2, b.leg_r *= 1.1;
        // A pale muzzle and inner ear, so the face reads against the fur.
        double hr = b.head_r;
        // Keeps a copy of the present head painter so the new hook can call it first and paint
        // over the result. Calling b.head_gear from inside the new hook would call itself without
        // end.
        auto head = b.head_gear;
        b.head_gear = [head, hr](SpriteRig& r, const Joints& j, const Pose& p) {
            head(r, j, p);
            auto H = [&](double x, double y) { return j.at_head(x * hr, y * hr); };
            r.disc(H(-0.45, -0.85), hr * 0.25, ACC2);
            r.taper(H(0.6, 0.15), H(1.4, 0.3 - p.open * 0.15), hr * 0.42, hr * 0.3, ACC2);
            if (p.open > 0.3) r.line(H(0.75, 0.5), H(1.35, 0.5 + p.open * 0.35), DARK, 0);
            r.dot(px(H(1.45, 0.1).x), px(H(1.45, 0.1).y), DARK, 0);
            eye_dot(r, H(0.4, -0.3));
        };
    }));
    // The goblin king on his wolf.
    out.push_back(boss_quad({"boss_orc_rider", 16, 16, pal(GOB, 0x8a8a98, 0x6a6a78, 0x44444e, GOB, 0xe0e8f0, WOOD, 0x9a7a48, 0xd05050, 0xfff060), Beast::WOLF, 1}, 1.6));
    // The sewer's demoness: magenta skin, crimson wings and bone horns against the grey stone.
    out.push_back(boss_biped({"boss_demoness_b", 15, 1.0, pal(0xe27ed2, 0x4e2c70, 0x6c3c90, 0x2a1c34, 0xe27ed2, 0xfff4fa, 0, 0x9a2a5a, 0xf2e4c4, 0xffe860),
                              Head::DEMONESS, Weapon::CLAWS, WINGS | TAIL}, 2.0));
    // The crypt's reaper: a violet robe with a green trim, a pale face, a glowing staff.
    out.push_back(boss_biped({"boss_necromancer", 16, 1.05, pal(0xe8e2cc, 0x4c3e6e, 0x3a3056, 0x262036, 0x4c3e6e, 0xd2ffbc, 0x6a5040, 0x64548c, 0x7aff5a, 0xa8ff70),
                              Head::HOOD, Weapon::STAFF, ROBE | CAPE}, 1.8));
    // The abyss's golem: grey stone split by molten seams, a glowing core.
    out.push_back(boss_biped({"boss_flame_golem", 22, 1.9, pal(0x5e545c, 0x544a52, 0x4a4248, 0x342e34, 0x5e545c, 0xffd060, 0, 0xff7a20, 0xffc050, 0xffe890),
                              Head::GOLEM, Weapon::CLAWS, BELLY | HUNCH}, 1.3, [](BipedLook& L) {
        // A squat brute: broad shoulders, heavy fists, a small head sunk between them.
        BipedBuild& b = L.b;
        b.chest = 1.2, b.waist = 1.05, b.arm_r *= 1.45, b.upper *= 1.15, b.fore *= 1.15;
        b.head_r *= 0.95, b.leg_r *= 1.2, b.thigh *= 0.85, b.shin *= 0.85, b.torso *= 0.9;
        // Fire licks up from its head and shoulders, and its heat glows round it.
        double hr = b.head_r;
        b.front_gear = [hr](SpriteRig& r, const Joints& j, const Pose& p) {
            // A hook receives a pose but no frame number, so the flicker is worked out from pose
            // values that change from frame to frame. Where a pose is held, the flames hold still
            // too.
            double sway = std::sin(p.hip_f * 5.0 + p.bob * 2.0 + p.sh_f * 3.0 + p.lean * 4.0);
            auto flame = [&](P2 base, double w, double h, double lean) {
                P2 tip = base + P2{lean + sway * 1.2, -h};
                r.poly({base + P2{-w, 0}, lerp(base, tip, 0.55) + P2{-w * 0.7, 0}, tip, lerp(base, tip, 0.5) + P2{w * 0.8, 0},
                        base + P2{w, 0}},
                       ACC);
                r.poly({base + P2{-w * 0.45, 0}, lerp(base, tip, 0.7), base + P2{w * 0.45, 0}}, ACC2, 3);
            };
            // Two flames stand on the head, a tall one leaning back and a small one in front, both
            // sized by the head radius that was copied after tuning.
            flame(j.head + P2{-1.0, -hr * 0.7}, hr * 0.75, hr * 2.2, -1.0);
            flame(j.head + P2{hr * 0.5, -hr * 0.6}, hr * 0.45, hr * 1.3, 0.3);
            r.glow(j.at_body(j.neck, 0, 4), 15, Rgba{255, 110, 30, 70});
        };
    }));
    // The castle's black knight: steel over a black horse, red plume and cape.
    out.push_back(boss_quad({"boss_black_knight_c", 18, 20, pal(0x5a566e, 0x2e2a3a, 0x24202e, 0x1a1822, 0x8a8aa4, 0xd8e0ec, 0x5a3a2a, 0xd03434, 0xa89a78, 0xff5030), Beast::HORSE, 2, false, 1.0, true}, 1.4));
    return out;
}

}  // namespace

// Builds the full list afresh on each call: the bestiary, then the bosses' larger sets, then the
// merchant. Entries are filled in by position, so the order of fields in the definitions is relied
// on throughout.
std::vector<SetPlan> monster_sets() {
    std::vector<SetPlan> out;
    auto biped = [&](BipedDef d) { out.push_back(biped_set(d)); };
    // Order follows the bestiary.
    out.push_back(snail_set(pal(0xb8c870, 0x9cb45c, 0, 0, 0, 0, 0, 0xc07a40, 0x8a4a2c, 0x1a1420)));
    out.push_back(quad_set({"boar", 16, 13, pal(0x7a5a44, 0x7a5a44, 0x5e4636, 0x3a2e2a, 0, 0xf0e8d0, 0, 0x4a3a30, 0xc05050, 0xff5030), Beast::BOAR}));
    out.push_back(flyer_set("bee", 10, 9, pal(0, 0x2a2430, 0, 0, 0, 0xffffff, 0, 0xdaf0ff, 0xf2c030, 0x1a1420), Flyer::BEE));
    out.push_back(blob_set("slime", 12, 8, pal(0, 0x62c25a, 0, 0, 0, 0, 0, 0xc8f0b0, 0x3a8a4a, 0x1a2a20), Blob::SLIME));
    biped({"orc", 20, 1.1, pal(GOB, 0x8a6a3e, 0x6a5236, 0x4a3a2e, GOB, 0xd8d0c0, WOOD, 0x9a7a4a, 0, 0xfff060), Head::GOBLIN, Weapon::CLUB, HUNCH | LOIN});
    biped({"archer", 26, 0.9, pal(0xe0a47a, 0x5a7a3a, 0x6a5040, 0x4a3a2e, 0x5a7a3a, 0xe0e0d0, WOOD, 0x4a6a2e, STEEL, 0x201820), Head::HOOD, Weapon::BOW, CAPE | QUIVER});
    biped({"werewolf", 26, 1.2, pal(0x8a8a96, 0x7a7a88, 0x6a6a78, 0x5a5a66, 0x8a8a96, 0xf0f0f0, 0, 0, 0xc04a4a, 0xffd040), Head::WOLF, Weapon::CLAWS, HUNCH | TAIL | MANE});
    out.push_back(bat_set(pal(0, 0x6a5a78, 0x3e3050, 0, 0x544466, 0xffffff, 0, 0, 0, 0xff5050, 0x1e1626)));
    // The trailing true gives this base monster the second attack, so it has the same strips as
    // its larger "boss_" set. The other monsters with such a set are marked in the same way.
    biped({"werebear", 31, 1.5, pal(0x8a5a3a, 0x7a4e32, 0x6a4430, 0x4e3426, 0x8a5a3a, 0xf0e8d8, 0, 0, 0xb08060, 0xffc040), Head::BEAR, Weapon::CLAWS, HUNCH | BELLY, true});
    biped({"armored_orc", 22, 1.3, pal(GOB, 0x6a6a78, 0x5a5a66, 0x3e3e4a, GOB, STEEL, WOOD, 0x8a92a0, 0xb04040, 0xfff060), Head::GOBLIN, Weapon::AXE, ARMOR | BUCKLER});
    biped({"elite_orc", 25, 1.2, pal(0x5e9a3e, 0x8a2e2e, 0x5a3a30, 0x3a2a26, 0x5e9a3e, 0xd0d8e0, 0x5a3a28, 0xb03a32, 0xe0c050, 0xff8040), Head::GOBLIN, Weapon::SPEAR, ARMOR | CAPE});
    out.push_back(quad_set({"orc_rider", 16, 16, pal(GOB, 0x7a7a86, 0x5e5e6a, 0x3e3e48, GOB, 0xd0d8e0, WOOD, 0x8a6a3e, 0xc04a4a, 0xfff060), Beast::WOLF, 1, true}));
    out.push_back(quad_set({"rat", 14, 10, pal(0x8a7e86, 0x8a7e86, 0x6a6068, 0x4a4248, 0, 0, 0, 0, 0xe0a0a8, 0xff3030), Beast::RAT}));
    out.push_back(spider_set(pal(0, 0x5a4a7a, 0x3e3458, 0, 0, 0xe0e0f0, 0, 0xe8506a, 0, 0xff5040)));
    biped({"goblin_shaman", 23, 1.0, pal(0x6aa048, 0x6a3a7a, 0x5a3a50, 0x3a2a30, 0x6a3a7a, 0xa0ff80, WOOD, 0xe04a3a, BONE, 0x9aff60), Head::MASK, Weapon::STAFF, ROBE | HUNCH});
    out.push_back(gargoyle_set());
    out.push_back(blob_set("blood_monster_a", 14, 11, pal(0, 0xa82a34, 0, 0, 0, 0, 0, 0xf07080, 0x5a1420, 0xfff0a0), Blob::BLOOD));
    out.push_back(flyer_set("eyeball_monster", 10, 10, pal(0, 0xf0e8e0, 0xa04a5a, 0, 0, 0, 0, 0xb040c0, 0, 0x200818), Flyer::EYE));
    out.push_back(blood_flyer_set(pal(0, 0xb02a38, 0x8a1a2a, 0, 0x9a2434, 0xf0e8d8, 0, 0, 0xf08090, 0x1a0a10, 0x3a0a14)));
    biped({"demon_a", 24, 1.3, pal(DEMON, 0xa8343a, 0x7a2a2e, 0x3a2026, DEMON, 0xf0f0f0, 0, 0, HORN, YELLOW), Head::RAM, Weapon::CLAWS, TAIL | HUNCH | HOOVES});
    biped({"demoness_b", 27, 0.95, pal(0xb060b0, 0x3a2a4a, 0x5a3a6a, 0x2a1e30, 0xb060b0, 0xf0f0f0, 0, 0x2a1e3a, HORN, 0xff60a0), Head::DEMONESS, Weapon::CLAWS, WINGS | TAIL, true});
    biped({"skeleton", 22, 1.0, pal(BONE, BONE, BONE, 0xb0a890, BONE, 0xa08a70, 0x6a4a34, 0x6a5a4a, 0, 0xff5030, 0x3a3040), Head::SKULL, Weapon::SWORD, LOIN});
    biped({"armored_skeleton", 24, 1.15, pal(BONE, BONE, BONE, 0x6a6a76, BONE, 0x8a3a34, RUST, 0x8a8a96, 0xc0a040, 0xff5030, 0x3a3040), Head::SKULL, Weapon::SWORD, ARMOR | SHIELD | HELMET});
    biped({"skeleton_archer", 22, 1.0, pal(BONE, BONE, BONE, 0xb0a890, BONE, 0xe0e0d0, 0x6a4a34, 0x4a5a3a, STEEL, 0x60ff90, 0x3a3040), Head::SKULL, Weapon::BOW, COWL | QUIVER | CAPE});
    out.push_back(ghostfire_set(pal(0, 0x3a8ae0, 0, 0, 0, 0, 0, 0x7ad0ff, 0xe8fcff, 0x0a1a40)));
    biped({"greatsword_skeleton", 28, 1.15, pal(BONE, BONE, BONE, 0xb0a890, BONE, 0xc8d0dc, 0x5a3a6a, 0x6a6a7a, 0xc0a040, 0xff5030, 0x3a3040), Head::SKULL, Weapon::GREATSWORD, PAULDRON | CROWN | LOIN});
    biped({"necromancer", 28, 1.0, pal(0xc8c0b0, 0x3e3456, 0x2e2a3e, 0x1e1a24, 0x3e3456, 0xe0ffd0, 0x5a4a3a, 0x4a3e64, 0x8aff6a, 0x9aff60), Head::HOOD, Weapon::STAFF, ROBE | CAPE, true});
    out.push_back(blob_set("lava_slime", 13, 9, pal(0, 0xe0542a, 0, 0, 0, 0, 0, 0xffd080, 0xfff0a0, 0x2a0a08), Blob::LAVA));
    out.push_back(quad_set({"hellhound", 16, 11, pal(0x523a40, 0x523a40, 0x3a2a30, 0x241a1e, 0, 0xf0f0f0, 0, 0xff6a20, 0xffa040, 0xffd040), Beast::HOUND}));
    biped({"demon_b", 25, 0.95, pal(0xa83a32, 0x5a2a2c, 0x5a2a2c, 0x1e1416, 0x8a2a2a, 0xffa040, 0x5a2a1a, 0x3a2024, 0x2a2026, 0xffb030), Head::SWEPT, Weapon::BOW, TAIL | QUIVER | FLAME});
    out.push_back(hellbat_set(pal(0, 0x9a2e2a, 0x4a1418, 0, 0x7a2226, 0xffffff, 0x4a1414, 0xe8782e, HORN, 0xffd040)));
    biped({"minotaur", 33, 1.45, pal(0x8a5a3a, 0x7a4e32, 0x5a3a2a, 0x3a2a22, 0x8a5a3a, STEEL, WOOD, 0xe0c050, HORN, 0xff4030), Head::BULL, Weapon::BIGAXE, BELLY});
    biped({"flame_golem", 35, 1.7, pal(0x5a4a4a, 0x4e4040, 0x4a3c3c, 0x3a3030, 0x5a4a4a, 0xffb040, 0, 0xff6a20, 0xffa040, FIRE), Head::GOLEM, Weapon::CLAWS, BELLY, true});
    biped({"black_knight_a", 28, 1.2, pal(DARKM, DARKM, 0x5e5a78, 0x34324a, 0x5e5a78, 0xb8c0d0, 0x5a3a2a, 0x45415c, 0xc03030, FIRE), Head::HELM, Weapon::SWORD, ARMOR | CAPE});
    biped({"demon_c", 24, 1.0, pal(0xb04a86, 0x7a2a5a, 0x5a2448, 0x2a1420, 0xb04a86, 0xf0f0f0, 0, 0x6a3070, HORN, YELLOW), Head::HORNS, Weapon::CLAWS, BIG_WINGS | TAIL});
    biped({"demon_e", 24, 1.05, pal(0xd07a3a, 0x4e3030, 0x5a3228, 0x2a1616, 0xd07a3a, 0xd8e0ec, 0, 0x6a3a2a, HORN, YELLOW), Head::CREST, Weapon::ARM_BLADES, TAIL | LOIN});
    biped({"armored_axeman", 30, 1.35, pal(0xd09a78, 0x6a4e44, 0x4e4040, 0x2e2626, 0x6a6a76, STEEL, WOOD, 0x3e363e, 0x7a6a5a, 0xff4030), Head::HANGMAN, Weapon::BIGAXE, ARMOR | BELLY});
    out.push_back(quad_set({"black_knight_c", 18, 20, pal(0x4a4660, 0x3e3a52, 0x2e2a3e, 0x1e1c28, DARKM, 0xb8c0d0, 0x5a3a2a, 0xc03030, 0x9a8a6a, FIRE), Beast::HORSE, 2, true}));
    out.push_back(totem_set(pal(0, WOOD, 0, 0, 0, 0, 0, 0x9a6a40, 0xe04a3a, 0x9aff60)));
    // The returned list lives until the loop ends, so its plans can be moved out instead of
    // copying their palettes, looks and closures.
    for (SetPlan& s : boss_sets()) out.push_back(std::move(s));
    out.push_back(merchant_set());
    return out;
}
