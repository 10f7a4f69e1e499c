#include "game/actors/Pickup.hpp"

#include <cmath>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/StaticBody.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/Player.hpp"
#include "game/core/AiArt.hpp"
#include "game/core/Fx.hpp"
#include "game/core/Layers.hpp"
#include "game/core/LevelContext.hpp"
#include "game/data/ItemDB.hpp"
#include "game/services/GameState.hpp"
#include "game/services/Loc.hpp"

namespace {
const char* art_for(Pickup::Kind k) {
    switch (k) {
        case Pickup::Kind::COIN: return "pickups/pickup_coin";
        case Pickup::Kind::HEART: return "pickups/pickup_heart";
        case Pickup::Kind::KEY: return "pickups/pickup_key";
        case Pickup::Kind::POTION: return "pickups/pickup_potion";
        default: return "";
    }
}

Color rarity_colour(int rarity) {
    static const Color C[5] = {Color(0.85, 0.85, 0.85), Color(0.4, 0.9, 0.4), Color(0.35, 0.6, 1.0),
                               Color(0.75, 0.4, 1.0), Color(1.0, 0.65, 0.2)};
    return C[std::clamp(rarity, 0, 4)];
}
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
    _touch.add_rect({-5, -9, 10, 10});
    _body.set_owner(static_cast<Node*>(this));
    _touch.set_owner(static_cast<Node*>(this));
    z_index = 4;
}

Pickup::~Pickup() = default;

void Pickup::enter_tree() {
    _ctx = LevelContext::of(*this);
    if (_ctx && !_body.world()) {
        _body.join(_ctx->world());
        _touch.join(_ctx->world());
        _body.attach(_touch);
    }
    if (_ctx && _pop) {
        _pop = false;
        Rng& rng = _ctx->rng();
        velocity = {rng.range_real(-50.0, 50.0), rng.range_real(-150.0, -100.0)};
    }
    _body.set_position(position);
}

Player* Pickup::_hero() const { return _ctx ? dynamic_cast<Player*>(_ctx->hero(*this)) : nullptr; }

