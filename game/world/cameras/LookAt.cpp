/*
 * Reads the target's position every frame, so a moving target is followed; without one the
 * rotation is left alone.
 */
#include "game/world/cameras/LookAt.h"

#include "engine/core/ReflectionBuilder.h"

namespace pd {

void LookAt::update() {
    if (!target) return;
    transform().lookAt(target->transform().position(), Vec3{0, -1, 0} * speed);
}

PD_REFLECT(LookAt) { r.field("target", &LookAt::target).field("speed", &LookAt::speed); }

}  // namespace pd
