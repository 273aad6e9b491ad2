#pragma once
// Phone or tablet, from the screen's shape and size: it picks banner sizes.

namespace pd {

enum class ENUM_Device_Type { Tablet = 0, Phone = 1, other = 2 };

class DeviceTypeChecker {
public:
    // Phone when the diagonal is at most 6.5 inches or the long side is at
    // least twice the short one; tablet otherwise. Never `other`.
    static ENUM_Device_Type GetDeviceType();
    static float DeviceDiagonalSizeInInches();
};

}  // namespace pd
