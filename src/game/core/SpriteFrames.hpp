#pragma once
#include <string>
#include <vector>

#include "engine/core/Vec2.hpp"

class Texture;

// One frame: a region of a picture (the picture may be missing, then nothing is drawn).
struct SpriteFrame {
    const Texture* texture = nullptr;
    Rect2 region;
};

// A library of named animations, each a frame rate, a loop flag and a list of frames.
class SpriteFrames {
public:
    struct Animation {
        std::string name;
        double fps = 5.0;
        bool loop = true;
        std::vector<SpriteFrame> frames;
    };

    // Adding an animation that exists replaces its settings and keeps its frames.
    void add_animation(const std::string& name, double fps, bool loop);
    void add_frame(const std::string& name, const SpriteFrame& frame);
    bool has(const std::string& name) const;
    const Animation* get(const std::string& name) const;
    int frame_count(const std::string& name) const;
    // Names in the order they were added.
    std::vector<std::string> names() const;

private:
    Animation* _find(const std::string& name);
    std::vector<Animation> _anims;
};
