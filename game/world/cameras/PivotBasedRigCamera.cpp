/*
 * Finds the rig's camera and takes its parent as the pivot; without a camera it logs an error and
 * leaves both references alone.
 */
#include "game/world/cameras/PivotBasedRigCamera.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace pd {

void PivotBasedRigCamera::awake() {
    Camera* camera = gameObject().getComponentInChildren<Camera>();
    if (!camera) {
        Log::error("PivotBasedRigCamera on " + gameObject().path() + ": no Camera on the rig or below it");
        return;
    }
    m_Cam = &camera->gameObject();
    m_Pivot = m_Cam->parent();
}

}  // namespace pd
