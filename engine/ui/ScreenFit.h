#pragma once
// Where the 1280 x 720 virtual screen sits in a window or phone screen of
// any shape: as large as fits, centred, with bars on the rest (letterbox on
// 4:3, pillarbox on 19.5:9), and the notch edges of the long phones kept
// clear of the picture.

#include "engine/math/Color.h"

namespace pd {

struct ScreenFit {
    int x = 0, y = 0, width = 1280, height = 720;  // the picture, in window pixels from the bottom-left
    float safeLeft = 0, safeRight = 0;             // window pixels a notch may cover at each short edge
    float scale() const { return float(width) / 1280.0f; }
    Rect toWindow(const Rect& virtualRect) const {
        float s = scale();
        return {float(x) + virtualRect.x * s, float(y) + virtualRect.y * s, virtualRect.width * s,
                virtualRect.height * s};
    }
};

ScreenFit fitVirtualScreen(int windowWidth, int windowHeight);

}  // namespace pd
