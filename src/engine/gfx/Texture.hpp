#pragma once
#include <string>

#include "engine/gfx/Image.hpp"

struct SDL_Renderer;
struct SDL_Texture;

// A picture ready for drawing. It is built from pixels in memory and makes the renderer's copy
// (in the renderer's own pixel format) on first use, so textures can be built before there is a
// renderer and survive a new one.
//
// Once the renderer holds a copy, the pixels in memory are let go wherever they can be had
// again: from the picture's file, or from the copy itself on the software renderer. Asking for
// image() brings them back and keeps them (painters that read a sheet pixel by pixel).
class Texture {
public:
    explicit Texture(Image image, std::string name = "");
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return _w; }
    int height() const { return _h; }
    // The pixels, brought back when they were let go; from now on they are kept.
    const Image& image() const;
    const std::string& name() const { return _name; }
    // Every pixel fully opaque: drawn without blending.
    bool opaque() const { return _opaque; }

    // Replaces the pixels (a repainted picture); the renderer's copy is remade on next use.
    void set_image(Image image);
    // The file the pixels came from, so they can be read again once let go.
    void set_source(std::string path) { _source = std::move(path); }
    // Pixels that nobody reads again (a level's picture): let go once the renderer has them,
    // even where only the renderer's copy holds them.
    void set_disposable(bool on) { _disposable = on; }
    // Whether the pixels are in memory now (tests, memory figures).
    bool holds_pixels() const { return !_image.empty(); }
    // Disposable pixels whose renderer copy went with its renderer: the owner paints them again.
    bool lost() const { return _image.empty() && !_handle && _source.empty() && _w > 0; }

    // The renderer's copy; mirrored gives the horizontally flipped copy, which the software
    // renderer draws far faster than a flipped copy operation. Null when it cannot be made.
    SDL_Texture* handle(SDL_Renderer* renderer, bool mirrored = false) const;
    // Sets nearest or smooth filtering on a handle, only when it changes.
    void use_filter(SDL_Texture* handle, bool smooth) const;

    // Drops every renderer copy made for this renderer; call before destroying a renderer.
    static void release_renderer(SDL_Renderer* renderer);

private:
    void _drop_handles() const;
    bool _read_back(Image& out) const;
    void _restore() const;
    void _let_go() const;

    mutable Image _image;
    std::string _name;
    std::string _source;
    int _w = 0;
    int _h = 0;
    bool _opaque = false;
    bool _disposable = false;
    mutable bool _pinned = false;    // image() was asked for: the pixels stay
    mutable bool _software = false;  // the renderer is SDL's software one: its copies can be read
    mutable SDL_Renderer* _renderer = nullptr;
    mutable SDL_Texture* _handle = nullptr;
    mutable SDL_Texture* _mirrored = nullptr;
    mutable bool _smooth = false;
    mutable bool _mirrored_smooth = false;
    mutable bool _failed = false;  // the renderer refused it: do not retry (and warn) every frame
};
