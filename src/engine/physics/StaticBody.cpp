/*
 * Constructs static bodies; the second constructor also joins a world.
 */
#include "engine/physics/StaticBody.hpp"

StaticBody::StaticBody(uint32_t layer) : PhysicsObject(PhysicsKind::STATIC, layer, 0) {}

StaticBody::StaticBody(PhysicsWorld& world, uint32_t layer) : StaticBody(layer) { join(world); }
