/*
 * Carries a dropped thing from its spawn into the hero's run. Entering the level joins its body
 * and touch area to the physics world, tosses it if asked and fixes an item's disguise. Each
 * physics step then either steers a coin to the hero or lets the pickup fall and slide, and a
 * touch ends in collect(). That applies the effect by kind, and only on success marks it
 * collected, after which stepping, drawing and collecting again do nothing. Drawing uses the
 * painted strip when there is one, else plain shapes.
 */
#include "game/actors/Pickup.hpp"

#include <cmath>

#include "engine/core/Hash.hpp"
#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/StaticBody.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/Player.hpp"
#include "game/core/AiArt.hpp"
#include "game/core/Fx.hpp"
#include "game/core/ItemIcon.hpp"
#include "game/core/Layers.hpp"
#include "game/core/LevelContext.hpp"
#include "game/data/ItemDB.hpp"
#include "game/services/GameState.hpp"
#include "game/data/Loc.hpp"

const char* Pickup::art(Kind k) {
    switch (k) {
        case Kind::COIN: return "pickups/pickup_coin";
        case Kind::HEART: return "pickups/pickup_heart";
        case Kind::KEY: return "pickups/pickup_key";
        case Kind::POTION: return "pickups/pickup_potion";
        default: return "";
    }
}

// The hash depends on nothing but the three numbers, so the choice repeats; a hash of 37 gives 37
// % 16 = 5, the sixth icon.
int Pickup::disguise_for(int dungeon, int x, int y) {
    uint64_t h = hash_list({dungeon, x, y});
    return static_cast<int>(h % DISGUISE_ICONS.size());
}

std::unique_ptr<Pickup> Pickup::create(Kind kind, Vec2 position, int value, bool pop) {
    auto p = std::make_unique<Pickup>(kind);
    p->position = position;
    p->amount = value;
    // It jumps out once it is in its level, with the level's dice.
    p->_pop = pop;
    return p;
}

Pickup::Pickup(Kind k)
    : Node("pickup"), kind(k), _body({-3, -6, 6, 6}, 0, Layers::SOLID | Layers::ONE_WAY), _touch(0, Layers::PLAYER) {
    // Reaches past the 6 by 6 body by 2 px at each side, 3 above and 1 below.
    _touch.add_rect({-5, -9, 10, 10});
    _body.set_owner(static_cast<Node*>(this));
    _touch.set_owner(static_cast<Node*>(this));
    z_index = 4;
    set_interpolated(true);
}

Pickup::~Pickup() = default;

void Pickup::enter_tree() {
    _ctx = LevelContext::of(*this);
    if (_ctx && !_body.world()) {
        _body.join(_ctx->world());
        _touch.join(_ctx->world());
        // Only the body is given a position in this class; attaching makes the touch area follow
        // it.
        _body.attach(_touch);
    }
    if (_ctx && _pop) {
        // Cleared so that leaving and entering again does not toss it twice; negative y is up.
        _pop = false;
        Rng& rng = _ctx->rng();
        velocity = {rng.range_real(-50.0, 50.0), rng.range_real(-150.0, -100.0)};
    }
    _body.set_position(position);
    if (!_placed) {
        // Where it was placed fixes its disguise: the same spot of a rebuilt dungeon shows the same.
        _placed = true;
        _place_x = static_cast<int>(std::lround(position.x));
        _place_y = static_cast<int>(std::lround(position.y));
        if (kind == Kind::ITEM) {
            _disguise = disguise_for(_ctx ? _ctx->game().dungeon : 1, _place_x, _place_y);
            ground_icon();  // looked up now, not in the middle of play
        }
    }
}

// Changes only the look: kind stays ITEM, so collect() still puts the item itself in the bag.
Pickup::Kind Pickup::ground_kind() const {
    return kind == Kind::ITEM && item && item->is_potion() ? Kind::POTION : kind;
}

const Texture* Pickup::ground_icon() {
    // Remembers a failed lookup too, so draw() does not search again each frame.
    if (_icon_known) return _icon;
    _icon_known = true;
    if (_disguise >= 0) _icon = ItemIcon::pack_texture(DISGUISE_ICONS[static_cast<size_t>(_disguise)]);
    if (!_icon && item) _icon = ItemIcon::texture(*item);
    return _icon;
}

Player* Pickup::_hero() const { return _ctx ? _ctx->hero_as<Player>(*this) : nullptr; }

