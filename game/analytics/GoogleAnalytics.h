#pragma once
// The screen-view reporter of the whole run. Screens call LogScreen on the
// live instance (through logScreenView); its identifiers come from AddIds
// when it starts, by store variant.

#include <string>

#include "game/analytics/MeasurementReporter.h"

namespace pd {

class GoogleAnalytics : public MeasurementReporter {
public:
    static Ref<GoogleAnalytics> instance;

    // When created: the first reporter stays for the run, a later one leaves.
    void awake() override;
    // After every object of its scene exists.
    void start() override;
};

// Reports a screen view when a reporter runs; nothing otherwise.
void logScreenView(const std::string& title);

}  // namespace pd
