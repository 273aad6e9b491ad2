/*
 * Defines the shared handle, null until a list awakes, and reflects both identifier lists.
 */
#include "game/ads/BundleIdList.h"

#include "engine/core/ReflectionBuilder.h"

namespace pd {

Ref<BundleIdList> BundleIdList::instance;

PD_REFLECT(BundleIdList) { r.field("urls", &BundleIdList::urls).field("onlyOnDisplay", &BundleIdList::onlyOnDisplay); }

}  // namespace pd
