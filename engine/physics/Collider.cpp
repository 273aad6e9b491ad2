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

Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* body = c->as<Rigidbody>(); body && body->isRegistered()) return body;
    return nullptr;
}

Pose Collider::worldPose(const GameObject& object) {
    const Transform& own = object.transform();
    Pose pose{own.localPosition, own.localRotation, own.localScale};
    for (const GameObject* a = object.parent(); a; a = a->parent()) {
        const Transform& t = a->transform();
        pose.position = t.localPosition + t.localRotation * scale(t.localScale, pose.position);
        pose.rotation = t.localRotation * pose.rotation;
        pose.scale = scale(t.localScale, pose.scale);
    }
    return pose;
}

}  // namespace pd
