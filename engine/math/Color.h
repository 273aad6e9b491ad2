/*
 * Holds colours and rectangles as plain floats, usable in constant expressions; values are stored
 * as given, with no clamping.
 */
#pragma once
// Colours (RGBA, each 0 to 1) and screen rectangles.

namespace pd {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // origin bottom-left
    // Both edges on each axis count as inside: with x 0 and width 10, px 10 is still in.
    constexpr bool contains(float px, float py) const {
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }
};

}  // namespace pd
