#pragma once
// Base of the camera rigs: keeps a target (re-finding the player whenever it
// is lost or switched off) and follows it in the step `m_UpdateType` names.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pd {

class Rigidbody;

enum class UpdateType : std::int32_t {
    FixedUpdate = 0,   // follow in the physics step
    LateUpdate = 1,    // follow after every frame update
    ManualUpdate = 2,  // follow only when ManualUpdate() is called
};

class TargetFollower : public Component {
public:
    Ref<GameObject> m_Target;
    bool m_AutoTargetPlayer = true;
    UpdateType m_UpdateType = UpdateType::FixedUpdate;
    Ref<Rigidbody> targetRigidbody;

    Ref<GameObject> Target() const { return m_Target; }
    void Target(Ref<GameObject> value) { m_Target = std::move(value); }

    // Overridable steps, in this order: start, FollowTarget, SetTarget (the
    // wake step comes with PivotBasedRigCamera).
    void start() override;
    virtual void FollowTarget(float deltaTime) = 0;
    virtual void SetTarget(Ref<GameObject> newTransform);

    void FindAndTargetPlayer();
    void ManualUpdate();

    void fixedUpdate() override;
    void lateUpdate() override;

private:
    void step(UpdateType kind, float deltaTime);
};

}  // namespace pd
