/*
 * Turns trigger contacts into zone events, filtered by the name of the touching object. Leaving is
 * stricter than entering: its list is shorter and the stored mode must be "Winter".
 */
#include "game/world/misc/ColliderCheck.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/store/ProgressStore.h"

namespace pd {

namespace {
constexpr std::array<std::string_view, 5> kEnterNames{"Policemann", "police car", "Police Car01", "GCPDCarChassis",
                                                       "camion"};
// "GCPDCarChassis" and "camion" are absent here, so they raise the enter event but no exit event.
constexpr std::array<std::string_view, 3> kExitNames{"Policemann", "police car", "Police Car01"};

// Names must match whole and in case, so "police car01" is not listed. The template lets both
// array sizes share one search.
template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

void ColliderCheck::onTriggerEnter(Collider& other) {
    if (!listed(kEnterNames, other.gameObject().name())) return;
    ZoneEnterEvent.invoke();
}

void ColliderCheck::onTriggerExit(Collider& other) {
    if (!listed(kExitNames, other.gameObject().name())) return;
    // Read at the moment of leaving: the season may change between contacts.
    if (Engine::current().store().getString("Mode") != "Winter") return;
    ZoneExitEvent.invoke();
}

PD_REFLECT(ColliderCheck) {}

}  // namespace pd
