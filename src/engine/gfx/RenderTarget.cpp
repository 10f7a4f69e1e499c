/*
 * Keeps a drawable texture that is created when its handle is asked for and dropped when the size
 * or renderer changes. Live targets are listed so that one call can drop those belonging to a
 * given renderer.
 */
#include "engine/gfx/RenderTarget.hpp"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.hpp"

namespace {
std::vector<RenderTarget*>& live_targets() {
    // Never destroyed, so targets destroyed during exit can still remove themselves.
    static auto* list = new std::vector<RenderTarget*>();
    return *list;
}
}

RenderTarget::RenderTarget(int width, int height) : _w(std::max(1, width)), _h(std::max(1, height)) {
    live_targets().push_back(this);
}

RenderTarget::~RenderTarget() {
    _drop();
    auto& list = live_targets();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void RenderTarget::_drop() {
    if (_handle) SDL_DestroyTexture(_handle);
    _handle = nullptr;
    _renderer = nullptr;
}

void RenderTarget::resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == _w && height == _h) return;
    _drop();
    _w = width;
    _h = height;
}

SDL_Texture* RenderTarget::handle(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    // A texture works only with the renderer that made it.
    if (_renderer != renderer) {
        _drop();
        _renderer = renderer;
    }
    if (!_handle) {
        _handle = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _w, _h);
        // The handle stays null, so the next call tries again.
        if (!_handle) {
            log_warning("no render target %dx%d: %s", _w, _h, SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(_handle, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(_handle, SDL_ScaleModeNearest);
    }
    return _handle;
}

// Call before destroying the renderer, because SDL frees its textures with it.
void RenderTarget::release_renderer(SDL_Renderer* renderer) {
    for (RenderTarget* t : live_targets())
        if (t->_renderer == renderer) t->_drop();
}
