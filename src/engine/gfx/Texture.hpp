#pragma once
#include <string>

#include "engine/gfx/Image.hpp"

struct SDL_Renderer;
struct SDL_Texture;

// A picture ready for drawing. It keeps its pixels in memory and makes the renderer's copy
// on first use, so textures can be built before there is a renderer and survive a new one.
class Texture {
public:
    explicit Texture(Image image, std::string name = "");
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return _image.width(); }
    int height() const { return _image.height(); }
    const Image& image() const { return _image; }
    const std::string& name() const { return _name; }

    // Replaces the pixels (a repainted picture); the renderer's copy is remade on next use.
    void set_image(Image image);

    // The renderer's copy; mirrored gives the horizontally flipped copy, which the software
    // renderer draws far faster than a flipped copy operation. Null when it cannot be made.
    SDL_Texture* handle(SDL_Renderer* renderer, bool mirrored = false) const;
    // Sets nearest or smooth filtering on a handle, only when it changes.
    void use_filter(SDL_Texture* handle, bool smooth) const;

    // Drops every renderer copy made for this renderer; call before destroying a renderer.
    static void release_renderer(SDL_Renderer* renderer);

private:
    void _drop_handles() const;

    Image _image;
    std::string _name;
    mutable SDL_Renderer* _renderer = nullptr;
    mutable SDL_Texture* _handle = nullptr;
    mutable SDL_Texture* _mirrored = nullptr;
    mutable bool _smooth = false;
    mutable bool _mirrored_smooth = false;
    mutable bool _failed = false;  // the renderer refused it: do not retry (and warn) every frame
};
