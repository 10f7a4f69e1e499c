/*
 * Keeps the animations in a vector in the order they were added and finds them by linear search on
 * the name. An animation has to be added before its frames, as add_frame ignores an unknown name.
 * Pointers from get() point into the vector, so adding another animation can invalidate them.
 */
#include "game/core/SpriteFrames.hpp"

SpriteFrames::Animation* SpriteFrames::_find(const std::string& name) {
    for (Animation& a : _anims)
        if (a.name == name) return &a;
    return nullptr;
}

void SpriteFrames::add_animation(const std::string& name, double fps, bool loop) {
    Animation* a = _find(name);
    if (!a) {
        _anims.push_back({name, fps, loop, {}});
        return;
    }
    a->fps = fps;
    a->loop = loop;
}

void SpriteFrames::add_frame(const std::string& name, const SpriteFrame& frame) {
    if (Animation* a = _find(name)) a->frames.push_back(frame);
}

bool SpriteFrames::has(const std::string& name) const { return get(name) != nullptr; }

const SpriteFrames::Animation* SpriteFrames::get(const std::string& name) const {
    for (const Animation& a : _anims)
        if (a.name == name) return &a;
    return nullptr;
}

// Gives 0 both for an unknown name and for an animation without frames; has() tells them apart.
int SpriteFrames::frame_count(const std::string& name) const {
    const Animation* a = get(name);
    return a ? static_cast<int>(a->frames.size()) : 0;
}

std::vector<std::string> SpriteFrames::names() const {
    std::vector<std::string> out;
    for (const Animation& a : _anims) out.push_back(a.name);
    return out;
}
