#pragma once
// What a wardrobe button tells at a glance: the item's price while it is
// for sale, "Owned" once bought, "Worn" while the officer wears it. Read
// from the store every frame, so buying or wearing shows at once.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace pd {

class Text;

class OutfitItemState : public Component {
public:
    std::string category;  // "Shirts", "Pents", "Tie", "Shoes" or "Hats"
    int index = 0;
    int price = 0;
    Ref<Text> label;

    // The button's press: this item is the one picked, no other.
    void Pick();
    void update() override;

private:
    static Ref<OutfitItemState> picked_;
};

}  // namespace pd
