#pragma once
// The wardrobe camera: glides to the framing anchor of the outfit page that
// is open. Anchors are the children of the camera's parent's child 2, one per
// page, in the order of the panel's first six children.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pd {

class CamPosChecking : public Component {
public:
    Ref<GameObject> CustomizationPanel;

    void update() override;
};

}  // namespace pd
