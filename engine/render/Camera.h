#pragma once
// A viewpoint. The renderer draws from the enabled camera on an active
// object with the highest depth; the object's transform places it.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace pd {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 500.0f;
    int depth = 0;
    Color background{0.45f, 0.65f, 0.9f};

    // The camera that draws this frame, or null: the highest depth among the
    // enabled cameras, the first in hierarchy order on a tie. Enabled
    // cameras keep a roster, so this walks no scene.
    static Camera* main();

    void onEnable() override;
    void onDisable() override;
    // Projects a world point to virtual-screen pixels (1280 x 720, origin
    // bottom-left); z is the distance in front of the camera (negative: behind).
    Vec3 worldToScreenPoint(Vec3 world) const;
};

}  // namespace pd
