#pragma once
// A vertical list of equally sized rows under a content object; rows are
// ordinary child objects, the list only lays them out and scrolls.

#include "engine/core/Component.h"

namespace pd {

class ScrollList : public Component {
public:
    float rowHeight = 120.0f;
    float spacing = 8.0f;
    float scroll = 0.0f;  // pixels scrolled from the top

    GameObject* content() const;
    void layout();
    void lateUpdate() override { layout(); }
};

}  // namespace pd
