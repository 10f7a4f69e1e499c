#pragma once
// The engine's 2D physics in one include. Layers are plain bit masks; the engine knows no names.
//
//   PhysicsWorld world;                                   // one per level
//   StaticBody solid(world, SOLID);                       // merged rock rectangles
//   solid.add_rect({0, 192, 320, 16});
//   StaticBody platforms(world, ONE_WAY);
//   platforms.add_rect({32, 144, 48, 4}, /*one_way=*/true);
//   Area hazard(world, HAZARD, 0);                        // detects nothing itself
//   hazard.add_rect({97, 185, 30, 7});
//
//   KinematicBody body(world, {-4, -7, 8, 14}, PLAYER, SOLID | ONE_WAY);
//   body.set_owner(this);
//   velocity = body.move_and_slide(velocity, dt);        // dt already time-scaled
//   body.on_floor(); body.on_wall(); body.wall_normal();
//   body.set_mask_bits(ONE_WAY, false);                   // drop through platforms
//   body.test_move_from(body.position() + Vec2(6, 0), {0, 6});
//   body.move_and_collide({dx, 0});                       // push-out, stops at rock
//   body.set_position(p);                                 // teleport, no collision
//
//   Area hurtbox(world, ENEMY, PLAYER);                   // found by the hero's strikes
//   hurtbox.add_rect({-6, -16, 12, 16});
//   hurtbox.set_owner(monster);
//   body.attach(hurtbox);                                 // follows the body
//   hurtbox.overlapping_bodies(hits);                     // every body on PLAYER inside it
//
//   world.intersect_rect(r, QueryFilter::areas_on(ENEMY).limit(16), hits);   // hits[i].owner_as<Enemy>()
//   world.overlaps_rect(r, QueryFilter::areas_on(HAZARD));
//   world.overlaps_circle(c, 3, QueryFilter::bodies_on(PLAYER), &first);
//   world.overlaps_point(p, QueryFilter::bodies_on(ONE_WAY));
//   world.ray_cast(a, b, QueryFilter::bodies_on(SOLID | ONE_WAY).from_inside(), &hit);
#include "engine/physics/Area.hpp"
#include "engine/physics/KinematicBody.hpp"
#include "engine/physics/PhysicsObject.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/StaticBody.hpp"
