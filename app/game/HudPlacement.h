#pragma once
// Where the HUD's edge arrows and distance labels go so that the panels
// drawn over them (the minimap, the task panel) never hide them. Virtual
// screen pixels, origin bottom-left.

#include <span>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace pd {

// An edge arrow of `radius` at `at` moved the shortest way (along its edge,
// or beside the panel) to where no panel covers it, inside the screen less
// `margin`. With no such place it stays.
Vec2 edgeArrowClearOf(Vec2 at, float radius, std::span<const Rect> panels, float margin);
// A marker pin (its tip at `tip`, `width` wide, `height` tall above it)
// moved straight down below the panels it would go under, so it keeps its
// place across the screen and stays on the line down to its place.
Vec2 markerClearOf(Vec2 tip, float width, float height, std::span<const Rect> panels);
// A marker pin that can go neither up nor down (a panel above, the thumb
// controls below) moved sideways out from under the panel, the nearer way
// that stays on the screen.
Vec2 markerBeside(Vec2 tip, float width, float height, std::span<const Rect> panels);
// A label moved off the panels it would go under: beside them to the right,
// or else below them.
Rect labelClearOf(Rect label, std::span<const Rect> panels);
// A label moved off `keepOut` (the player's car on screen): above it, else
// beside it, else below it, wherever it then meets no panel and stays on
// the screen; failing all, above it.
Rect labelClearOfArea(Rect label, const Rect& keepOut, std::span<const Rect> panels);

}  // namespace pd