void Pickup::physics_process(double dt) {
    if (_collected) return;
    age += dt;
    Player* hero = _hero();
    bool magnet = false;
    if (kind == Kind::COIN && age >= MAGNET_AGE && hero && !hero->dead) {
        Vec2 d = hero->position + Vec2(0, -2) - position;
        double len = std::sqrt(d.x * d.x + d.y * d.y);
        if (pulled || len <= MAGNET_RADIUS) {
            pulled = true;
            Vec2 want = len > 0.001 ? d * (MAGNET_SPEED / len) : Vec2{};
            Vec2 dv = want - velocity;
            double dl = std::sqrt(dv.x * dv.x + dv.y * dv.y), step = MAGNET_STEER * dt;
            velocity = dl <= step ? want : velocity + dv * (step / dl);
            position = position + velocity * dt;
            _body.set_position(position);
            magnet = true;
        }
    }
    if (!magnet) {
        velocity.y = std::min(velocity.y + GRAVITY * dt, FALL_CAP);
        if (_body.world()) {
            if (_body.on_floor()) {
                double s = FLOOR_BRAKE * dt;
                velocity.x = std::fabs(velocity.x) <= s ? 0.0 : velocity.x - std::copysign(s, velocity.x);
            }
            _body.set_position(position);
            velocity = _body.move_and_slide(velocity, dt);
            position = _body.position();
        } else {
            position = position + velocity * dt;
        }
    }
    _notice = std::max(0.0, _notice - dt);
    if (age > TAKE_AGE && hero && !hero->dead) {
        bool touching = false;
        if (_touch.world()) {
            std::vector<QueryHit> hits;
            _touch.overlapping_bodies(hits);
            for (const QueryHit& h : hits)
                if (h.owner == static_cast<void*>(static_cast<Node*>(hero))) touching = true;
        } else {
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
    if (kind == Kind::ITEM) {
        if (!item || !g.add_to_bag(*item)) {
            if (_notice <= 0.0) {
                _text(above, "Bolsa cheia", Color(1, 0.6, 0.5));
                _notice = 2.0;
            }
            return false;
        }
        _ctx->play("key");
        if (parent()) Fx::spawn_sparks(parent(), position + Vec2(0, -4), rarity_colour(item->rarity));
        _text(above + Vec2(0, -6), Loc::item_name(item->name), rarity_colour(item->rarity));
    } else {
        _ctx->play(kind == Kind::COIN ? "coin" : kind == Kind::KEY ? "key" : "pickup");
        Color spark = kind == Kind::COIN ? Color(1, 0.85, 0.3) : kind == Kind::HEART ? Color(1, 0.5, 0.5)
                      : kind == Kind::KEY ? Color(1, 0.9, 0.3) : Color(0.6, 1, 0.6);
        if (parent()) Fx::spawn_sparks(parent(), position + Vec2(0, -4), spark);
        switch (kind) {
            case Kind::COIN:
                g.add_gold(amount);
                _text(above, "+" + std::to_string(amount), Color(1, 0.85, 0.3));
                break;
            case Kind::HEART: {
                int got = g.heal_pct(0.1, amount);
                _text(above, Loc::fill(Loc::tr("+%d vida"), {std::to_string(got)}), Color(1, 0.5, 0.5));
                break;
            }
            case Kind::KEY: {
                g.has_key = true;
                g.add_buff("haste");
                g.changed.emit();
                _text(above, "chave!", Color(1, 0.9, 0.3));
                auto it = GameState::BUFFS.find("haste");
                Color c = it != GameState::BUFFS.end() ? it->second.color : Color(0.6, 0.9, 1.0);
                _text(above + Vec2(0, -9), "Pressa! +35% velocidade", c);
                break;
            }
            case Kind::POTION: {
                Item potion = ItemDB::make_potion(_ctx->rng().randf() < 2.0 / 3.0 ? "heal" : "stamina");
                auto slot = g.equipment.find("potion");
                if (slot != g.equipment.end() && !slot->second) {
                    slot->second = potion;
                    g.changed.emit();
                    _text(above, potion.name, Color(0.6, 1, 0.6));
                } else if (g.add_to_bag(potion)) {
                    _text(above, Loc::fill(Loc::tr("%s (bolsa)"), {Loc::tr(potion.name)}), Color(0.6, 1, 0.6));
                } else {
                    g.heal(2);
                    _text(above, Loc::fill(Loc::tr("+%d vida"), {"2"}), Color(1, 0.5, 0.5));
                }
                break;
            }
            default:
                break;
        }
    }
    _collected = true;
    _body.set_enabled(false);
    _touch.set_enabled(false);
    queue_free();
    return true;
}

void Pickup::draw(Canvas& canvas) {
    if (_collected) return;
    bool floor = _body.world() && _body.on_floor();
    double bob = floor ? std::sin(age * 5.0) : 0.0;
    Kind shown = (kind == Kind::ITEM && item && item->slot == "potion") ? Kind::POTION : kind;
    Vec2 o(0, -bob);
    if (const char* name = art_for(shown); *name) {
        if (const Texture* t = AiArt::tex(name)) {
            if (shown == Kind::KEY)
                canvas.fill_circle(o + Vec2(0, -5), 7, Color(1, 0.9, 0.3, (0.4 + 0.3 * std::sin(age * 6)) * 0.4));
            int frame = static_cast<int>(age * 8) % 4;
            canvas.draw_texture_region(t, AiArt::frame(frame, {16, 16}), o + Vec2(-8, -16));
            return;
        }
    }
    switch (shown) {
        case Kind::COIN:
            canvas.fill_circle(o + Vec2(0, -3), 3, Color(0.35, 0.22, 0.05));
            canvas.fill_circle(o + Vec2(0, -3), 2, Color(1, 0.8, 0.2));
            canvas.fill_rect({o.x - 1, o.y - 5, 1, 1}, Color(1, 1, 0.8));
            break;
        case Kind::HEART:
            canvas.fill_circle(o + Vec2(-2, -6), 2.2, Color(0.9, 0.15, 0.2));
            canvas.fill_circle(o + Vec2(2, -6), 2.2, Color(0.9, 0.15, 0.2));
            canvas.fill_polygon({o + Vec2(-4, -5.5), o + Vec2(4, -5.5), o + Vec2(0, -1)}, Color(0.9, 0.15, 0.2));
            break;
        case Kind::KEY:
            canvas.fill_circle(o + Vec2(0, -5), 6, Color(1, 0.9, 0.3, 0.25));
            canvas.draw_circle(o + Vec2(-3, -5), 2, Color(1, 0.85, 0.2));
            canvas.fill_rect({o.x - 1, o.y - 6, 6, 2}, Color(1, 0.85, 0.2));
            break;
        case Kind::POTION:
            canvas.fill_rect({o.x - 3, o.y - 7, 6, 7}, Color(0.9, 0.2, 0.3));
            canvas.fill_rect({o.x - 1, o.y - 10, 2, 3}, Color(0.6, 0.45, 0.3));
            break;
        case Kind::ITEM: {
            Color halo = item ? rarity_colour(item->rarity) : Color::white();
            canvas.fill_circle(o + Vec2(0, -7), 9 + std::sin(age * 4), halo.with_alpha(0.25));
            canvas.fill_rect({o.x - 6, o.y - 10, 12, 10}, Color(0.45, 0.28, 0.12));
            canvas.draw_rect({o.x - 6, o.y - 10, 12, 10}, Color(0.1, 0.06, 0.04));
            canvas.fill_rect({o.x - 6, o.y - 7, 12, 1}, Color(0.85, 0.7, 0.3));
            canvas.fill_rect({o.x - 1, o.y - 8, 2, 3}, Color(1, 0.85, 0.3));
            break;
        }
    }
}
