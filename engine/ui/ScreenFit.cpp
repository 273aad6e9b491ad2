#include "engine/ui/ScreenFit.h"

#include <algorithm>

namespace pd {

ScreenFit fitVirtualScreen(int windowWidth, int windowHeight) {
    int w = std::max(1, windowWidth), h = std::max(1, windowHeight);
    ScreenFit fit;
    if (w * 9 > h * 16) {
        fit.height = h;
        fit.width = h * 16 / 9;
    } else {
        fit.width = w;
        fit.height = w * 9 / 16;
    }
    fit.x = (w - fit.width) / 2;
    fit.y = (h - fit.height) / 2;
    // Phones longer than 2:1 put a camera notch into one short edge; which
    // one depends on how the phone is held, so both stay clear.
    if (w > 2 * h) fit.safeLeft = fit.safeRight = float(w) * 0.04f;
    return fit;
}

}  // namespace pd
