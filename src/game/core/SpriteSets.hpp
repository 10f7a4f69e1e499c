#pragma once
#include <memory>
#include <string>

#include "engine/core/Vec2.hpp"
#include "engine/io/JsonFile.hpp"
#include "game/core/AnimatedSprite.hpp"
#include "game/core/SpriteFrames.hpp"
#include "game/data/SpritePack.hpp"

// Character sprite sets (heroes and monsters) as pictures: each set's animations cut from the
// one-row strips its description names (SpritePack), built on first use and kept for the run.
//
// A hero or monster typically does:
//     auto sprite = SpriteSets::make_sprite("knight", 1.0);   // facing right, playing "idle"
//     AnimatedSprite* s = body->add_child(std::move(sprite)); // feet on the body's origin
//     SpriteSets::face(*s, facing);                           // each step, after turning
//     SpriteSets::play(*s, "attack3");                        // falls back to attack2, then idle
//     SpriteSets::squash(*s, {1.12, 0.9});  ...  SpriteSets::relax(*s, dt);  // every frame
// and draws itself through the node tree (AnimatedSprite::draw).
class SpriteSets {
public:
    static constexpr int FRAME = SpritePack::FRAME;
    static constexpr double DEFAULT_DURATION = 0.3;
    static constexpr const char* DESCRIPTION = SpritePack::DESCRIPTION;

    static bool has(const std::string& id);
    // The set's description object (an empty object for an unknown set).
    static const Json& info(const std::string& id);
    static Vec2 feet(const std::string& id);
    // The set's animation library, or null for an unknown set.
    static const SpriteFrames* frames(const std::string& id);
    // One frame picture; a missing animation means "idle", the index wraps round the frame count.
    static SpriteFrame frame_texture(const std::string& id, const std::string& anim = "idle", int index = 0);
    // An animated sprite of the set drawn from its top-left corner, scaled by factor, facing right
    // and playing "idle"; null for an unknown set.
    static std::unique_ptr<AnimatedSprite> make_sprite(const std::string& id, double factor = 1.0);
    static void face(AnimatedSprite& sprite, int facing);
    static void play(AnimatedSprite& sprite, const std::string& anim, bool restart = false);
    // The name play() would show for anim in this library.
    static std::string resolve(const SpriteFrames& frames, const std::string& anim);
    // The animation play() would show for anim in this library (null when it lacks even
    // "idle"), for sprites that play the same few names every step: they look them up once.
    static const SpriteFrames::Animation* clip(const SpriteFrames& frames, const std::string& anim);
    // play() with a clip of the sprite's own library.
    static void play(AnimatedSprite& sprite, const SpriteFrames::Animation* clip, bool restart = false);
    // "frames" / "fps" from the description; DEFAULT_DURATION when the set lacks the animation.
    static double duration(const std::string& id, const std::string& anim);
    static void squash(AnimatedSprite& sprite, Vec2 factors);
    static void relax(AnimatedSprite& sprite, double frame_time);

    // Replaces the description (tests, tools); libraries built so far are dropped.
    static void load_description(const Json& description);
    // Forgets everything, so the next use reads the file again.
    static void reset();
};
