#pragma once
// A private X server (Xvfb) for screenshots and benchmarks on machines with
// no display. Xvfb picks a free display number itself (-displayfd), so runs
// in parallel never collide; the server ends with this object.

#include <string>

namespace pd {

class VirtualDisplay {
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Starts Xvfb and points DISPLAY at it; false with `error` when Xvfb is
    // missing or does not come up within a few seconds.
    bool start(int width, int height, std::string& error);
    const std::string& display() const { return display_; }

private:
    int pid_ = -1;
    std::string display_;
};

}  // namespace pd
