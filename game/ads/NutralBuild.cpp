#include "game/ads/NutralBuild.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "game/ads/AdSceneQueries.h"

namespace pd {

void NutralBuild::onDisable() {
    adscene::setFlag("IsFamily", 1);
    adscene::setFlag("MGRU", 1);
    adscene::setFlag("banner", 0);
    // A network banner already up stays: only the in-house objects go.
    for (const char* name : {"Big(Clone)", "Ban(Clone)", "Inhouse_Ads(Clone)"})
        if (GameObject* object = adscene::find(name)) Engine::current().destroy(*object);
}

PD_REFLECT(NutralBuild) {}

}  // namespace pd
