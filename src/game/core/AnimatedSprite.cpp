/*
 * Steps through the frames of one animation taken from a frame library it does not own. play picks
 * the animation and resets frame and time, advance turns game time into frame steps, and draw and
 * frame_to_local both read the result through current_frame, so they agree on the picture shown.
 */
#include "game/core/AnimatedSprite.hpp"

#include <cmath>

#include "engine/gfx/Canvas.hpp"

AnimatedSprite::AnimatedSprite(const SpriteFrames* frames) : Node("AnimatedSprite"), _frames(frames) {}

void AnimatedSprite::set_frames(const SpriteFrames* frames) {
    _frames = frames;
    _playing_anim = nullptr;
    _anim.clear();
    _frame = 0;
    _elapsed = 0.0;
    _playing = false;
}

const SpriteFrames::Animation* AnimatedSprite::_current() const { return _frames ? _playing_anim : nullptr; }

void AnimatedSprite::play(const std::string& name) { play(_frames ? _frames->get(name) : nullptr); }

void AnimatedSprite::play(const SpriteFrames::Animation* a) {
    _frame = 0;
    _elapsed = 0.0;
    if (!_frames) a = nullptr;
    _playing_anim = a;
    _anim = a ? a->name : std::string();
    // An animation without frames stays selected but does not play.
    _playing = a != nullptr && !a->frames.empty();
}

void AnimatedSprite::set_frame(int index) {
    const SpriteFrames::Animation* a = _current();
    int n = a ? static_cast<int>(a->frames.size()) : 0;
    // Wraps in both directions: with 6 frames, -1 becomes 5 and 7 becomes 1.
    _frame = n > 0 ? ((index % n) + n) % n : 0;
    _elapsed = 0.0;
}

SpriteFrame AnimatedSprite::current_frame() const {
    const SpriteFrames::Animation* a = _current();
    if (!a || a->frames.empty()) return {};
    return a->frames[static_cast<size_t>(_frame) % a->frames.size()];
}

void AnimatedSprite::advance(double dt) {
    const SpriteFrames::Animation* a = _current();
    if (!_playing || !a || a->frames.empty() || !(a->fps > 0.0)) return;
    _elapsed += dt * speed_scale;
    double step = 1.0 / a->fps;
    int n = static_cast<int>(a->frames.size());
    // A long stall still ends in the right place without looping frame by frame forever.
    if (_elapsed >= step * n * 4 && a->loop) _elapsed = std::fmod(_elapsed, step * n);
    // One call can pass several frames, and the time left under one step carries over to the next
    // call.
    while (_elapsed >= step) {
        _elapsed -= step;
        if (_frame + 1 < n) {
            ++_frame;
        } else if (a->loop) {
            _frame = 0;
        } else {
            // The state is settled before the signal, so a listener may start another animation;
            // the return then leaves that one untouched.
            _playing = false;
            _elapsed = 0.0;
            animation_finished.emit();
            return;
        }
    }
}

Vec2 AnimatedSprite::frame_to_local(Vec2 frame_px) const {
    double fw = 0.0;
    SpriteFrame f = current_frame();
    fw = f.region.w > 0 ? f.region.w : 0.0;
    // Mirroring counts from the right edge: x 10 in a 48 px frame becomes 38.
    double x = flip_h ? (fw - frame_px.x) : frame_px.x;
    return {(offset.x + x) * scale.x, (offset.y + frame_px.y) * scale.y};
}

void AnimatedSprite::draw(Canvas& canvas) {
    SpriteFrame f = current_frame();
    if (!f.texture) return;
    DrawOptions o;
    o.tint = modulate;
    o.flip_x = flip_h;
    o.scale = scale;
    canvas.draw_texture_region(f.texture, f.region, {offset.x * scale.x, offset.y * scale.y}, o);
}
