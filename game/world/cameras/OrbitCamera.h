#pragma once
// The third-person camera of the walking player: follows the target, turns
// with a drag on the right part of the screen (or the middle mouse button),
// tilts within limits, can look at a point of interest (focus) and can turn
// the followed character with it (PlayerLock).

#include <vector>

#include "engine/math/Vec.h"
#include "game/world/cameras/PivotBasedRigCamera.h"

namespace pd {

class OrbitCamera : public PivotBasedRigCamera {
public:
    float m_MoveSpeed = 1.0f;
    float m_TurnSpeed = 1.5f;
    float m_TurnSmoothing = 0.0f;  // 0: rotations apply at once
    float m_TiltMax = 75.0f;       // furthest down, degrees
    float m_TiltMin = 45.0f;       // furthest up, degrees (used negated)
    bool m_LockCursor = false;
    bool m_VerticalAutoReturn = false;
    float m_LookAngle = 0.0f;
    float m_TiltAngle = 0.0f;
    Vec3 m_PivotEulers;
    Quat m_PivotTargetRot{0, 0, 0, 0};
    Quat m_TransformTargetRot{0, 0, 0, 0};
    float x = 0.0f, y = 0.0f;  // turn input of the last sampling
    bool Mobile = false;
    bool PlayerLock = false;
    float PlayerLockSpeed = 2.0f;
    bool focus = false;
    Ref<GameObject> focusTarget;
    float xRotationAnglePivot = 0.0f;
    float xRotationAngleCam = 0.0f;
    Quat PlayerOffset = Quat::identity();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void FollowTarget(float deltaTime) override;

    // Puts the rig on its target at once, looking the way the target faces:
    // the start of a level, the end of a cutscene, out of a car.
    void StandBehindTarget();
    // Turns the rig at once to look across its target at `point` (flat),
    // the target still in frame in front of it: out of the car, towards the
    // next task place.
    void LookToward(Vec3 point);

    // Reflection views of the vector and rotation fields.
    std::vector<float> pivotEulersValues() const { return {m_PivotEulers.x, m_PivotEulers.y, m_PivotEulers.z}; }
    std::vector<float> pivotTargetRotValues() const { return values(m_PivotTargetRot); }
    std::vector<float> transformTargetRotValues() const { return values(m_TransformTargetRot); }
    std::vector<float> playerOffsetValues() const { return values(PlayerOffset); }

private:
    static std::vector<float> values(Quat q) { return {q.x, q.y, q.z, q.w}; }
    void applyCursorRule() const;
    void handleRotationMovement();
    void sampleInput();
    // Whether the touch belongs to an interface control: it lies over one, or
    // it began on one (it stays the control's while it slides off it).
    bool onControl(const struct Touch& touch, Vec2 screen);

    std::vector<int> controlFingers_;  // finger ids whose touch began on a control
};

}  // namespace pd
