#pragma once
// Sends events by name to Firebase Analytics. The first reporter of the
// current scene is the instance; names are cleaned by Filter first.

#include <string>

#include "engine/core/Component.h"

namespace pd {

class FB_Analytics : public Component {
public:
    static Ref<FB_Analytics> instance;

    void awake() override;
    void LogScreen(const std::string& str);
    // Drops leading dots and digits, turns spaces into "_", and every run of
    // other characters outside [A-Za-z0-9_] into a single "_".
    static std::string Filter(const std::string& name);
};

}  // namespace pd
