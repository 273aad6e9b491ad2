#pragma once
// The screen-view reporter. Screens call LogScreen on the live instance.

#include <string>

#include "engine/core/Component.h"

namespace pd {

class GoogleAnalytics : public Component {
public:
    static Ref<GoogleAnalytics> instance;

    void LogScreen(const std::string& title);
};

// Reports a screen view when a reporter runs; nothing otherwise.
void logScreenView(const std::string& title);

}  // namespace pd
