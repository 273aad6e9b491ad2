#include "app/game/MapFrame.h"

#include <cmath>

namespace pd {

namespace {

// The turn about the vertical axis, from +z towards +x; a direction straight
// up or down takes the fallback's.
float flatHeading(Vec3 direction, Vec3 fallback) {
    if (direction.x * direction.x + direction.z * direction.z < 1e-6f) direction = fallback;
    return std::atan2(direction.x, direction.z);
}

}  // namespace

MapFrame::MapFrame(Vec2 centre, Vec3 player, Vec3 viewForward, Vec3 playerForward, float metresToPixels)
    : centre_(centre), player_(player), scale_(metresToPixels) {
    const float heading = flatHeading(viewForward, playerForward);
    cos_ = std::cos(heading);
    sin_ = std::sin(heading);
    const float facing = flatHeading(playerForward, viewForward) - heading;
    arrowForward_ = {std::sin(facing), std::cos(facing)};
    arrowRight_ = {arrowForward_.y, -arrowForward_.x};
}

Vec2 MapFrame::toMap(float x, float z) const {
    const float dx = x - player_.x, dz = z - player_.z;
    // Turn the world so the heading points up (map y grows upwards); right stays right.
    return centre_ + Vec2{dx * cos_ - dz * sin_, dx * sin_ + dz * cos_} * scale_;
}

Vec2 MapFrame::arrowPoint(float u, float v) const { return centre_ + arrowRight_ * u + arrowForward_ * v; }

}  // namespace pd
