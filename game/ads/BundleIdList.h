#pragma once
// The shared registry of the cross-promotion rotation: the identifiers
// already promoted and those on display.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace pd {

class BundleIdList : public Component {
public:
    static Ref<BundleIdList> instance;
    // Made with the component; nothing locks them.
    std::shared_ptr<std::mutex> locker = std::make_shared<std::mutex>();
    std::shared_ptr<std::mutex> moreAppLocker = std::make_shared<std::mutex>();
    std::vector<std::string> urls;
    std::vector<std::string> onlyOnDisplay;

    // A later list replaces an earlier one.
    void awake() override { instance = this; }
};

}  // namespace pd
