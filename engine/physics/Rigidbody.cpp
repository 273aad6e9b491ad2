/*
 * Ties a body's enabled time to its registration in the physics world, and sends moves of
 * registered, non-kinematic bodies through the collision sweep.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/physics/PhysicsWorld.h"

namespace pd {

Rigidbody::~Rigidbody() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody::onEnable() { Engine::current().physics().addBody(*this); }

void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody::movePosition(Vec3 position) {
    if (world_ && !isKinematic) {
        // No velocity is passed, so obstacles limit the move but leave the body's velocity
        // unchanged.
        world_->sweepBody(*this, position - transform().position(), nullptr);
        return;
    }
    transform().setPosition(position);
}

PD_REFLECT(Rigidbody) {
    r.field("isKinematic", &Rigidbody::isKinematic).field("useGravity", &Rigidbody::useGravity);
}

}  // namespace pd
