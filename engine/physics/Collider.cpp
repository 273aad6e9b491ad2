/*
 * Ties a collider to the physics world: enabling registers it, disabling or destroying it removes
 * it, and field changes are passed on only while it is registered.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace pd {

Collider::~Collider() {
    if (world_) world_->removeCollider(*this);
}

void Collider::onEnable() { Engine::current().physics().addCollider(*this); }

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
}

ColliderShape Collider::worldShape() const { return shapeAt(worldPose(gameObject())); }

// Starts at the collider's own object, so a body there wins over an ancestor's; unregistered
// bodies are passed over.
Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* body = c->as<Rigidbody>(); body && body->isRegistered()) return body;
    return nullptr;
}

Pose Collider::worldPose(const GameObject& object) {
    const Transform& t = object.transform();
    return {t.position(), t.rotation(), t.lossyScale()};
}

void Collider::fieldChanged() {
    if (world_) world_->colliderChanged(*this);
}

}  // namespace pd
