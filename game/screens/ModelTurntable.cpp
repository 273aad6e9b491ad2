/*
 * Turns the object about its Y axis by a sine of the elapsed time, starting each frame from the
 * rotation saved in start, so no error builds up.
 */
#include "game/screens/ModelTurntable.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"

namespace pd {

void ModelTurntable::start() { front_ = transform().localRotation.get(); }

void ModelTurntable::update() {
    elapsed_ += Engine::current().time().deltaTime();
    // A zero or negative period becomes 1, avoiding a division by zero. With the defaults, 2 of 8
    // seconds gives sine 1, so 35 degrees.
    double period = secondsPerSwing > 0.0f ? double(secondsPerSwing) : 1.0;
    float angle = swingDegrees * static_cast<float>(std::sin(elapsed_ * 2.0 * kPi / period));
    transform().localRotation = front_ * Quat::euler({0.0f, angle, 0.0f});
}

PD_REFLECT(ModelTurntable) {
    r.field("swingDegrees", &ModelTurntable::swingDegrees).field("secondsPerSwing", &ModelTurntable::secondsPerSwing);
}

}  // namespace pd