void Pickup::physics_process(double dt) {
    if (_collected) return;
    age += dt;
    Player* hero = _hero();
    bool magnet = false;
    if (kind == Kind::COIN && age >= MAGNET_AGE && hero && !hero->dead) {
        Vec2 d = hero->position + Vec2(0, -2) - position;
        double len = std::sqrt(d.x * d.x + d.y * d.y);
        // The pulled flag latches: a coin caught within 40 px keeps chasing a hero who then runs
        // farther off.
        if (pulled || len <= MAGNET_RADIUS) {
            pulled = true;
            // On top of the target the length is near 0; asking for no speed avoids dividing by
            // it.
            Vec2 want = len > 0.001 ? d * (MAGNET_SPEED / len) : Vec2{};
            Vec2 dv = want - velocity;
            double dl = std::sqrt(dv.x * dv.x + dv.y * dv.y), step = MAGNET_STEER * dt;
            // Turns the velocity towards the wanted one by at most 600 px/s per second: at 60
            // steps a second that is 10 a step, so a coin at rest needs 16 steps to reach 160. The
            // first case also covers a zero difference, which would otherwise be a division by
            // zero.
            velocity = dl <= step ? want : velocity + dv * (step / dl);
            position = position + velocity * dt;
            // Set straight, with no slide, so floors and walls do not stop a flying coin.
            _body.set_position(position);
            magnet = true;
        }
    }
    if (!magnet) {
        velocity.y = std::min(velocity.y + GRAVITY * dt, FALL_CAP);
        if (_body.world()) {
            if (_body.on_floor()) {
                double s = FLOOR_BRAKE * dt;
                // Brakes to exactly 0 instead of swinging past it: at 60 steps a second it loses 5
                // a step, so 50 px/s is gone in 10.
                velocity.x = std::fabs(velocity.x) <= s ? 0.0 : velocity.x - std::copysign(s, velocity.x);
            }
            // The node's position goes in and the slid result comes back, so both agree after the
            // step.
            _body.set_position(position);
            velocity = _body.move_and_slide(velocity, dt);
            position = _body.position();
        } else {
            position = position + velocity * dt;
        }
    }
    _notice = std::max(0.0, _notice - dt);
    // Keeps a pickup dropped on the hero from being taken in its first 0.2 s.
    if (age > TAKE_AGE && hero && !hero->dead) {
        bool touching = false;
        if (_touch.world()) {
            std::vector<QueryHit> hits;
            _touch.overlapping_bodies(hits);
            for (const QueryHit& h : hits)
                if (h.owner == static_cast<void*>(static_cast<Node*>(hero))) touching = true;
        } else {
            // With no physics world a plain box does: the hero's feet less than 9 px to either
            // side, and from 16 above to 8 below.
            Vec2 d = hero->position - position;
            touching = std::fabs(d.x) < 9 && std::fabs(d.y + 4) < 12;
        }
        if (touching) collect();
    }
}

void Pickup::_text(Vec2 at, const std::string& text, Color colour) {
    if (parent()) Fx::spawn_text(parent(), at, text, colour);
}

bool Pickup::collect() {
    if (_collected || !_ctx) return false;
    GameState& g = _ctx->game();
    Vec2 above = position + Vec2(0, -10);
    Vec2 sparks = position + Vec2(0, -4);
    if (kind == Kind::ITEM) {
        if (!item || !g.add_to_bag(*item)) {
            // It stays where it lies until there is room.
            if (_notice <= 0.0) {
                _text(above, Loc::tr("Bolsa cheia"), BAG_FULL_COLOUR);
                // A touching hero repeats this call each step, so _notice spaces the texts 2 s
                // apart.
                _notice = NOTICE_GAP;
            }
            return false;
        }
        _ctx->play("key");
        Color c = item->rarity_color();
        if (parent()) Fx::spawn_sparks(parent(), sparks, c);
        _text(above + Vec2(0, -6), item->display_name(), c);
    } else {
        _ctx->play(kind == Kind::COIN ? "coin" : kind == Kind::KEY ? "key" : "pickup");
        Color spark = kind == Kind::COIN ? COIN_COLOUR : kind == Kind::HEART ? HEART_COLOUR
                      : kind == Kind::KEY ? KEY_COLOUR : POTION_COLOUR;
        if (parent()) Fx::spawn_sparks(parent(), sparks, spark);
        switch (kind) {
            case Kind::COIN:
                g.add_gold(amount);
                _text(above, Loc::fill(Loc::tr("+%d"), {std::to_string(amount)}), COIN_COLOUR);
                break;
            case Kind::HEART: {
                // The text shows what heal_pct returns, not the amount passed in.
                int got = g.heal_pct(0.1, amount);
                _text(above, Loc::fill(Loc::tr("+%d vida"), {std::to_string(got)}), HEART_COLOUR);
                break;
            }
            case Kind::KEY: {
                g.has_key = true;
                g.add_buff("haste");
                g.changed.emit();
                _text(above, Loc::tr("chave!"), KEY_COLOUR);
                auto it = GameState::BUFFS.find("haste");
                Color c = it != GameState::BUFFS.end() ? it->second.color : KEY_COLOUR;
                _text(above + Vec2(0, -9), Loc::tr("Pressa! +35% velocidade"), c);
                break;
            }
            case Kind::POTION: {
                // Two times in three a healing potion, else stamina.
                Item potion = ItemDB::make_potion(_ctx->rng().randf() < 2.0 / 3.0 ? "heal" : "stamina");
                auto slot = g.equipment.find("potion");
                // An empty potion slot comes first, then the bag; find() is used so that a missing
                // slot is not created.
                if (slot != g.equipment.end() && !slot->second) {
                    slot->second = potion;
                    g.changed.emit();
                    _text(above, potion.display_name(), POTION_COLOUR);
                } else if (g.add_to_bag(potion)) {
                    _text(above, Loc::fill(Loc::tr("%s (bolsa)"), {potion.display_name()}), POTION_COLOUR);
                } else {
                    // Nowhere to keep it: drunk on the spot.
                    g.heal(2);
                    _text(above, Loc::fill(Loc::tr("+%d vida"), {"2"}), HEART_COLOUR);
                }
                break;
            }
            default:
                break;
        }
    }
    // The removal is only queued, so this node may still be stepped or drawn until then; the flag
    // keeps it from being applied twice.
    _collected = true;
    _body.set_enabled(false);
    _touch.set_enabled(false);
    queue_free();
    return true;
}

