/*
 * Plays one configured clip per Step call through the engine's mixer, which awake fetches first;
 * without a mixer or a clip the call makes no sound.
 */
#include "game/world/misc/FootSteps.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"

namespace pd {

void FootSteps::awake() { audioSource = &Engine::current().audio(); }

void FootSteps::Step() {
    if (!audioSource) return;  // not woken yet: the object was never active
    if (clip.empty()) {
        // The key carries the object's path, so objects with an empty clip are reported
        // separately.
        Log::warningOnce("FootSteps.clip." + gameObject().path(),
                         "FootSteps on " + gameObject().path() + ": no clip set, steps are silent");
        return;
    }
    audioSource->playOneShot(clip);
}

PD_REFLECT(FootSteps) { r.field("clip", &FootSteps::clip).method("Step", &FootSteps::Step); }

}  // namespace pd
