#pragma once
// The readiness probe of a level-list ad slot: ready once its first child
// is an entry the more-apps list made.

#include "engine/core/Component.h"

namespace pd {

class ScrollViewAdd : public Component {
public:
    bool AdLoaded = false;

    void update() override;
};

}  // namespace pd
