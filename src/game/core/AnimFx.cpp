/*
 * Runs sheet effects as short-lived scene nodes, each driven by its own clock. spawn fills in a
 * node and hands it to the parent, and spawn_pack then switches it to smaller cells and an
 * element's row. From there process turns the summed time into a frame number, emits the trigger
 * and queues the node for deletion, while draw only reads what was chosen. Separately, warm_next
 * loads pack sheets ahead of use, one per call.
 */
#include "game/core/AnimFx.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/gfx/Textures.hpp"
#include "game/core/Glow.hpp"

const std::map<std::string, int> AnimFx::ELEMENT_ROW = {
    {"fire", 0}, {"lightning", 1}, {"ice", 2}, {"poison", 3}, {"holy", 4}, {"", 5}, {"vampiric", 7}};

const std::vector<std::string> AnimFx::PACK_IDS = {"185", "186", "230", "273", "315", "426", "427", "474", "475"};

AnimFx::AnimFx() : Node("AnimFx") { z_index = Z; }

int AnimFx::pack_row(const std::string& element) {
    auto it = ELEMENT_ROW.find(element);
    return it == ELEMENT_ROW.end() ? NONE_ROW : it->second;
}

std::string AnimFx::pack_path(const std::string& pack_id) { return "assets/sprites/fx/pack/" + pack_id + ".png"; }

AnimFx* AnimFx::spawn(Node* parent, Vec2 pos, const Texture* sheet_tex, int first_frame, int last_frame, double rate) {
    if (!parent) return nullptr;
    auto fx = std::make_unique<AnimFx>();
    fx->position = pos;
    fx->sheet = sheet_tex;
    fx->first = first_frame;
    fx->last = last_frame;
    fx->fps = rate;
    fx->_frame = std::max(0, first_frame);
    return parent->add_child(std::move(fx));
}

AnimFx* AnimFx::spawn_pack(Node* parent, Vec2 pos, const std::string& pack_id, const std::string& element, double scale,
                           double rate) {
    AnimFx* fx = spawn(parent, pos, Textures::get(pack_path(pack_id)), 0, -1, rate);
    if (!fx) return nullptr;
    // Setting the cell size after spawn works because a last of -1 is resolved from it only when
    // frames are counted.
    fx->frame_size = PACK_FRAME;
    fx->row = pack_row(element);
    fx->size = scale;
    return fx;
}

bool AnimFx::warm_next(SDL_Renderer* renderer) {
    for (const std::string& id : PACK_IDS) {
        std::string path = pack_path(id);
        // A missing sheet is tried once, like any picture: the effect then draws nothing.
        if (Textures::tried(path)) continue;
        // Decoded and handed to the renderer now, so the first blow that shows it never waits.
        if (const Texture* t = Textures::get(path)) t->handle(renderer);
        return true;
    }
    return false;
}

void AnimFx::warm(SDL_Renderer* renderer) {
    while (warm_next(renderer)) {
    }
}

int AnimFx::_last_frame() const {
    if (last >= 0) return last;
    // A 600 px sheet with 100 px frames gives 5, the last index counted from 0.
    if (sheet && frame_size > 0) return sheet->width() / frame_size - 1;
    // No sheet: keep time as if the frames up to the trigger were there.
    return std::max(first, trigger_frame);
}

// At least 1, because process takes a remainder by it and draw divides by it.
int AnimFx::frame_count() const { return std::max(1, _last_frame() - first + 1); }

void AnimFx::_fire() {
    if (_triggered || trigger_frame < 0) return;
    // Set before the signal goes out, so a listener that leads back here cannot send it twice.
    _triggered = true;
    triggered.emit();
}

void AnimFx::process(double dt) {
    if (is_queued_for_deletion()) return;
    _clock += dt;
    int n = frame_count();
    // A rate of zero would never reach the end, so unusable rates play at one frame per second.
    double rate = fps > 0.0 && std::isfinite(fps) ? fps : 1.0;
    double index = std::floor(_clock * rate);
    // Compared as a double before the cast to int below, so a huge clock value never reaches the
    // cast. Six frames at 16 per second end at 0.375 s.
    if (index >= n) {
        _fire();
        queue_free();
        return;
    }
    _frame = first + static_cast<int>(index) % n;
    // A long dt can jump over the trigger frame, so a later frame counts too.
    if (trigger_frame >= 0 && _frame >= trigger_frame) _fire();
}

void AnimFx::draw(Canvas& canvas) {
    if (light_radius > 0.0) {
        double rate = fps > 0.0 && std::isfinite(fps) ? fps : 1.0;
        double t = std::clamp(_clock * rate / frame_count(), 0.0, 1.0);
        Glow::draw(canvas, {}, light_radius, light.with_alpha(light.a * (1.0 - t * t)));
    }
    if (!sheet || frame_size <= 0) return;
    DrawOptions o;
    o.flip_x = mirror;
    o.scale = {size, size};
    o.origin = {frame_size / 2.0, frame_size / 2.0};
    Rect2 src{static_cast<double>(_frame * frame_size), static_cast<double>(row * frame_size), static_cast<double>(frame_size),
              static_cast<double>(frame_size)};
    canvas.draw_texture_region(sheet, src, Vec2{}, o);
}
