#pragma once
// The colours the outfit pieces come in, item by item. One table for the
// shop's model, the officer in the town, the in-level wardrobe and their
// swatches, so a piece bought in one place looks the same in every other.

#include <string_view>

#include "engine/math/Color.h"

namespace pd::content {

inline constexpr int kOutfitItems = 5;

// `category` is a store key stem ("Shirts", "Pents", "Tie", "Shoes",
// "Hats"); an unknown category or an index out of range gives grey.
Color outfitColour(std::string_view category, int item);

}  // namespace pd::content
