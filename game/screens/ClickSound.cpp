/*
 * Hands the clip name to the engine's audio once per Play call and keeps no playback state.
 */
#include "game/screens/ClickSound.h"

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"

namespace pd {

void ClickSound::Play() { Engine::current().audio().playOneShot(clip); }

PD_REFLECT(ClickSound) { r.field("clip", &ClickSound::clip).method("Play", &ClickSound::Play); }

}  // namespace pd
