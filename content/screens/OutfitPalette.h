#pragma once
// The colours the officer's outfit pieces come in, item by item: one table
// for the shop's model, the officer in the levels and both wardrobes'
// swatches, so a swatch always shows the piece it puts on.

#include <array>
#include <string_view>

#include "engine/math/Color.h"

namespace pd::content {

// By store key ("Shirts", "Pents", "Tie", "Shoes", "Hats"); another name
// gets the shirts' colours.
const std::array<Color, 5>& outfitColours(std::string_view category);

}  // namespace pd::content
