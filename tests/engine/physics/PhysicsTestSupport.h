/*
 * Builds the objects that physics tests act on and advances the engine far enough for their
 * effects to show. The make functions create an object, place it and give it a collider, solid
 * unless asked otherwise; addBody then makes it kinematic or not. A ContactLog on such an object
 * turns trigger calls into text, and several logs can share one Journal, so the order of its
 * entries is the order of delivery across objects.
 */
#pragma once
// Small scene pieces for physics and navigation tests: boxes, spheres and
// a component that writes every trigger call it hears into a journal.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace pd::testing {

using Journal = std::vector<std::string>;

class ContactLog : public Component {
public:
    ContactLog(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void onTriggerEnter(Collider& other) override { journal_.push_back(label_ + " enter " + other.gameObject().name()); }
    void onTriggerExit(Collider& other) override { journal_.push_back(label_ + " exit " + other.gameObject().name()); }

private:
    // Held by reference, so the journal must outlive the component.
    Journal& journal_;
    std::string label_;
};

inline GameObject& makeBox(Engine& engine, const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
    GameObject& o = engine.createObject(name);
    o.transform().setPosition(position);
    auto& box = o.addComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
}

inline GameObject& makeSphere(Engine& engine, const std::string& name, Vec3 position, float radius,
                              bool trigger = false) {
    GameObject& o = engine.createObject(name);
    o.transform().setPosition(position);
    auto& sphere = o.addComponent<SphereCollider>();
    sphere.radius = radius;
    sphere.isTrigger = trigger;
    return o;
}

inline Rigidbody& addBody(GameObject& o, bool kinematic) {
    auto& body = o.addComponent<Rigidbody>();
    body.isKinematic = kinematic;
    return body;
}

// Enough frames at 60 a second for `steps` physics steps at 50 Hz.
inline void runPhysicsSteps(Engine& engine, int steps) {
    // Rounds steps * 6 / 5 up and adds a spare frame against rounding in the accumulated time: 5
    // steps give 34 / 5 + 1 = 7 frames. Short runs may take an extra step, as 1 gives 3 frames, or
    // 0.05 s.
    const int frames = (steps * 6 + 4) / 5 + 1;
    for (int i = 0; i < frames; ++i) engine.step(1.0 / 60.0);
}

}  // namespace pd::testing
