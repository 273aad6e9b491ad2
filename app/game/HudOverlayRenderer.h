#pragma once
// The HUD over the world and under the interface: navigation markers above
// the objects the player is sent to, and edge arrows pointing at targets
// that are off screen.

#include "app/game/FrameRecord.h"
#include "app/game/Painter2D.h"

namespace pd {

class InterfaceRenderer;

class HudOverlayRenderer {
public:
    HudOverlayRenderer(Painter2D& painter, InterfaceRenderer& texts) : painter_(painter), texts_(texts) {}
    void draw(const Viewport& viewport, double time, FrameRecord& record);

private:
    void drawMarkers(const Viewport& viewport, double time, FrameRecord& record);
    void drawEdgeArrows(FrameRecord& record);

    Painter2D& painter_;
    InterfaceRenderer& texts_;
};

}  // namespace pd
