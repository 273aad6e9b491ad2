#pragma once
// The HUD over the world and under the interface: navigation markers above
// the objects the player is sent to, and edge arrows pointing at targets
// that are off screen.

#include <string>
#include <vector>

#include "app/game/FrameRecord.h"
#include "app/game/Painter2D.h"

namespace pd {

class Camera;
class GameObject;
class HudNavigationElement;
class InterfaceRenderer;

class HudOverlayRenderer {
public:
    HudOverlayRenderer(Painter2D& painter, InterfaceRenderer& texts) : painter_(painter), texts_(texts) {}
    void draw(const Viewport& viewport, double time, FrameRecord& record);

private:
    void drawMarkers(const Viewport& viewport, double time, FrameRecord& record);
    void drawDrivingLabel(const HudNavigationElement& element, const GameObject& car, const Camera& camera,
                          const Rect& carOnScreen, const std::vector<Rect>& panels, const Viewport& viewport,
                          FrameRecord& record);
    void drawEdgeArrows(FrameRecord& record);
    static std::string labelOf(const HudNavigationElement& element, const GameObject* player);

    // Metres over the ground of the beacon's top, where the label of a place
    // seen from the wheel goes.
    static constexpr float kBeaconTop = 7.4f;
    // The top band holds the task panel and the menu buttons, drawn over
    // the markers (virtual pixels from the bottom).
    static constexpr float kTopBand = 530.0f;

    Painter2D& painter_;
    InterfaceRenderer& texts_;
};

}  // namespace pd
