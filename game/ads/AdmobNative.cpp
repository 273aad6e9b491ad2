/*
 * Registers the type with an empty reflection body, exposing no fields or methods.
 */
#include "game/ads/AdmobNative.h"

#include "engine/core/ReflectionBuilder.h"

namespace pd {

PD_REFLECT(AdmobNative) {}

}  // namespace pd
