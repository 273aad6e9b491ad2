/*
 * Finds free places for arrows, pins and labels by testing rectangles against the panels, with no
 * state kept between calls. Each function takes a wished place, returns it as it is when nothing
 * overlaps, and otherwise tries places worked out from the edges of what is in the way. Y grows
 * upwards, so "below" a panel means a smaller y.
 */
#include "app/game/HudPlacement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace pd {

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool covered(Vec2 at, float radius, std::span<const Rect> panels) {
    const Rect box{at.x - radius, at.y - radius, radius * 2, radius * 2};
    return std::any_of(panels.begin(), panels.end(), [&](const Rect& p) { return overlaps(box, p); });
}

}  // namespace

Vec2 edgeArrowClearOf(Vec2 at, float radius, std::span<const Rect> panels, float margin) {
    if (!covered(at, radius, panels)) return at;
    // Along its edge first (the shorter way wins), else beside the panel.
    std::vector<Vec2> tries;
    for (const Rect& p : panels) {
        tries.push_back({at.x, p.y - radius - 2.0f});
        tries.push_back({at.x, p.y + p.height + radius + 2.0f});
        tries.push_back({p.x - radius - 2.0f, at.y});
        tries.push_back({p.x + p.width + radius + 2.0f, at.y});
    }
    // Clamping can push a try back under a panel, so each is tested again after it. If all fail,
    // best is still the starting point.
    Vec2 best = at;
    float bestDistance = 1e9f;
    for (Vec2 t : tries) {
        t.x = std::clamp(t.x, margin, kVirtualWidth - margin);
        t.y = std::clamp(t.y, margin, kVirtualHeight - margin);
        if (covered(t, radius, panels)) continue;
        const float d = std::fabs(t.x - at.x) + std::fabs(t.y - at.y);
        if (d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    return best;
}

Vec2 markerClearOf(Vec2 tip, float width, float height, std::span<const Rect> panels) {
    // Panels below a panel: a few passes settle it.
    for (int pass = 0; pass < 4; ++pass) {
        bool moved = false;
        for (const Rect& p : panels)
            if (overlaps({tip.x - width * 0.5f, tip.y, width, height}, p)) {
                // With height 52 and a panel whose bottom is at 600, the tip goes to 544 and the
                // pin's top to 596. Nothing stops it at the screen's bottom; drawMarkers checks
                // the result against the controls before taking it.
                tip.y = p.y - height - 4.0f;
                moved = true;
            }
        if (!moved) break;
    }
    return tip;
}

Vec2 markerBeside(Vec2 tip, float width, float height, std::span<const Rect> panels) {
    for (const Rect& p : panels) {
        if (!overlaps({tip.x - width * 0.5f, tip.y, width, height}, p)) continue;
        // Both are centres for the pin. For a panel at x 20, 200 wide, and a pin 36 wide, left is
        // -4 and would leave the screen, so the pin goes to 244. Equal distances go right, and so
        // does a pin that fits on neither side.
        const float right = p.x + p.width + width * 0.5f + 6.0f, left = p.x - width * 0.5f - 6.0f;
        const bool leftFits = left - width * 0.5f >= 0, rightFits = right + width * 0.5f <= kVirtualWidth;
        tip.x = leftFits && (!rightFits || tip.x - left < right - tip.x) ? left : right;
    }
    return tip;
}

Rect labelClearOf(Rect label, std::span<const Rect> panels) {
    for (const Rect& p : panels) {
        if (!overlaps(label, p)) continue;
        Rect beside = label;
        beside.x = p.x + p.width + 4.0f;
        if (beside.x + beside.width <= kVirtualWidth &&
            std::none_of(panels.begin(), panels.end(), [&](const Rect& q) { return overlaps(beside, q); })) {
            label = beside;
            continue;
        }
        // The place below is not tested here against panels already passed; the loop's later
        // panels are tested against the moved label.
        label.y = p.y - label.height - 4.0f;
    }
    return label;
}

Rect labelClearOfArea(Rect label, const Rect& keepOut, std::span<const Rect> panels) {
    if (!overlaps(label, keepOut)) return label;
    constexpr float kGap = 6.0f;
    Rect above = label, left = label, right = label, below = label;
    above.y = keepOut.y + keepOut.height + kGap;
    left.x = keepOut.x - label.width - kGap;
    right.x = keepOut.x + keepOut.width + kGap;
    below.y = keepOut.y - label.height - kGap;
    // The nearer side first.
    const bool leftNearer = label.x + label.width * 0.5f < keepOut.x + keepOut.width * 0.5f;
    for (const Rect& t : {above, leftNearer ? left : right, leftNearer ? right : left, below}) {
        const bool onScreen = t.x >= 0 && t.y >= 0 && t.x + t.width <= kVirtualWidth && t.y + t.height <= kVirtualHeight;
        if (onScreen && std::none_of(panels.begin(), panels.end(), [&](const Rect& p) { return overlaps(t, p); }))
            return t;
    }
    return above;
}

}  // namespace pd
