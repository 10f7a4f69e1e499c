#pragma once
#include <string>

#include "engine/gfx/Color.hpp"
#include "engine/scene/Node.hpp"
#include "game/core/SpriteFrames.hpp"

// A node that plays animations from a frame library. It is drawn with its frame's top-left
// corner at offset (scaled with the sprite), mirrored when flip_h is set.
class AnimatedSprite : public Node {
public:
    explicit AnimatedSprite(const SpriteFrames* frames = nullptr);

    const SpriteFrames* frames() const { return _frames; }
    void set_frames(const SpriteFrames* frames);

    // Starts an animation from its first frame; an unknown name stops the sprite.
    void play(const std::string& name);
    // The same with an animation of this sprite's library, looked up before (null stops it).
    void play(const SpriteFrames::Animation* animation);
    // The animation on show, null when none.
    const SpriteFrames::Animation* clip() const { return _current(); }
    void stop() { _playing = false; }
    bool is_playing() const { return _playing; }
    const std::string& animation() const { return _anim; }
    int frame() const { return _frame; }
    void set_frame(int index);
    // The frame on show (for still copies such as the dodge trail); no texture when there is none.
    SpriteFrame current_frame() const;

    // Moves the animation on by dt seconds of game time (times speed_scale). A looping
    // animation wraps; any other stops on its last frame and raises animation_finished.
    void advance(double dt);

    // Where a pixel of the frame (in frame pixels) lands in the sprite's own coordinates.
    Vec2 frame_to_local(Vec2 frame_px) const;

    void process(double dt) override { advance(dt); }
    void draw(Canvas& canvas) override;

    Vec2 offset;
    Vec2 scale{1.0, 1.0};
    bool flip_h = false;
    Color modulate;
    double speed_scale = 1.0;
    // What the sprite set gave this sprite: its feet point and its resting scale.
    Vec2 feet;
    Vec2 base_scale{1.0, 1.0};

    Signal<> animation_finished;

private:
    const SpriteFrames::Animation* _current() const;
    const SpriteFrames* _frames = nullptr;
    // Looked up once per play: a library is never changed once sprites use it.
    const SpriteFrames::Animation* _playing_anim = nullptr;
    std::string _anim;
    int _frame = 0;
    double _elapsed = 0.0;
    bool _playing = false;
};
