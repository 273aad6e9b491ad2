#pragma once
// Placement of an interface element inside its parent element (or the
// canvas): anchors as fractions of the parent, then an offset and a size in
// virtual pixels of the 1280 x 720 screen.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace pd {

inline constexpr float kVirtualWidth = 1280.0f;
inline constexpr float kVirtualHeight = 720.0f;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // The element's rectangle on the virtual screen.
    Rect screenRect() const;
    // Convenience for builders: anchors stretched over the whole parent.
    void stretch();
    void place(Vec2 anchor, Vec2 position, Vec2 size);
};

}  // namespace pd
