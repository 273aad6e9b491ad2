#pragma once
// Edge arrows for objects the player should find: the game registers an
// object with a style index, the renderer asks each frame what to draw.
// Styles are the scene's business (which arrow, which colour); this class
// only carries the index.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vec.h"

namespace pd {

class Camera;

// Where a world point lands on the virtual screen (1280 x 720, origin
// bottom-left). A point off screen or behind the camera is pulled onto the
// rectangle inset by `margin`, along the line from the screen centre, and
// `angleDegrees` is the direction of that line (0 = right, 90 = up), which
// is where the arrow points.
struct ScreenMark {
    Vec2 position;
    bool onScreen = false;
    float angleDegrees = 0.0f;
};
ScreenMark projectToScreenEdge(const Camera& camera, Vec3 world, float margin);

class OffScreenIndicator : public Component {
public:
    // Projects with this camera while it is on; otherwise (none set, or it
    // is switched off for another view) with the camera that draws.
    Ref<Camera> camera;
    float edgeMargin = 48.0f;

    // Registering an object twice keeps one entry and takes the new style.
    void addIndicator(GameObject& target, int style);
    // An object that was never registered is ignored.
    void removeIndicator(GameObject& target);
    bool hasIndicator(const GameObject& target) const;
    std::size_t indicatorCount() const;

    struct Entry {
        Ref<GameObject> target;
        int style = 0;
    };
    // Registered objects that are still alive, in the order they were added.
    std::vector<Entry> entries() const;

    struct Draw {
        Ref<GameObject> target;
        int style = 0;
        ScreenMark mark;
    };
    // What the renderer draws this frame: one entry per live, active
    // registered object that is off screen (on-screen ones need no arrow).
    std::vector<Draw> drawList() const;
    // The enabled indicators, in hierarchy order, for the renderer.
    static std::vector<OffScreenIndicator*> enabledIndicators();

    void onEnable() override;
    void onDisable() override;

private:
    std::vector<Entry> entries_;
};

}  // namespace pd
