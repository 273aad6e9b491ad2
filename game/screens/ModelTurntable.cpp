/*
 * Scales the turn by the frame time, so the speed does not depend on the frame rate: 30 degrees
 * per second is 0.5 degrees in a 1/60 s frame.
 */
#include "game/screens/ModelTurntable.h"

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"

namespace pd {

void ModelTurntable::update() {
    float step = degreesPerSecond * static_cast<float>(Engine::current().time().deltaTime());
    transform().rotate({0.0f, step, 0.0f});
}

PD_REFLECT(ModelTurntable) { r.field("degreesPerSecond", &ModelTurntable::degreesPerSecond); }

}  // namespace pd
