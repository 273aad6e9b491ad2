/*
 * Hit-tests nine points across the mark and lifts it over the highest low control found, pass
 * after pass, until nothing raises it or the passes run out.
 */
#include "engine/ui/ControlClearance.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/InterfaceHitTest.h"
#include "engine/ui/RectTransform.h"

namespace pd {

namespace {
constexpr float kGap = 6.0f;        // between the control's top and the mark
constexpr int kMostLifts = 6;       // controls stacked on one another (Run under Action)
}  // namespace

Rect clearOfControls(Rect mark) {
    // A lift may land on another control, so the new place is tested again; the sixth lift is
    // returned untested.
    for (int lift = 0; lift < kMostLifts; ++lift) {
        const float xs[] = {mark.x, mark.x + mark.width * 0.5f, mark.x + mark.width};
        const float ys[] = {mark.y, mark.y + mark.height * 0.5f, mark.y + mark.height};
        float above = mark.y;
        for (float x : xs)
            for (float y : ys) {
                GameObject* element = hitTestInterface({x, y}).element;
                const RectTransform* rect = element ? element->getComponent<RectTransform>() : nullptr;
                if (!rect) continue;
                Rect r = rect->screenRect();
                // A full-screen panel reaches past 360, so it never pushes the mark.
                if (r.y + r.height > kVirtualHeight * 0.5f) continue;  // not a thumb control
                // A control at y 40, 90 high, gives 136.
                above = std::max(above, r.y + r.height + kGap);
            }
        if (above <= mark.y) break;
        mark.y = above;
    }
    return mark;
}

}  // namespace pd
