#pragma once

struct SDL_Renderer;
struct SDL_Texture;

// An off-screen picture to draw into (the 480 x 270 world), made on the renderer on first use.
class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return _w; }
    int height() const { return _h; }
    // Changes the size; the contents are lost.
    void resize(int width, int height);
    SDL_Texture* handle(SDL_Renderer* renderer);

    static void release_renderer(SDL_Renderer* renderer);

private:
    void _drop();

    int _w, _h;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _handle = nullptr;
};
