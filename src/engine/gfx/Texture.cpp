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

SDL_Texture* make_handle(SDL_Renderer* r, const Image& img) {
    if (img.empty()) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, img.width(), img.height());
    if (!t) {
        log_warning("no texture %dx%d: %s", img.width(), img.height(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, img.data(), img.width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}
}

Texture::Texture(Image image, std::string name) : _image(std::move(image)), _name(std::move(name)) {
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
}

void Texture::_drop_handles() const {
    if (_handle) SDL_DestroyTexture(_handle);
    if (_mirrored) SDL_DestroyTexture(_mirrored);
    _handle = _mirrored = nullptr;
    _renderer = nullptr;
}

SDL_Texture* Texture::handle(SDL_Renderer* renderer, bool mirrored) const {
    if (!renderer || _image.empty()) return nullptr;
    if (_renderer != renderer) {
        _drop_handles();
        _renderer = renderer;
        _failed = false;
    }
    if (_failed) return nullptr;
    if (!mirrored) {
        if (!_handle) {
            _handle = make_handle(renderer, _image);
            _smooth = false;
            _failed = !_handle;
        }
        return _handle;
    }
    if (!_mirrored) {
        _mirrored = make_handle(renderer, _image.flipped_x());
        _mirrored_smooth = false;
        _failed = !_mirrored;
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
