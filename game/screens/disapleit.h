#pragma once
// The in-house banner's first-time layout step, once per launch: the banner
// goes behind everything for a second, then comes to the front again and
// the object three levels above this one is hidden.

#include "engine/core/Component.h"

namespace pd {

class Canvas;

class disapleit : public Component {
public:
    void start() override;
    void disable();

private:
    // The drawing canvas of the object named "Ban(Clone)", or null.
    static Canvas* bannerCanvas();
};

}  // namespace pd
