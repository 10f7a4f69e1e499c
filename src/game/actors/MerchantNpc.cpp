/*
 * Keeps a standing trader turned to the hero and emits talk when the hero overlaps its area and
 * presses "move_up". Each physics step finds the hero through the level context and works out the
 * facing and the nearness; the overlay child reads that nearness to show or hide the prompt.
 * Without a context there is no hero, so it just stands; without a sprite it draws itself from
 * plain shapes.
 */
#include "game/actors/MerchantNpc.hpp"

#include <cmath>

#include "engine/gfx/Canvas.hpp"
#include "engine/physics/StaticBody.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/ExitDoor.hpp"
#include "game/actors/OverlayMark.hpp"
#include "game/actors/Player.hpp"
#include "game/core/AnimatedSprite.hpp"
#include "game/core/Layers.hpp"
#include "game/core/LevelContext.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/services/InputRouter.hpp"
#include "game/data/Loc.hpp"

MerchantNpc::MerchantNpc() : Node("merchant"), _area(0, Layers::PLAYER) {
    _area.add_rect({-8, -24, 16, 24});
    _area.set_owner(static_cast<Node*>(this));
    // The name and the prompt stand over the tiles and the hero.
    add_child(std::make_unique<OverlayMark>([this](Canvas& c) { _draw_labels(c); }));
}

MerchantNpc::~MerchantNpc() = default;

void MerchantNpc::enter_tree() {
    _ctx = LevelContext::of(*this);
    // Joined once; a later entry only moves the area to the new place.
    if (_ctx && !_area.world()) _area.join(_ctx->world());
    _area.set_position(global_position());
    if (!_sprite && SpriteSets::has(SPRITE)) {
        std::unique_ptr<AnimatedSprite> s = SpriteSets::make_sprite(SPRITE, 1.0);
        if (s) {
            SpriteSets::play(*s, "idle");
            _sprite = add_child(std::move(s));
        }
    }
}

void MerchantNpc::physics_process(double dt) {
    _clock += dt;
    Player* hero = _ctx ? dynamic_cast<Player*>(_ctx->hero(*this)) : nullptr;
    if (hero) _facing = hero->position.x > global_position().x ? 1 : -1;
    if (_sprite) SpriteSets::face(*_sprite, _facing);
    bool touching = false;
    if (hero && !hero->dead && _area.world()) {
        std::vector<QueryHit> hits;
        // The owner is compared as a bare address, so the hero is cast to Node first: another base
        // of the same object could have a different address.
        _area.overlapping_bodies(hits);
        for (const QueryHit& h : hits)
            if (h.owner == static_cast<void*>(static_cast<Node*>(hero))) touching = true;
    }
    _near = touching;
    // Touching implies a hero, and a hero implies a context, so _ctx needs no check here.
    if (touching && _ctx->input() && _ctx->input()->just_pressed("move_up")) talk.emit();
}

void MerchantNpc::draw(Canvas& canvas) {
    if (!_sprite) _draw_shapes(canvas);
}

void MerchantNpc::_draw_shapes(Canvas& canvas) const {
    // A hooded trader with a pack, when the sprite set is missing.
    double f = _facing;
    Color ink(0.09, 0.05, 0.09), robe(0.36, 0.2, 0.42), hood(0.26, 0.14, 0.32), skin(0.92, 0.74, 0.56);
    canvas.fill_rect({-6, -22, 12, 22}, ink);
    canvas.fill_rect({-5, -21, 10, 21}, robe);
    canvas.fill_rect({-5, -6, 10, 2}, Color(0.85, 0.65, 0.25));
    // The pack hangs on the side away from the hero: facing right it spans x -9 to -4, facing left
    // 1 to 6.
    canvas.fill_rect({-4 - 5 * f, -16, 5, 9}, Color(0.45, 0.3, 0.16));
    canvas.fill_circle({0, -23}, 5, ink);
    canvas.fill_circle({0, -23}, 4, hood);
    canvas.fill_rect({-1 + f, -24, 3, 3}, skin);
    canvas.fill_rect({1 + f, -24, 1, 1}, ink);
}

void MerchantNpc::_draw_labels(Canvas& canvas) const {
    TextStyle name;
    name.size = 7;
    name.color = NAME_COLOUR;
    name.outline = 1;
    name.align = TextAlign::CENTER;
    // Centred 40 px above the feet: the baseline sits half a letter lower.
    canvas.draw_text({0, -36}, Loc::tr("Mercador"), name);
    if (_near) {
        // Bobs 1.5 px either way round -58, about once every 1.6 s.
        double y = -58 + 1.5 * std::sin(_clock * 4.0);
        ExitDoor::draw_prompt(canvas, y, "%s para falar", PROMPT_COLOUR, _ctx ? _ctx->input() : nullptr);
    }
}
