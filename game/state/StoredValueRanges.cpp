#include "game/state/StoredValueRanges.h"

#include <climits>
#include <string>

#include "engine/store/ProgressStore.h"

namespace pd {

namespace {

constexpr int kLastLevel = 9;
constexpr int kLastItem = 4;  // five items per outfit category

struct KeyRange {
    const char* key;
    int least;
    int most;
};

// "UnlockedLevel" passes the last index once the last level is won, and a
// skip raises it whatever it was, so only its floor is fixed.
constexpr KeyRange kRanges[] = {
    {"CurentLevel", 0, kLastLevel},
    {"UnlockedLevel", 0, INT_MAX},
    {"Cash", 0, INT_MAX},
    {"Shirts", 0, kLastItem},
    {"Pents", 0, kLastItem},
    {"Tie", 0, kLastItem},
    {"Shoes", 0, kLastItem},
    {"Hats", 0, kLastItem},
};

constexpr const char* kOwnedStems[] = {"ShirtsOwned", "PentsOwned", "TieOwned", "ShoesOwned", "HatsOwned"};

}  // namespace

void registerStoredValueRanges(ProgressStore& store) {
    for (const KeyRange& range : kRanges) store.setIntRange(range.key, range.least, range.most);
    for (const char* stem : kOwnedStems)
        for (int item = 0; item <= kLastItem; ++item) store.setIntRange(stem + std::to_string(item), 0, 1);
}

}  // namespace pd
