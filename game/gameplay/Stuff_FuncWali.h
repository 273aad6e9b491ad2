#pragma once
// On each item button of the wardrobe shop: the item index and category the
// button stands for, handed to the shop's Stuff_Fun when it is pressed.

#include <string>

#include "engine/core/Component.h"

namespace pd {

class Stuff_FuncWali : public Component {
public:
    int a = 0;
    std::string obj;

    void Stuff_Finaly();
};

}  // namespace pd
