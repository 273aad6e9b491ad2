/*
 * Sorts the device into phone or tablet from the platform's pixel size and dpi, checking both
 * before any division.
 */
#include "game/ads/DeviceTypeChecker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace pd {

// Divides by dpi without a check of its own; GetDeviceType calls it only once dpi is known to be
// positive.
float DeviceTypeChecker::DeviceDiagonalSizeInInches() {
    const Platform& platform = Engine::current().platform();
    float width = platform.screenSize.x / platform.dpi;
    float height = platform.screenSize.y / platform.dpi;
    return std::sqrt(width * width + height * height);
}

ENUM_Device_Type DeviceTypeChecker::GetDeviceType() {
    const Platform& platform = Engine::current().platform();
    int width = static_cast<int>(platform.screenSize.x);
    int height = static_cast<int>(platform.screenSize.y);
    int shortSide = std::min(width, height);
    // Written as a negation so that a NaN dpi is caught too.
    if (shortSide <= 0 || !(platform.dpi > 0.0f)) {
        // The smaller banners fit any screen, so an unknown device is a phone.
        Log::warningOnce("ads.device", "The platform reports a screen of " + std::to_string(width) + "x" +
                                           std::to_string(height) + " at " + std::to_string(platform.dpi) +
                                           " dpi; taking the device for a phone.");
        return ENUM_Device_Type::Phone;
    }
    // Integer division drops the fraction: 2048x1536 gives 1, and at 264 dpi its diagonal is about
    // 9.7 inches, so a tablet; 2400x1080 gives 2, a phone at any size.
    int aspect = std::max(width, height) / shortSide;
    float diagonal = DeviceDiagonalSizeInInches();
    return diagonal <= 6.5f || aspect > 1 ? ENUM_Device_Type::Phone : ENUM_Device_Type::Tablet;
}

}  // namespace pd
