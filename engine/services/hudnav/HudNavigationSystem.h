#pragma once
// The on-screen navigation system: markers drawn for every enabled
// HudNavigationElement, seen from `playerCamera` and measured from
// `playerNode`. Moving it to another node (walking, driving) means setting
// both and re-initialising.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pd {

class Camera;
class HudNavigationElement;

class HudNavigationSystem : public Component {
public:
    Ref<Camera> playerCamera;
    Ref<GameObject> playerNode;

    // Re-reads the camera and node and resets every part that depends on them.
    void reinitialize();
    int initializations() const { return initializations_; }

    // Elements whose marker shows now (enabled, on an active object), in
    // hierarchy order; read from the roster the elements keep, not found by
    // walking the scenes.
    std::vector<HudNavigationElement*> visibleElements() const;
    // The enabled systems, in hierarchy order (the renderer draws for the first).
    static std::vector<HudNavigationSystem*> enabledSystems();

    void onEnable() override;
    void onDisable() override;
    // Distance from the player node to an element, or -1 without a node.
    float distanceTo(const HudNavigationElement& element) const;

private:
    int initializations_ = 0;
};

}  // namespace pd
