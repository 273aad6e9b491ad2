#include "engine/physics/PhysicsWorld.h"

namespace pd {

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::step(float) {}

}  // namespace pd