void Pickup::draw(Canvas& canvas) {
    if (_collected) return;
    bool floor = _body.world() && _body.on_floor();
    // Bobs by 1 px only while on the floor; in the air it is drawn where it is.
    double bob = floor ? std::sin(age * 5.0) : 0.0;
    Kind shown = ground_kind();
    Vec2 o(0, -bob);
    const char* picture = art(shown);
    // Items have no painted strip, so their empty name leads straight to the shapes, as does a
    // picture that is not found.
    if (const Texture* t = *picture ? AiArt::tex(picture) : nullptr) {
        if (shown == Kind::KEY)
            canvas.fill_circle(o + Vec2(0, -5), 7, Color(1, 0.9, 0.3, (0.4 + 0.3 * std::sin(age * 6)) * 0.4));
        // Four frames at 8 a second, so the loop takes half a second: at age 0.6, 4.8 becomes 4
        // and wraps to frame 0.
        int frame = static_cast<int>(age * 8) % 4;
        canvas.draw_texture_region(t, AiArt::frame(frame, {16, 16}), o + Vec2(-8, -16));
        return;
    }
    _draw_shapes(canvas, shown, o);
}

void Pickup::_draw_shapes(Canvas& canvas, Kind shown, Vec2 o) {
    const Color ink(0.12, 0.07, 0.05);
    switch (shown) {
        case Kind::COIN:
            canvas.fill_circle(o + Vec2(0, -3), 3, Color(0.35, 0.22, 0.05));
            canvas.fill_circle(o + Vec2(0, -3), 2, Color(1, 0.8, 0.2));
            canvas.fill_rect({o.x - 1, o.y - 5, 1, 1}, Color(1, 1, 0.8));
            break;
        case Kind::HEART: {
            Color red(0.9, 0.15, 0.2);
            canvas.fill_circle(o + Vec2(-2, -6), 2.2, red);
            canvas.fill_circle(o + Vec2(2, -6), 2.2, red);
            canvas.fill_polygon({o + Vec2(-4, -5.5), o + Vec2(4, -5.5), o + Vec2(0, -1)}, red);
            canvas.fill_rect({o.x - 3, o.y - 7, 1, 1}, Color(1, 0.75, 0.75));
            break;
        }
        case Kind::KEY:
            canvas.fill_circle(o + Vec2(0, -5), 6, Color(1, 0.9, 0.3, 0.25));
            canvas.draw_circle(o + Vec2(-3, -5), 2, Color(1, 0.85, 0.2));
            canvas.fill_rect({o.x - 1, o.y - 6, 6, 2}, Color(1, 0.85, 0.2));
            canvas.fill_rect({o.x + 3, o.y - 4, 1, 2}, Color(1, 0.85, 0.2));
            break;
        case Kind::POTION:
            canvas.fill_rect({o.x - 4, o.y - 8, 8, 8}, ink);
            canvas.fill_rect({o.x - 3, o.y - 7, 6, 7}, Color(0.9, 0.2, 0.3));
            canvas.fill_rect({o.x - 2, o.y - 6, 1, 2}, Color(1, 0.7, 0.7));
            canvas.fill_rect({o.x - 1, o.y - 11, 2, 3}, Color(0.6, 0.45, 0.3));
            break;
        case Kind::ITEM: {
            if (SHOW_RARITY_HALO) {
                Color halo = item ? item->rarity_color() : Color::white();
                // The halo breathes between 8 and 10 px in radius.
                canvas.fill_circle(o + Vec2(0, -7), 9 + std::sin(age * 4), halo.with_alpha(0.25));
            }
            if (const Texture* icon = ground_icon()) canvas.draw_texture(icon, o + Vec2(-8, -15));
            break;
        }
    }
}
