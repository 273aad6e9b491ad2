#pragma once
// The minimap's frame: world ground points to map pixels with the player in
// the middle and the view's heading up, so the map's left and right are the
// screen's whichever way the officer faces; his arrow turns instead.

#include "engine/math/Vec.h"

namespace pd {

class MapFrame {
public:
    // `metresToPixels` scales ground distances; the directions need not be
    // flat or of unit length.
    MapFrame(Vec2 centre, Vec3 player, Vec3 viewForward, Vec3 playerForward, float metresToPixels);

    // A ground point (x, z) on the map.
    Vec2 toMap(float x, float z) const;
    // A point of the player's arrow, given in its own frame: u to its right,
    // v along where the player faces.
    Vec2 arrowPoint(float u, float v) const;

private:
    Vec2 centre_;
    Vec3 player_;
    float cos_ = 1, sin_ = 0, scale_ = 1;
    Vec2 arrowForward_{0, 1}, arrowRight_{1, 0};
};

}  // namespace pd
