#pragma once
// One entry of the more-apps list: the app's icon, its title and what a tap
// on it does.

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace pd {

class Image;
class Text;

class ItemContainer : public Component {
public:
    Ref<Image> icon;
    Ref<Text> title;
    std::string Id;  // the promoted app's package, for logs and tests
    // Receives the name of the entry's root object.
    std::function<void(const std::string& rootName)> onTap;

    // Bound to the entry's button.
    void Tap();
};

}  // namespace pd
