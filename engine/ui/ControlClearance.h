#pragma once
// Where a HUD mark (a task place's pin and its distance label) may sit so
// that the thumb controls along the bottom of the screen (the walking
// stick, Run, Action) never hide it: straight up, just above any control it
// would go under. Controls are the touchable elements lying wholly in the
// lower half of the screen; the panels higher up keep their own rules.

#include "engine/math/Color.h"

namespace pd {

// `mark` and the result are on the virtual 1280 x 720 screen, origin bottom-left.
Rect clearOfControls(Rect mark);

}  // namespace pd
