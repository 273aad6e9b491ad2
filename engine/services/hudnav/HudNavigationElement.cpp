/*
 * Registers the element's label and its computed marker state with the engine's reflection.
 */
#include "engine/services/hudnav/HudNavigationElement.h"

#include "engine/core/ReflectionBuilder.h"

namespace pd {

PD_REFLECT(HudNavigationElement) {
    r.field("label", &HudNavigationElement::label).property("markerShown", &HudNavigationElement::markerShown);
}

}  // namespace pd
