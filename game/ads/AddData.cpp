/*
 * Hands out one shared, modifiable AddData, built on the first call.
 */
#include "game/ads/AddData.h"

namespace pd {

AddData& AddData::Instance() {
    static AddData asset;
    return asset;
}

}  // namespace pd
