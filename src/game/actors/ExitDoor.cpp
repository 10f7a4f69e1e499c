/*
 * Watches for a living hero in the doorway, and shows either the way in or a reminder about the
 * key. Each physics step rebuilds _prompt from the overlap test, and the overlay child reads it
 * when drawing. Pressing up just emits ask; the door stays shut until a listener or other caller
 * runs open(), which emits opened. The door has to enter the tree first, because that is where its
 * area joins the physics world.
 */
#include "game/actors/ExitDoor.hpp"

#include <cmath>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/physics/StaticBody.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/OverlayMark.hpp"
#include "game/actors/Player.hpp"
#include "game/core/AiArt.hpp"
#include "game/core/Fx.hpp"
#include "game/core/Layers.hpp"
#include "game/core/LevelContext.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputIcons.hpp"
#include "game/services/InputRouter.hpp"
#include "game/data/Loc.hpp"

ExitDoor::ExitDoor() : Node("exit_door"), _area(0, Layers::PLAYER) {
    _area.add_rect({-7, -28, 14, 28});
    // _hero_inside casts a hit's owner back to Node* before asking whether it is a Player, so the
    // pointer is stored as a Node* as well.
    _area.set_owner(static_cast<Node*>(this));
    z_index = -1;
    // The prompt stands over the tiles and the hero, whatever the door's own depth.
    add_child(std::make_unique<OverlayMark>([this](Canvas& c) { _draw_overlay(c); }));
}

ExitDoor::~ExitDoor() = default;

void ExitDoor::enter_tree() {
    add_to_group("exit_door");
    _ctx = LevelContext::of(*this);
    // A door that enters the tree again keeps the world it joined before; its position is
    // refreshed either way.
    if (_ctx && !_area.world()) _area.join(_ctx->world());
    _area.set_position(global_position());
}

bool ExitDoor::usable() const {
    if (!needs_key) return true;
    // Without a level context a door that needs a key counts as locked.
    return _ctx && _ctx->game().has_key;
}

std::string ExitDoor::up_key_name(const InputRouter* in) {
    if (!in) return "W";
    if (in->touch_enabled) return Loc::tr("Cima");
    return in->hint_for("move_up", "Cima");
}

Player* ExitDoor::_hero_inside() const {
    if (!_area.world()) return nullptr;
    std::vector<QueryHit> hits;
    _area.overlapping_bodies(hits);
    for (const QueryHit& h : hits)
        if (auto* p = dynamic_cast<Player*>(static_cast<Node*>(h.owner)))
            if (!p->dead) return p;
    return nullptr;
}

void ExitDoor::physics_process(double dt) {
    // This runs down even while the hero is away, so stepping out and back in does not repeat the
    // message early.
    _hint = std::max(0.0, _hint - dt);
    _prompt = false;
    if (is_open) return;
    _clock += dt;
    if (!_hero_inside()) return;
    if (usable()) {
        _prompt = true;
        if (_ctx->input() && _ctx->input()->just_pressed("move_up")) ask.emit();
    } else if (_hint <= 0.0) {
        if (parent()) Fx::spawn_text(parent(), position + Vec2(0, -34), Loc::tr("precisa da chave"), HINT_COLOUR);
        _hint = HINT_COOLDOWN;
    }
}

void ExitDoor::open() {
    if (is_open) return;
    // Set before the signal goes out, so a listener already finds the door open, and a call to
    // open() from inside it returns at once.
    is_open = true;
    _prompt = false;
    opened.emit();
}

// Uses no door state, so others can call it. The glyph is scaled to 16 x 16 and centred on x = 0,
// whatever its own size.
void ExitDoor::draw_prompt(Canvas& canvas, double y, const std::string& pattern, Color colour,
                           const InputRouter* input) {
    const Texture* glyph = input && !input->touch_enabled ? InputIcons::for_action("move_up", *input) : nullptr;
    if (glyph) {
        DrawOptions smooth;
        smooth.smooth = true;
        canvas.draw_texture_rect(glyph, {0, 0, double(glyph->width()), double(glyph->height())}, {-8, y, 16, 16},
                                 smooth);
        return;
    }
    TextStyle st;
    st.size = 7;
    st.color = colour;
    st.outline = 2;
    st.outline_color = Color(0, 0, 0, 0.8);
    st.align = TextAlign::CENTER;
    canvas.draw_text({0, y + 10}, Loc::fill(Loc::tr(pattern), {up_key_name(input)}), st);
}

void ExitDoor::draw(Canvas& canvas) {
    const Texture* art = AiArt::tex("props/exit_door");
    if (art) {
        // The sheet's frames are 0 for a door that can be used, 1 for a locked one and 2 for an
        // open one.
        int frame = is_open ? 2 : usable() ? 0 : 1;
        DrawOptions smooth;
        smooth.smooth = true;
        canvas.draw_texture_region(art, AiArt::frame(frame, {32, 48}), {-16, -48}, smooth);
    } else {
        // An 18 x 32 door in a grey frame.
        canvas.fill_rect({-10, -33, 20, 33}, Color(0.45, 0.45, 0.5));
        if (is_open) {
            canvas.fill_rect({-9, -32, 18, 32}, Color(0.05, 0.04, 0.06));
        } else {
            canvas.fill_rect({-9, -32, 18, 32}, Color(0.45, 0.28, 0.14));
            for (int x = -5; x < 9; x += 5) canvas.fill_rect({double(x), -32, 1, 32}, Color(0.3, 0.18, 0.08));
            canvas.fill_rect({-9, -26, 18, 2}, Color(0.25, 0.25, 0.28));
            canvas.fill_rect({-9, -9, 18, 2}, Color(0.25, 0.25, 0.28));
            canvas.fill_rect({4, -18, 3, 4}, usable() ? Color(1, 0.85, 0.2) : Color(0.7, 0.7, 0.75));
        }
    }
}

void ExitDoor::_draw_overlay(Canvas& canvas) {
    if (!_prompt || is_open) return;
    // The glyph is 16 tall, so at -64 its foot rests on the top of the 48 pixel art, and at -48 it
    // clears the plain door's frame by about the same. The sine moves it 1.5 pixels either way,
    // once in about 1.6 s.
    double y = (AiArt::tex("props/exit_door") ? -64.0 : -48.0) + 1.5 * std::sin(_clock * 4.0);
    draw_prompt(canvas, y, "%s para entrar", PROMPT_COLOUR, _ctx ? _ctx->input() : nullptr);
}
