#pragma once
// The start-up ad configuration: the build's four switches, written to the
// advertising flags at every launch so they always match this build.

#include "engine/core/Component.h"

namespace pd {

class Adds : public Component {
public:
    bool SmartBanner = false;
    bool TopBanner = false;
    bool IsFamily = false;
    bool IsAmazon = false;

    // As soon as the object exists, before any start step of its scene.
    void awake() override;
    void start() override;
};

}  // namespace pd
