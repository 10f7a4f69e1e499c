/*
 * Turns the strips named by SpritePack into animation libraries and drives the sprites that show
 * them. A library is built at the first request for its id and shared by later ones, until the
 * description's generation changes. Names asked of a sprite pass through resolve, which swaps a
 * missing animation for a related one or "idle". Facing and squash are worked out from the feet
 * and base scale that make_sprite stores in the sprite.
 */
#include "game/core/SpriteSets.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/gfx/Texture.hpp"
#include "engine/gfx/Textures.hpp"
#include "game/data/SpritePack.hpp"

namespace {

// The animation libraries built so far, for the description they were built from.
struct Libraries {
    int generation = -1;
    std::map<std::string, std::unique_ptr<SpriteFrames>> built;
};

Libraries& libraries() {
    // Lives for the whole run, like the textures it points into.
    static Libraries* l = new Libraries();
    return *l;
}

SpriteFrames* build_library(const std::string& id) {
    Libraries& libs = libraries();
    // A new generation drops every library, not just this one, so library and clip pointers handed
    // out earlier must not be used after it.
    if (libs.generation != SpritePack::generation()) {
        libs.built.clear();
        libs.generation = SpritePack::generation();
    }
    auto found = libs.built.find(id);
    if (found != libs.built.end()) return found->second.get();
    auto lib = std::make_unique<SpriteFrames>();
    const double F = SpriteSets::FRAME;
    for (const SpritePack::Anim& a : SpritePack::anims(id)) {
        // With no texture the described frame count stands, and the frames are added with a null
        // picture.
        const Texture* tex = Textures::get(a.file);
        int n = a.frames;
        // A strip narrower than its frames shows only the frames it really has.
        if (tex && tex->width() / SpriteSets::FRAME < n) n = std::max(1, tex->width() / SpriteSets::FRAME);
        lib->add_animation(a.name, a.fps, a.loop);
        for (int i = 0; i < n; ++i) lib->add_frame(a.name, {tex, Rect2(i * F, 0, F, F)});
    }
    if (const SpriteFrames::Animation* walk = lib->get("walk")) {
        // Copied because add_animation may grow the library's vector, which would leave walk
        // dangling.
        std::vector<SpriteFrame> frames = walk->frames;
        if (!frames.empty()) {
            lib->add_animation("jump", 5.0, false);
            // The modulo keeps short walks in range: six frames give frame 1 for the jump and 5
            // for the fall, four give frame 1 for both, and a single frame serves for both.
            lib->add_frame("jump", frames[1 % frames.size()]);
            lib->add_animation("fall", 5.0, false);
            lib->add_frame("fall", frames[5 % frames.size()]);
        }
    }
    SpriteFrames* out = lib.get();
    libs.built.emplace(id, std::move(lib));
    return out;
}

// Gives one step only, and resolve doesn't repeat it: a set with attack1 but neither attack2 nor
// attack3 shows "idle" for attack3.
std::string replacement(const std::string& anim) {
    if (anim == "attack3") return "attack2";
    if (anim == "attack2") return "attack1";
    if (anim == "summon" || anim == "heal") return "attack1";
    return "idle";
}

}  // namespace

bool SpriteSets::has(const std::string& id) { return SpritePack::has(id); }

const Json& SpriteSets::info(const std::string& id) { return SpritePack::info(id); }

Vec2 SpriteSets::feet(const std::string& id) { return SpritePack::feet(id); }

// The has() check keeps unknown ids from being stored as empty libraries.
const SpriteFrames* SpriteSets::frames(const std::string& id) { return has(id) ? build_library(id) : nullptr; }

SpriteFrame SpriteSets::frame_texture(const std::string& id, const std::string& anim, int index) {
    const SpriteFrames* lib = frames(id);
    if (!lib) return {};
    const SpriteFrames::Animation* a = lib->get(anim);
    // Goes straight to "idle", without the replacements that resolve tries.
    if (!a || a->frames.empty()) a = lib->get("idle");
    if (!a || a->frames.empty()) return {};
    int n = static_cast<int>(a->frames.size());
    // Adding n before the second modulo brings negative indexes into range: with four frames, -1
    // becomes 3 and 9 becomes 1.
    return a->frames[static_cast<size_t>(((index % n) + n) % n)];
}

std::unique_ptr<AnimatedSprite> SpriteSets::make_sprite(const std::string& id, double factor) {
    const SpriteFrames* lib = frames(id);
    if (!lib) return nullptr;
    auto sprite = std::make_unique<AnimatedSprite>(lib);
    sprite->set_name("Sprite");
    sprite->feet = feet(id);
    sprite->base_scale = {factor, factor};
    sprite->scale = sprite->base_scale;
    // Needs feet to be set already, since the offset is computed from it.
    face(*sprite, 1);
    sprite->play("idle");
    return sprite;
}

// The offset puts the feet on the sprite's origin. Flipping mirrors the picture within its frame,
// so feet a quarter of the way across end up three quarters across, and the offset grows to match.
// A facing of 0 counts as right.
void SpriteSets::face(AnimatedSprite& sprite, int facing) {
    sprite.flip_h = facing < 0;
    sprite.offset = facing < 0 ? Vec2{-(FRAME - sprite.feet.x), -sprite.feet.y} : Vec2{-sprite.feet.x, -sprite.feet.y};
}

std::string SpriteSets::resolve(const SpriteFrames& lib, const std::string& anim) {
    if (lib.has(anim)) return anim;
    std::string r = replacement(anim);
    return lib.has(r) ? r : "idle";
}

void SpriteSets::play(AnimatedSprite& sprite, const std::string& anim, bool restart) {
    if (!sprite.frames()) return;
    std::string name = resolve(*sprite.frames(), anim);
    // Compares the resolved name, so asking for the same missing animation every step doesn't
    // restart its replacement.
    if (!restart && name == sprite.animation()) return;
    sprite.play(name);
}

const SpriteFrames::Animation* SpriteSets::clip(const SpriteFrames& lib, const std::string& anim) {
    return lib.get(resolve(lib, anim));
}

void SpriteSets::play(AnimatedSprite& sprite, const SpriteFrames::Animation* clip, bool restart) {
    if (!sprite.frames()) return;
    if (!restart && clip && clip == sprite.clip()) return;
    sprite.play(clip);
}

// Tries no replacement, so a missing animation gets the default even where play() would show
// another in its place. The frame count is the described one, not the count cut down to a narrow
// strip.
double SpriteSets::duration(const std::string& id, const std::string& anim) {
    const SpritePack::Anim* a = SpritePack::anim(id, anim);
    return a ? a->frames / a->fps : DEFAULT_DURATION;
}

// Works from base_scale rather than the current scale, so repeated squashes don't pile up.
void SpriteSets::squash(AnimatedSprite& sprite, Vec2 factors) {
    sprite.scale = {sprite.base_scale.x * factors.x, sprite.base_scale.y * factors.y};
}

void SpriteSets::relax(AnimatedSprite& sprite, double frame_time) {
    // Closes a share of the gap each frame: a fifth at 1/60 s, all of it from 1/12 s up. The clamp
    // keeps a long frame from overshooting the base scale.
    double t = std::clamp(12.0 * frame_time, 0.0, 1.0);
    sprite.scale.x += (sprite.base_scale.x - sprite.scale.x) * t;
    sprite.scale.y += (sprite.base_scale.y - sprite.scale.y) * t;
}

// No library is dropped at this point; build_library clears them on its next call, once it sees
// that the generation differs.
void SpriteSets::load_description(const Json& description) { SpritePack::load_description(description); }

void SpriteSets::reset() { SpritePack::reset(); }
