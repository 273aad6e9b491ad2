/*
 * Turns keys, axes and stick into one walk per physics step. Each step sums and clamps the input,
 * decides whether earlier automatic view turns still have to be discounted, builds a direction
 * from the flat heading, then updates facing, animation and velocity. viewTurnedAutomatically
 * feeds the discount between steps, and basisForward applies it.
 */
#include "game/gameplay/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/physics/Rigidbody.h"

namespace pd {

namespace {
// Opposite keys cancel to 0, and two keys for the same direction still count as 1.
float keyAxis(const Input& input, const char* plusA, const char* plusB, const char* minusA, const char* minusB) {
    float value = 0.0f;
    if (input.key(plusA) || input.key(plusB)) value += 1.0f;
    if (input.key(minusA) || input.key(minusB)) value -= 1.0f;
    return value;
}
}  // namespace

void PlayerMovement::ToggleRun() { running = !running; }

void PlayerMovement::viewTurnedAutomatically(float degrees) {
    // With no input held there is no walking direction to preserve, so the turn is ignored.
    if (heldInput_.x != 0.0f || heldInput_.y != 0.0f) automaticTurn_ += degrees;
}

Vec3 PlayerMovement::basisForward() const {
    // Flatten the view's heading so looking down does not slow the walk.
    Vec3 forward = Vec3::forward();
    if (view) {
        Vec3 f = view->transform().forward();
        f.y = 0.0f;
        // A view pointing straight up or down has no flat heading; world forward then stands in,
        // which avoids normalizing a zero vector.
        if (f.lengthSquared() > 1e-6f) forward = f.normalized();
    }
    if (automaticTurn_ == 0.0f) return forward;
    return Quat::euler(0, -automaticTurn_, 0) * forward;
}

void PlayerMovement::fixedUpdate() {
    const Input& input = Engine::current().input();
    const Vec2 pushed = stick ? stick->value() : Vec2{};
    float x = std::clamp(keyAxis(input, "d", "Right", "a", "Left") + input.axis("Horizontal") + pushed.x, -1.0f, 1.0f);
    float z = std::clamp(keyAxis(input, "w", "Up", "s", "Down") + input.axis("Vertical") + pushed.y, -1.0f, 1.0f);

    // New keys or a stick pushed another way walk by the view as it is now.
    const float held = std::sqrt(heldInput_.x * heldInput_.x + heldInput_.y * heldInput_.y);
    const float now = std::sqrt(x * x + z * z);
    constexpr float kSameWay = 0.985f;  // cos 10 degrees
    // The dot product compares this step's input with the previous step's. From (0, 1) to (0.1, 1)
    // it is 1 against a limit of about 0.99, so the discount stays; to (0.3, 1) the limit is about
    // 1.03 and the discount resets.
    if (now < 1e-3f || held < 1e-3f || (heldInput_.x * x + heldInput_.y * z) < kSameWay * held * now) automaticTurn_ = 0.0f;
    heldInput_ = now < 1e-3f ? Vec2{} : Vec2{x, z};

    Vec3 forward = basisForward();
    Vec3 right = cross(Vec3::up(), forward);
    Vec3 direction = right * x + forward * z;
    // Keeps diagonals from being faster: (1, 1) has length 1.41 and is cut to 1, while a
    // half-pushed stick keeps its slower pace.
    if (direction.lengthSquared() > 1.0f) direction = direction.normalized();

    moving_ = direction.lengthSquared() > 1e-4f;
    const bool run = moving_ && (running || input.key("Left Shift"));
    const float speed = run ? runSpeed : walkSpeed;
    Vec3 velocity = direction * speed;
    if (moving_) transform().setRotation(Quat::lookRotation(direction.normalized()));

    // Poses change only with the walk itself, so a cutscene's Player_Run
    // holds until the player moves again.
    if (moving_ != wasMoving_ || run != wasRunning_)
        if (auto* animator = gameObject().getComponentInChildren<Animator>()) {
            animator->setBool("Walk", moving_ && !run);
            animator->setBool("IsRun", run);
        }
    wasMoving_ = moving_;
    wasRunning_ = run;

    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    if (body && !body->isKinematic) {
        // The vertical speed is kept so that gravity and falls carry on while walking.
        body->velocity = Vec3(velocity.x, body->velocity.y, velocity.z);
    } else {
        transform().translate(velocity * Engine::current().time().fixedDeltaTime());
    }
}

PD_REFLECT(PlayerMovement) {
    r.field("walkSpeed", &PlayerMovement::walkSpeed)
        .field("runSpeed", &PlayerMovement::runSpeed)
        .field("view", &PlayerMovement::view)
        .field("stick", &PlayerMovement::stick)
        .field("running", &PlayerMovement::running)
        .property("moving", &PlayerMovement::moving)
        .method("ToggleRun", &PlayerMovement::ToggleRun);
}

}  // namespace pd
