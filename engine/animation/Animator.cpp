/*
 * Registers Animator's setBool for reflection, making it callable by name.
 */
#include "engine/animation/Animator.h"

#include "engine/core/ReflectionBuilder.h"

namespace pd {

PD_REFLECT(Animator) {
    r.method("setBool", &Animator::setBool);
}

}  // namespace pd
