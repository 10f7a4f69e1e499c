/*
 * Moves a monster's missile one physics step at a time, tests it against rock and then against the
 * hero, and draws it as a bolt or an arrow. enter_tree settles the velocity and the arrow's
 * picture, so the fields must be filled in before the shot joins the tree. A hit, a fizzle and
 * destroy_in end it alike: they set _done and queue it for freeing, and _done keeps it harmless
 * and unseen until then.
 */
#include "game/actors/EnemyShot.hpp"

#include <cmath>
#include <map>
#include <vector>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/gfx/Textures.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/Enemy.hpp"
#include "game/core/AiArt.hpp"
#include "game/core/Fx.hpp"
#include "game/core/Layers.hpp"
#include "game/core/Timers.hpp"

namespace {
const Color MAGIC_COLOUR{0.6, 0.5, 1.0};
const Color ARROW_COLOUR{0.7, 0.55, 0.35};
constexpr double BOLT_FPS = 12.0;
constexpr int BOLT_FRAMES = 4;

// Arrow pictures by path, looked for once each; a missing one falls back on the default arrow.
const Texture* arrow_picture(const std::string& path) {
    // Null results are kept too, so a missing file is not looked for again. The fallback goes one
    // call deep, because the default path does not fall back on itself.
    static std::map<std::string, const Texture*> known;
    auto it = known.find(path);
    if (it != known.end()) return it->second;
    const Texture* t = Textures::exists(path) ? Textures::get(path) : nullptr;
    if (!t && path != EnemyShot::DEFAULT_ARROW) t = arrow_picture(EnemyShot::DEFAULT_ARROW);
    known.emplace(path, t);
    return t;
}

// The hit list is shared between shots to save allocations, so its contents must not be kept past
// the next query.
std::vector<QueryHit>& scratch() {
    static std::vector<QueryHit> hits;
    return hits;
}
}  // namespace

EnemyShot::EnemyShot() : Node("EnemyShot") {
    z_index = Z;
    set_interpolated(true);
}

std::string EnemyShot::art_for(const std::string& monster_id) {
    if (monster_id == "goblin_shaman") return "proj_shaman";
    if (monster_id == "eyeball_monster" || monster_id == "demoness_b") return "proj_blood";
    if (monster_id == "necromancer") return "proj_necro";
    return "proj_magic";
}

int EnemyShot::destroy_in(SceneTree& tree, Rect2 rect) {
    int n = 0;
    // A copy: removals must not disturb the list being read.
    const std::vector<Node*> shots = tree.get_nodes_in_group(TAG);
    for (Node* node : shots) {
        auto* shot = dynamic_cast<EnemyShot*>(node);
        if (!shot || shot->_done || !rect.has_point(shot->global_position())) continue;
        // Freeing waits, so the flag takes effect first: a second call in the same frame does not
        // count this shot again.
        shot->_done = true;
        shot->queue_free();
        ++n;
    }
    return n;
}

Color EnemyShot::colour() const { return magic ? MAGIC_COLOUR : ARROW_COLOUR; }

void EnemyShot::enter_tree() {
    add_to_group(TAG);
    // A velocity set beforehand is kept, so a shot can be aimed; a zero one becomes level flight,
    // {-95, 0} for dir -1.
    if (velocity.x == 0.0 && velocity.y == 0.0) velocity = {dir * SPEED, 0.0};
    if (!magic) _picture = arrow_picture(arrow.empty() ? DEFAULT_ARROW : arrow);
}

// The point is global but the puff is placed in the parent's coordinates, so the parent's offset
// comes off: with the shot at global x 120 and local x 20, a point at 125 becomes 25.
void EnemyShot::_fizzle(Vec2 at) {
    _done = true;
    if (parent()) Fx::spawn_puff(parent(), at - (global_position() - position), colour());
    queue_free();
}

void EnemyShot::physics_process(double dt) {
    // Destroyed by a guard or a strike earlier this frame: it hurts nobody any more.
    if (_done || is_queued_for_deletion()) return;
    _clock += dt;
    Vec2 from = global_position();
    Vec2 to = from + velocity * dt;
    // The ray covers the whole step, so thin rock cannot be jumped over. It runs before the hero
    // test, so rock in between shields him, and the puff appears where the step began.
    if (world && world->ray_cast(from, to, QueryFilter::bodies_on(Layers::SOLID))) {
        _fizzle(from);
        return;
    }
    if (world) {
        std::vector<QueryHit>& hits = scratch();
        world->intersect_circle(to, RADIUS, QueryFilter::bodies_on(Layers::PLAYER), hits);
        for (const QueryHit& q : hits) {
            auto* hero = static_cast<Node*>(q.owner);
            if (!hero || !hero->is_in_group("player")) continue;
            // A rolling or freshly hurt hero lets the shot fly on.
            if (Enemy::player_invulnerable(hero)) continue;
            Enemy::hurt_player(hero, damage, from.x, source, nullptr);
            _done = true;
            queue_free();
            return;
        }
    }
    position += to - from;
    _travelled += (to - from).length();
    if (_travelled >= MAX_RANGE - Timers::EPS) _fizzle(to);
}

void EnemyShot::draw(Canvas& canvas) {
    if (_done || is_queued_for_deletion()) return;
    double angle = std::atan2(velocity.y, velocity.x);
    if (magic) {
        const Texture* t = AiArt::tex("projectiles/" + art);
        if (t) {
            // At _clock 0.5 the product is 6, and 6 % 4 picks frame 2.
            int frame = static_cast<int>(_clock * BOLT_FPS) % BOLT_FRAMES;
            DrawOptions o;
            o.rotation = angle;
            o.origin = {10, 8};
            canvas.draw_texture_region(t, AiArt::frame(frame, {16, 16}), {0, 0}, o);
        } else {
            canvas.fill_circle({0, 0}, 4, MAGIC_COLOUR.with_alpha(0.3));
            canvas.fill_circle({0, 0}, 2, MAGIC_COLOUR);
        }
        return;
    }
    if (!_picture) {
        canvas.draw_line({-4 * std::cos(angle), -4 * std::sin(angle)}, {4 * std::cos(angle), 4 * std::sin(angle)},
                         ARROW_COLOUR);
        return;
    }
    DrawOptions o;
    o.rotation = angle;
    o.origin = {16, 16};
    canvas.draw_texture_region(_picture, {0, 0, 32, 32}, {0, 0}, o);
}
