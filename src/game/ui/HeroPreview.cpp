/*
 * Shows one character from a sprite set, driven by a single clock. process() advances the clock
 * and drops a finished animation back to idle, frame_index() turns the clock into a frame number,
 * and _draw_control() places that frame with its feet on the shadow.
 */
#include "game/ui/HeroPreview.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Canvas.hpp"
#include "game/core/SpriteSets.hpp"

namespace {
const Color BACKGROUND{0.14, 0.12, 0.18, 1};
const Color SHADOW{0.25, 0.22, 0.3, 1};
const Color BORDER{0.35, 0.3, 0.4, 1};
constexpr double FEET_ABOVE_BOTTOM = 6.0;
}

HeroPreview::HeroPreview(std::string id, std::string name) : Control(std::move(name)), set_id(std::move(id)) {
    mouse_filter = MouseFilter::STOP;
}

void HeroPreview::play_once(const std::string& animation) {
    anim = animation;
    _clock = 0.0;
}

void HeroPreview::process(double dt) {
    Control::process(dt);
    // With animated off the clock stands still and frame_index() answers 0, which gives a still
    // figure.
    if (!animated) return;
    _clock += dt;
    if (anim != "idle" && _clock >= SpriteSets::duration(set_id, anim)) {
        anim = "idle";
        _clock = 0.0;
    }
}

bool HeroPreview::_gui_pointer(const UiPointer& e) {
    if (e.kind != UiPointer::DOWN) return false;
    clicked.emit();
    return true;
}

int HeroPreview::frame_index() const {
    const SpriteFrames* lib = SpriteSets::frames(set_id);
    if (!lib) return 0;
    std::string shown = lib->has(anim) ? anim : "idle";
    const SpriteFrames::Animation* a = lib->get(shown);
    if (!a || a->frames.empty() || !animated) return 0;
    int n = static_cast<int>(a->frames.size());
    // With 4 frames at 8 a second, 0.6 s gives step 4: idle wraps to frame 0, while another
    // animation stays on frame 3.
    int step = static_cast<int>(std::floor(_clock * a->fps));
    // Idle loops; anything else plays once and holds its last frame.
    return shown == "idle" ? ((step % n) + n) % n : std::clamp(step, 0, n - 1);
}

void HeroPreview::_draw_control(Canvas& canvas) {
    // An unknown set draws nothing at all, not even the frame.
    if (!SpriteSets::has(set_id)) return;
    Vec2 sz = size();
    if (show_frame) canvas.fill_rect({0, 0, sz.x, sz.y}, BACKGROUND);
    // In a 34 x 44 control the feet stand at (17, 38).
    Vec2 feet_at{std::floor(sz.x / 2), sz.y - FEET_ABOVE_BOTTOM};
    double shadow_w = 28.0 * scale_px / 3.0;
    canvas.fill_rect({feet_at.x - shadow_w / 2, feet_at.y, shadow_w, 2}, SHADOW);
    const SpriteFrames* lib = SpriteSets::frames(set_id);
    std::string shown = lib && lib->has(anim) ? anim : "idle";
    SpriteFrame f = SpriteSets::frame_texture(set_id, shown, frame_index());
    if (f.texture) {
        Vec2 feet = SpriteSets::feet(set_id);
        DrawOptions o;
        o.scale = {scale_px, scale_px};
        // The feet offset is in frame pixels, so it is scaled before it is taken off; the feet
        // then land on feet_at at whatever scale.
        canvas.draw_texture_region(f.texture, f.region, feet_at - feet * scale_px, o);
    }
    if (show_frame) canvas.draw_rect({0, 0, sz.x, sz.y}, BORDER);
}
