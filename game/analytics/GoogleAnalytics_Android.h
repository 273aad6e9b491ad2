#pragma once
// The Android store's reporter, used by the more-apps rotation. Its identifiers
// are set in the scene and kept; while the first scene of the build is
// loaded it blanks its tracking identifier unless the build is for its store.

#include "game/analytics/MeasurementReporter.h"

namespace pd {

class GoogleAnalytics_Android : public MeasurementReporter {
public:
    static Ref<GoogleAnalytics_Android> instance;

    void awake() override;
    void start() override;
    void update() override;
};

}  // namespace pd
