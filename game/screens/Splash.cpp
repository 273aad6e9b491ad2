/*
 * Schedules LoadNext, which uses the plain loadScene, so no progress is shown here.
 */
#include "game/screens/Splash.h"

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"
#include "game/state/SceneNames.h"

namespace pd {

void Splash::start() { invoke(&Splash::LoadNext, 10.0f); }

void Splash::LoadNext() { Engine::current().scenes().loadScene(scenes::kMainMenu); }

PD_REFLECT(Splash) { r.method("LoadNext", &Splash::LoadNext); }

}  // namespace pd
