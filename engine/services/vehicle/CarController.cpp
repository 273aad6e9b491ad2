#include "engine/services/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/physics/Rigidbody.h"

namespace pd {

namespace {
// Opposite directions cancel to 0, and two keys for the same direction count once.
float keyAxis(const Input& input, const char* positiveA, const char* positiveB, const char* negativeA,
              const char* negativeB) {
    float value = 0.0f;
    if (input.key(positiveA) || input.key(positiveB)) value += 1.0f;
    if (input.key(negativeA) || input.key(negativeB)) value -= 1.0f;
    return value;
}
}  // namespace

float CarController::readThrottle() const {
    const Input& input = Engine::current().input();
    float value = keyAxis(input, "w", "Up", "s", "Down") + input.axis("Vertical") + throttleInput;
    // The sources add up before the limit: "w" with a full pedal gives 2, cut to 1, while "w" with
    // a pedal at -1 gives 0.
    return std::clamp(value, -1.0f, 1.0f);
}

float CarController::readSteer() const {
    const Input& input = Engine::current().input();
    float value = keyAxis(input, "d", "Right", "a", "Left") + input.axis("Horizontal") + steerInput;
    return std::clamp(value, -1.0f, 1.0f);
}

bool CarController::onKerb() const {
    for (float side : {-wheelHalfTrack, wheelHalfTrack})
        for (float end : {-wheelHalfBase, wheelHalfBase}) {
            const Vec3 wheel = transform().transformPoint(Vec3(side, 0.0f, end));
            for (const Area& area : kerbAreas)
                if (area.contains(wheel.x, wheel.z)) return true;
        }
    return false;
}

void CarController::fixedUpdate() {
    const float dt = Engine::current().time().fixedDeltaTime();
    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    if (body && body->isKinematic) {
        speed_ = 0.0f;
        return;
    }
    // A body that something stopped (a wall, a stop zone) stops the car too;
    // one pushed back out of a wall stops rather than bouncing away.
    if (body) {
        Vec3 forward = transform().forward();
        float along = dot(body->velocity, forward);
        if (along * speed_ < 0.0f) speed_ = 0.0f;
        else if (std::fabs(along) < std::fabs(speed_)) speed_ = along;
    }
    // Tipped over (a ramp, a push): set back on its wheels where it is.
    if (transform().up().y < 0.5f) transform().setRotation(Quat::euler(0.0f, transform().eulerAngles().y, 0.0f));

    float throttle = canControl ? readThrottle() : 0.0f;
    // Keys are all or nothing: the wheel turns in over a fifth of a second
    // and straightens as fast, so a tap is a small correction.
    float steerTarget = canControl ? readSteer() : 0.0f;
    float steerStep = dt * 5.0f;
    steer_ += std::clamp(steerTarget - steer_, -steerStep, steerStep);
    float steer = steer_;
    bool handBrake = canControl && Engine::current().input().key("Space");

    if (handBrake || (throttle < 0.0f && speed_ > 0.0f) || (throttle > 0.0f && speed_ < 0.0f)) {
        float brake = brakeDeceleration * dt;
        speed_ = speed_ > 0.0f ? std::max(0.0f, speed_ - brake) : std::min(0.0f, speed_ + brake);
    } else if (throttle != 0.0f) {
        speed_ += throttle * acceleration * dt;
    } else {
        float roll = rollDeceleration * dt;
        speed_ = speed_ > 0.0f ? std::max(0.0f, speed_ - roll) : std::min(0.0f, speed_ + roll);
    }
    speed_ = std::clamp(speed_, -maxReverseSpeed, maxSpeed);
    // Up on the kerb the car slows to a crawl over a moment rather than
    // stopping dead, and can always drive back down.
    if (std::fabs(speed_) > kerbSpeed && !kerbAreas.empty() && onKerb()) {
        const float slowed = std::max(kerbSpeed, std::fabs(speed_) - kerbDrag * dt);
        speed_ = speed_ > 0.0f ? slowed : -slowed;
    }

    // Steering turns the car in proportion to how fast it rolls, and the
    // other way round in reverse, as a real car does; at speed it turns
    // less, so a crossing is taken without spinning round.
    float pace = std::clamp(std::fabs(speed_) / maxSpeed, 0.0f, 1.0f);
    float turn = steer * steerDegreesPerSecond * dt * std::clamp(speed_ / 4.0f, -1.0f, 1.0f) * (1.0f - 0.45f * pace);
    if (turn != 0.0f) transform().rotate(Vec3(0.0f, turn, 0.0f));

    Vec3 velocity = transform().forward() * speed_;
    if (body) body->velocity = Vec3(velocity.x, body->velocity.y, velocity.z);
    else transform().translate(velocity * dt);
}

PD_REFLECT(CarController) {
    r.field("canControl", &CarController::canControl)
        .field("maxSpeed", &CarController::maxSpeed)
        .field("throttleInput", &CarController::throttleInput)
        .field("steerInput", &CarController::steerInput)
        .field("kerbSpeed", &CarController::kerbSpeed)
        .property("speed", &CarController::speed)
        .property("onKerb", &CarController::onKerb);
}

}  // namespace pd
