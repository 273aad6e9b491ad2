#include "app/game/HudOverlayRenderer.h"

#include <cmath>
#include <string>

#include "app/game/HudPlacement.h"
#include "app/game/InterfaceRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/services/hudnav/HudNavigationElement.h"
#include "engine/services/hudnav/HudNavigationSystem.h"
#include "engine/services/indicator/OffScreenIndicator.h"
#include "engine/ui/ControlClearance.h"
#include "engine/ui/RectTransform.h"

namespace pd {

namespace {

// Arrow colours by the indicator's style index.
Color styleColor(int style) {
    static const Color kColors[] = {{1.0f, 0.78f, 0.1f}, {0.2f, 0.8f, 1.0f}, {1.0f, 0.3f, 0.3f}, {0.4f, 1.0f, 0.4f}};
    return kColors[static_cast<unsigned>(style) % 4];
}

}  // namespace

void HudOverlayRenderer::draw(const Viewport& viewport, double time, FrameRecord& record) {
    painter_.begin(viewport);
    drawMarkers(viewport, time, record);
    drawEdgeArrows(record);
    painter_.end();
}

void HudOverlayRenderer::drawMarkers(const Viewport& viewport, double time, FrameRecord& record) {
    // Markers belong to the view the player has; during a cutscene the
    // cutscene camera draws and the markers step aside.
    std::vector<HudNavigationSystem*> systems = HudNavigationSystem::enabledSystems();
    if (systems.empty()) return;
    const HudNavigationSystem& system = *systems.front();
    const Camera* camera = Camera::main();
    if (!camera || (system.playerCamera && system.playerCamera.get() != camera)) return;
    GameObject* player = system.playerNode.get();
    float bounce = static_cast<float>(std::sin(time * 4.0)) * 4.0f;
    // The controls wholly in the lower half are the thumbs' (see ControlClearance).
    std::vector<Rect> upper;
    for (const Rect& panel : texts_.hudPanels())
        if (panel.y + panel.height > kVirtualHeight * 0.5f) upper.push_back(panel);
    for (HudNavigationElement* element : system.visibleElements()) {
        if (!element->markerShown()) continue;
        Vec3 world = element->groundPosition() + Vec3{0, 2.2f, 0};
        Vec3 screen = camera->worldToScreenPoint(world);
        if (screen.z <= 0 || screen.x < 0 || screen.x > 1280 || screen.y < 0 || screen.y > 720) continue;
        ++record.markers;
        // Pin and label (80 px above the tip, and the bounce) rise clear of the
        // stick and the buttons along the bottom, and come down below the
        // panels higher up (the minimap, the task panel).
        Vec2 tip{screen.x, clearOfControls({screen.x - 80, screen.y - 4, 160, 88}).y + 4};
        // Between the minimap and the stick there is no room: there the
        // thumb controls win and the pin stays above them.
        const Vec2 below = markerClearOf(tip, 36.0f, 52.0f, upper);
        const Rect belowMark{below.x - 80, below.y - 4, 160, 88};
        if (clearOfControls(belowMark).y == belowMark.y) tip = below;
        tip.y += bounce;
        Color gold{1.0f, 0.78f, 0.1f};
        painter_.disc(tip + Vec2{0, 34}, 17, Color(0.1f, 0.1f, 0.1f, 0.85f));
        painter_.disc(tip + Vec2{0, 34}, 13, gold);
        painter_.triangle(tip, tip + Vec2{-12, 24}, tip + Vec2{12, 24}, gold);
        std::string label = element->label;
        if (player) {
            int metres = static_cast<int>(std::lround(distance(player->transform().position(), element->groundPosition())));
            if (!label.empty()) label.push_back(' ');
            label.append(std::to_string(metres)).append(" m");
        }
        // The top band holds the task panel and the menu buttons, drawn over
        // the markers: a label that would go under them goes below the tip,
        // and one under the minimap or a button moves beside it.
        constexpr float kTopBand = 530.0f;
        float labelY = tip.y + 52 + 28 > kTopBand ? tip.y - 34 : tip.y + 52;
        const float width = 16.0f + 11.0f * static_cast<float>(label.size());
        Rect box = labelClearOf({tip.x - width * 0.5f, labelY, width, 28}, upper);
        // A dark backing reads on white signs and snow alike.
        painter_.roundedRect(box, 10.0f, Color(0.04f, 0.06f, 0.12f, 0.72f), Color(0.02f, 0.03f, 0.08f, 0.72f));
        texts_.drawText(box, label, 20, TextAlignment::Center, Color::white(), viewport);
    }
}

void HudOverlayRenderer::drawEdgeArrows(FrameRecord& record) {
    for (OffScreenIndicator* indicator : OffScreenIndicator::enabledIndicators()) {
        for (const OffScreenIndicator::Draw& d : indicator->drawList()) {
            if (d.mark.onScreen) continue;
            ++record.edgeArrows;
            float a = d.mark.angleDegrees * kDegToRad;
            Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
            const Vec2 at = edgeArrowClearOf(d.mark.position, 26.0f, texts_.hudPanels(), indicator->edgeMargin);
            Vec2 tip = at + dir * 18.0f;
            Vec2 back = at - dir * 14.0f;
            painter_.triangle(tip + dir * 4.0f, back + side * 20.0f, back - side * 20.0f, Color(0, 0, 0, 0.6f));
            painter_.triangle(tip, back + side * 16.0f, back - side * 16.0f, styleColor(d.style));
        }
    }
}

}  // namespace pd
