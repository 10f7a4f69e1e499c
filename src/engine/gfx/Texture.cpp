#include "engine/gfx/Texture.hpp"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.hpp"

namespace {
// Every live texture, so a renderer going away can take its copies with it.
std::vector<const Texture*>& live_textures() {
    // Never destroyed, so textures released at exit still find it.
    static auto* list = new std::vector<const Texture*>();
    return *list;
}

// Render targets and the window are ARGB8888: textures in the same format take SDL's direct
// blitters instead of the generic one that converts every pixel.
constexpr Uint32 FORMAT = SDL_PIXELFORMAT_ARGB8888;

bool software_renderer(SDL_Renderer* r) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// RGBA bytes (our images) to ARGB words, mirrored or not.
void to_argb(const Image& img, bool mirrored, std::vector<Uint32>& out) {
    int w = img.width(), h = img.height();
    out.resize(static_cast<size_t>(w) * h);
    const uint8_t* p = img.data();
    for (int y = 0; y < h; ++y) {
        Uint32* row = out.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x, p += 4) {
            Uint32 v = (Uint32(p[3]) << 24) | (Uint32(p[0]) << 16) | (Uint32(p[1]) << 8) | Uint32(p[2]);
            row[mirrored ? w - 1 - x : x] = v;
        }
    }
}

bool all_opaque(const Image& img) {
    const uint8_t* p = img.data();
    size_t n = static_cast<size_t>(img.width()) * img.height();
    for (size_t i = 0; i < n; ++i)
        if (p[4 * i + 3] != 255) return false;
    return n > 0;
}

// Software renderer copies are made streaming, which there means the surface itself can be
// read back (no second copy is kept); other renderers keep nothing on our side.
SDL_Texture* make_handle(SDL_Renderer* r, bool software, const Image& img, bool mirrored) {
    if (img.empty()) return nullptr;
    int access = software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* t = SDL_CreateTexture(r, FORMAT, access, img.width(), img.height());
    if (!t) {
        log_warning("no texture %dx%d: %s", img.width(), img.height(), SDL_GetError());
        return nullptr;
    }
    static std::vector<Uint32> scratch;  // drawing runs on the main thread only
    to_argb(img, mirrored, scratch);
    SDL_UpdateTexture(t, nullptr, scratch.data(), img.width() * 4);
    if (scratch.capacity() > (1u << 20)) std::vector<Uint32>().swap(scratch);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}
}  // namespace

Texture::Texture(Image image, std::string name)
    : _image(std::move(image)), _name(std::move(name)), _w(_image.width()), _h(_image.height()),
      _opaque(all_opaque(_image)) {
    live_textures().push_back(this);
}

Texture::~Texture() {
    _drop_handles();
    auto& list = live_textures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Texture::set_image(Image image) {
    _drop_handles();
    _failed = false;
    _image = std::move(image);
    _w = _image.width();
    _h = _image.height();
    _opaque = all_opaque(_image);
    _source.clear();
}

bool Texture::_read_back(Image& out) const {
    if (!_handle || !_software) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(_handle, nullptr, &pixels, &pitch) != 0) return false;
    out = Image(_w, _h);
    uint8_t* d = out.data();
    for (int y = 0; y < _h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
        for (int x = 0; x < _w; ++x, d += 4) {
            Uint32 v = row[x];
            d[0] = static_cast<uint8_t>(v >> 16), d[1] = static_cast<uint8_t>(v >> 8), d[2] = static_cast<uint8_t>(v);
            d[3] = static_cast<uint8_t>(v >> 24);
        }
    }
    SDL_UnlockTexture(_handle);
    return true;
}

void Texture::_restore() const {
    if (!_image.empty() || _w <= 0 || _h <= 0) return;
    if (_read_back(_image) || _source.empty()) return;
    _image = Image::load_png(_source);
    if (_image.width() != _w || _image.height() != _h) _image = Image();
}

const Image& Texture::image() const {
    _pinned = true;
    _restore();
    return _image;
}

void Texture::_let_go() const {
    if (_pinned || _image.empty()) return;
    // Only what can be had again: from the file, or from the software renderer's readable copy.
    if (!_source.empty() || _software || _disposable) _image = Image();
}

void Texture::_drop_handles() const {
    // The renderer's copy may be the only one left: read it back before it goes.
    if (_image.empty() && _handle && _source.empty() && !_disposable) _read_back(_image);
    if (_handle) SDL_DestroyTexture(_handle);
    if (_mirrored) SDL_DestroyTexture(_mirrored);
    _handle = _mirrored = nullptr;
    _renderer = nullptr;
}

SDL_Texture* Texture::handle(SDL_Renderer* renderer, bool mirrored) const {
    if (!renderer || _w <= 0 || _h <= 0) return nullptr;
    if (_renderer != renderer) {
        _drop_handles();
        _renderer = renderer;
        _software = software_renderer(renderer);
        _failed = false;
    }
    if (_failed) return nullptr;
    if (!_handle) {
        _restore();
        _handle = make_handle(renderer, _software, _image, false);
        _smooth = false;
        _failed = !_handle;
        _let_go();
    }
    if (!mirrored || !_handle) return _handle;
    if (!_mirrored) {
        // Mirrored straight from the renderer's copy when the pixels were let go.
        Image from;
        if (_image.empty() && !_read_back(from)) _restore();
        _mirrored = make_handle(renderer, _software, _image.empty() ? from : _image, true);
        _mirrored_smooth = false;
        _failed = !_mirrored;
        _let_go();
    }
    return _mirrored;
}

void Texture::use_filter(SDL_Texture* handle, bool smooth) const {
    if (!handle) return;
    bool& current = handle == _mirrored ? _mirrored_smooth : _smooth;
    if (current == smooth) return;
    current = smooth;
    SDL_SetTextureScaleMode(handle, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void Texture::release_renderer(SDL_Renderer* renderer) {
    for (const Texture* t : live_textures())
        if (t->_renderer == renderer) t->_drop_handles();
}
