#pragma once
// A rig of three parts: the root (this object), the pivot and the camera,
// which is the first camera on the root or below it; its parent is the pivot.

#include "game/world/cameras/TargetFollower.h"

namespace pd {

class PivotBasedRigCamera : public TargetFollower {
public:
    Ref<GameObject> m_Cam;
    Ref<GameObject> m_Pivot;

    void awake() override;
};

}  // namespace pd
