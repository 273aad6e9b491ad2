#include "game/promotion/ItemContainer.h"

#include "engine/core/ReflectionBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace pd {

void ItemContainer::Tap() {
    // Copied first: the tap rebuilds the list, which destroys this entry.
    auto action = onTap;
    if (action) action(gameObject().root().name());
}

PD_REFLECT(ItemContainer) {
    r.field("icon", &ItemContainer::icon)
        .field("title", &ItemContainer::title)
        .field("Id", &ItemContainer::Id)
        .method("Tap", &ItemContainer::Tap);
}

}  // namespace pd
