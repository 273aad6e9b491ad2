/*
 * Passes the component's language name to the localization service and returns whether the switch
 * was accepted.
 */
#include "engine/services/localization/SetLanguage.h"

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"

namespace pd {

bool SetLanguage::ApplyLanguage() { return Engine::current().localization().setLanguage(language); }

PD_REFLECT(SetLanguage) {
    r.field("language", &SetLanguage::language).method("ApplyLanguage", &SetLanguage::ApplyLanguage);
}

}  // namespace pd
