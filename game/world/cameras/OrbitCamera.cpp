#include "game/world/cameras/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/math/Mathf.h"
#include "game/world/cameras/CursorState.h"
#include "engine/ui/InterfaceHitTest.h"
#include "engine/ui/RectTransform.h"

namespace pd {

namespace {

constexpr int kLeftMouseButton = 0;
constexpr int kMiddleMouseButton = 2;

// Keeps only the turn about the vertical axis, so a tilted camera never
// tips the character over.
Quat yawOnly(Quat q) { return Quat{0, q.y, 0, q.w}.normalized(); }

// Touch input on both phone systems, the mouse everywhere else.
#if defined(__ANDROID__) || (defined(__APPLE__) && TARGET_OS_IPHONE)
constexpr bool kPhoneSystem = true;
#else
constexpr bool kPhoneSystem = false;
#endif

}  // namespace

void OrbitCamera::awake() {
    PivotBasedRigCamera::awake();
    applyCursorRule();
}

void OrbitCamera::applyCursorRule() const {
    CursorState::lockState = m_LockCursor ? CursorLockMode::Locked : CursorLockMode::None;
    CursorState::visible = !m_LockCursor;
}

void OrbitCamera::onEnable() {
    if (m_Pivot) {
        // The pivot's own turn, not its world one: that holds the rig's
        // heading from before, and each return would add it again.
        m_PivotEulers = m_Pivot->transform().localEulerAngles();
        m_PivotTargetRot = m_Pivot->transform().localRotation;
    }
    // Coming back (the start of a level, out of the car, out of a cutscene)
    // the camera stands behind the player and looks the way they face,
    // rather than where it was left or sweeping across the town.
    if (!focus) StandBehindTarget();
    m_TransformTargetRot = transform().localRotation;
    Mobile = kPhoneSystem || Engine::current().platform().touchScreen;
}

void OrbitCamera::StandBehindTarget() {
    if (!m_Target) return;
    transform().setPosition(m_Target->transform().position());
    m_LookAngle = m_Target->transform().rotation().eulerAngles().y;
    x = y = 0.0f;  // a drag from before must not turn it away again
    m_TransformTargetRot = Quat::euler(xRotationAnglePivot, m_LookAngle, 0);
    transform().localRotation = m_TransformTargetRot;
}

void OrbitCamera::LookToward(Vec3 point) {
    if (!m_Target) return;
    const Vec3 from = m_Target->transform().position();
    const float dx = point.x - from.x, dz = point.z - from.z;
    if (dx * dx + dz * dz < 1e-4f) return;
    m_LookAngle = std::atan2(dx, dz) * kRadToDeg;
    x = y = 0.0f;
    m_TransformTargetRot = Quat::euler(xRotationAnglePivot, m_LookAngle, 0);
    transform().localRotation = m_TransformTargetRot;
}

void OrbitCamera::onDisable() {
    // CursorState is shared by the whole program, so a lock left behind would outlast this camera.
    CursorState::lockState = CursorLockMode::None;
    CursorState::visible = true;
}

void OrbitCamera::FollowTarget(float deltaTime) {
    if (!m_Target) return;
    Transform& root = transform();
    // Closes a share of the gap per step: speed 1 and 0.02 s cover 2 percent of it. The clamp
    // keeps a long step from overshooting the target.
    root.setPosition(lerp(root.position(), m_Target->transform().position(), mathf::clamp01(deltaTime * m_MoveSpeed)));
}

void OrbitCamera::update() {
    handleRotationMovement();
    if (m_LockCursor && Engine::current().input().mouseButtonUp(kLeftMouseButton)) applyCursorRule();
}

void OrbitCamera::handleRotationMovement() {
    Engine& engine = Engine::current();
    // Paused at exactly 0: hold still. A pause menu's 0.001 still turns.
    if (engine.time().timeScale() < mathf::kEpsilon) return;
    const float deltaTime = engine.time().deltaTime();
    Transform& root = transform();

    // The input of the previous frame drives this frame's turn.
    if (focus)
        m_LookAngle = root.localEulerAngles().y;
    else
        m_LookAngle += x * m_TurnSpeed;
    // m_LookAngle grows per frame without deltaTime: x = 2 at speed 1.5 adds 3 degrees. During
    // focus it copies the root's yaw instead, so turning goes on from that heading when focus
    // ends.
    m_TransformTargetRot = Quat::euler(xRotationAnglePivot, m_LookAngle, 0);

    // The factor is always above 1, so the camera takes its pitch at once.
    if (m_Cam) {
        Transform& cam = m_Cam->transform();
        cam.localRotation = Quat::slerp(cam.localRotation, Quat::euler(xRotationAngleCam, 0, 0), deltaTime * m_MoveSpeed + 10);
    }

    // Eases the root toward the point, then returns before the code below, which would overwrite
    // this rotation. x, y and m_TiltAngle keep their values meanwhile.
    if (focus && focusTarget) {
        Quat look = Quat::lookRotation(focusTarget->transform().position() - root.position());
        root.setRotation(Quat::slerp(root.rotation(), look, PlayerLockSpeed * deltaTime));
        if (GameObject* first = gameObject().child(0)) first->transform().localRotation = Quat::euler(xRotationAnglePivot, 0, 0);
        if (PlayerLock && m_Target) m_Target->transform().setRotation(yawOnly(root.rotation()));
        return;
    }

    if (PlayerLock && m_Target) {
        Transform& player = m_Target->transform();
        // The root has not turned yet in this frame, so the player eases toward the heading the
        // root had at its start, with PlayerOffset added on top.
        player.setRotation(Quat::slerp(player.rotation(), yawOnly(root.rotation()) * PlayerOffset, deltaTime * PlayerLockSpeed));
    }

    sampleInput();

    // With auto return the tilt mirrors y: under the default limits 0.5 gives -22.5 degrees, -0.5
    // gives 37.5 and 0 levels the view. Otherwise y adds up: y = 2 at speed 1.5 lowers the angle
    // by 3, held within -45 to 75.
    if (m_VerticalAutoReturn)
        m_TiltAngle = y > 0 ? mathf::lerp(0, -m_TiltMin, y) : mathf::lerp(0, m_TiltMax, -y);
    else
        m_TiltAngle = mathf::clamp(m_TiltAngle - y * m_TurnSpeed, -m_TiltMin, m_TiltMax);

    m_PivotTargetRot = Quat::euler(m_TiltAngle, m_PivotEulers.y, m_PivotEulers.z);

    // Smoothing covers m_TurnSmoothing * deltaTime of the remaining turn, a fifth for 10 at 0.02
    // s. At 0 that share would be nothing, hence the separate branch.
    if (m_TurnSmoothing > 0) {
        if (m_Pivot)
            m_Pivot->transform().localRotation =
                Quat::slerp(m_Pivot->transform().localRotation, m_PivotTargetRot, m_TurnSmoothing * deltaTime);
        root.localRotation = Quat::slerp(root.localRotation, m_TransformTargetRot, m_TurnSmoothing * deltaTime);
    } else {
        if (m_Pivot) m_Pivot->transform().localRotation = m_PivotTargetRot;
        root.localRotation = m_TransformTargetRot;
    }
}

void OrbitCamera::sampleInput() {
    Engine& engine = Engine::current();
    const Input& input = engine.input();
    if (!Mobile) {
        bool dragging = input.mouseButton(kMiddleMouseButton);
        x = dragging ? input.axis("Mouse X") : 0.0f;
        y = dragging ? input.axis("Mouse Y") : 0.0f;
        return;
    }
    // The left part of the screen belongs to the walking stick; later
    // touches override earlier ones, and no touches keep the last input.
    const Vec2 screen = engine.platform().screenSize;
    const float turnZoneStart = screen.x / 2.5f;
    for (const Touch& touch : input.touches()) {
        if (onControl(touch, screen)) continue;
        if (touch.phase == TouchPhase::Ended) {
            x = 0.0f;
            y = 0.0f;
        } else if (touch.phase == TouchPhase::Moved && touch.position.x > turnZoneStart) {
            x = touch.deltaPosition.x * 0.1f;
            y = touch.deltaPosition.y * 0.1f;
        }
    }
}

bool OrbitCamera::onControl(const Touch& touch, Vec2 screen) {
    auto held = std::find(controlFingers_.begin(), controlFingers_.end(), touch.fingerId);
    bool control = held != controlFingers_.end();
    if (touch.phase == TouchPhase::Began) {
        if (control) controlFingers_.erase(held);  // a finger id reused by a new touch
        control = isPointOverInterface(toVirtualScreen(touch.position, screen));
        if (control) controlFingers_.push_back(touch.fingerId);
    } else if (control && (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)) {
        controlFingers_.erase(held);
    }
    return control || isPointOverInterface(toVirtualScreen(touch.position, screen));
}

PD_REFLECT(OrbitCamera) {
    r.field("m_Target", &OrbitCamera::m_Target)
        .field("m_AutoTargetPlayer", &OrbitCamera::m_AutoTargetPlayer)
        .field("m_UpdateType", &OrbitCamera::m_UpdateType)
        .field("m_Cam", &OrbitCamera::m_Cam)
        .field("m_Pivot", &OrbitCamera::m_Pivot)
        .field("m_MoveSpeed", &OrbitCamera::m_MoveSpeed)
        .field("m_TurnSpeed", &OrbitCamera::m_TurnSpeed)
        .field("m_TurnSmoothing", &OrbitCamera::m_TurnSmoothing)
        .field("m_TiltMax", &OrbitCamera::m_TiltMax)
        .field("m_TiltMin", &OrbitCamera::m_TiltMin)
        .field("m_LockCursor", &OrbitCamera::m_LockCursor)
        .field("m_VerticalAutoReturn", &OrbitCamera::m_VerticalAutoReturn)
        .field("m_LookAngle", &OrbitCamera::m_LookAngle)
        .field("m_TiltAngle", &OrbitCamera::m_TiltAngle)
        .property("m_PivotEulers", &OrbitCamera::pivotEulersValues)
        .property("m_PivotTargetRot", &OrbitCamera::pivotTargetRotValues)
        .property("m_TransformTargetRot", &OrbitCamera::transformTargetRotValues)
        .field("x", &OrbitCamera::x)
        .field("y", &OrbitCamera::y)
        .field("Mobile", &OrbitCamera::Mobile)
        .field("PlayerLock", &OrbitCamera::PlayerLock)
        .field("PlayerLockSpeed", &OrbitCamera::PlayerLockSpeed)
        .field("focus", &OrbitCamera::focus)
        .field("focusTarget", &OrbitCamera::focusTarget)
        .field("xRotationAnglePivot", &OrbitCamera::xRotationAnglePivot)
        .field("xRotationAngleCam", &OrbitCamera::xRotationAngleCam)
        .property("PlayerOffset", &OrbitCamera::playerOffsetValues)
        .property<Ref<GameObject>>("Target", &OrbitCamera::Target, &OrbitCamera::Target)
        .method("SetTarget", &OrbitCamera::SetTarget)
        .method("FindAndTargetPlayer", &OrbitCamera::FindAndTargetPlayer)
        .method("ManualUpdate", &OrbitCamera::ManualUpdate)
        .method("StandBehindTarget", &OrbitCamera::StandBehindTarget);
}

}  // namespace pd
