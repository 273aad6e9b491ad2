#include "game/ads/LevelAdSet.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/ui/RectTransform.h"

namespace pd {

void LevelAdSet::start() {
    // Both corner offsets at zero: no size beyond the anchors, no shift.
    if (auto* rect = gameObject().getComponent<RectTransform>()) {
        rect->sizeDelta = {0, 0};
        rect->anchoredPosition = {0, 0};
    }
}

PD_REFLECT(LevelAdSet) {}

}  // namespace pd
