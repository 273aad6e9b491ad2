#include "app/game/HudOverlayRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/game/HudPlacement.h"
#include "app/game/InterfaceRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/services/hudnav/HudNavigationElement.h"
#include "engine/services/hudnav/HudNavigationSystem.h"
#include "engine/services/indicator/OffScreenIndicator.h"
#include "engine/services/vehicle/CarController.h"
#include "engine/ui/ControlClearance.h"
#include "engine/ui/RectTransform.h"

namespace pd {

namespace {

// Arrow colours by the indicator's style index.
Color styleColor(int style) {
    static const Color kColors[] = {{1.0f, 0.78f, 0.1f}, {0.2f, 0.8f, 1.0f}, {1.0f, 0.3f, 0.3f}, {0.4f, 1.0f, 0.4f}};
    // The unsigned cast keeps negative styles in range: -1 wraps to the largest unsigned value,
    // and % 4 gives 3. Style 5 gives 1.
    return kColors[static_cast<unsigned>(style) % 4];
}

// Where a solid box (a car's body) shows on screen, with a little room
// round it; false when any of it lies behind the camera.
bool screenBoxOf(const GameObject& object, const Camera& camera, Rect& out) {
    const auto* box = object.getComponent<BoxCollider>();
    if (!box) return false;
    const Vec3 size = box->size, centre = box->center;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int corner = 0; corner < 8; ++corner) {
        Vec3 local = centre + Vec3{size.x * ((corner & 1) ? 0.5f : -0.5f), size.y * ((corner & 2) ? 0.5f : -0.5f),
                                   size.z * ((corner & 4) ? 0.5f : -0.5f)};
        Vec3 s = camera.worldToScreenPoint(object.transform().transformPoint(local));
        if (s.z <= 0) return false;
        x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
    }
    // The light bar's glow and the roof's snow stand a little over the box.
    constexpr float kRoom = 10.0f;
    out = {x0 - kRoom, y0 - kRoom, x1 - x0 + 2 * kRoom, y1 - y0 + 3 * kRoom};
    return true;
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
    // At the wheel the place's beacon stands on the ground ahead: a pin in
    // the air would be pushed down under the panels, onto the car. Only the
    // distance shows, at the beacon's top and never over the car.
    Rect car{0, 0, 0, 0};  // none on screen: nothing to keep off
    const bool driving = player && player->getComponent<CarController>();
    if (driving && !screenBoxOf(*player, *camera, car)) car = {0, 0, 0, 0};
    for (HudNavigationElement* element : system.visibleElements()) {
        if (!element->markerShown()) continue;
        if (driving) {
            drawDrivingLabel(*element, *player, *camera, car, upper, viewport, record);
            continue;
        }
        Vec3 world = element->groundPosition() + Vec3{0, 2.2f, 0};
        Vec3 screen = camera->worldToScreenPoint(world);
        if (screen.z <= 0 || screen.x < 0 || screen.x > 1280 || screen.y < 0 || screen.y > 720) continue;
        ++record.markers;
        ++record.pins;
        // Pin and label (80 px above the tip, and the bounce) rise clear of the
        // stick and the buttons along the bottom, and come down below the
        // panels higher up (the minimap, the task panel).
        Vec2 tip{screen.x, clearOfControls({screen.x - 80, screen.y - 4, 160, 88}).y + 4};
        // Between the minimap and the stick there is no room: there the
        // thumb controls win, the pin stays above them and moves out from
        // under the minimap beside it.
        const Vec2 below = markerClearOf(tip, 36.0f, 52.0f, upper);
        const Rect belowMark{below.x - 80, below.y - 4, 160, 88};
        if (clearOfControls(belowMark).y == belowMark.y) tip = below;
        else tip = markerBeside(tip, 36.0f, 52.0f, upper);
        tip.y += bounce;
        Color gold{1.0f, 0.78f, 0.1f};
        painter_.disc(tip + Vec2{0, 34}, 17, Color(0.1f, 0.1f, 0.1f, 0.85f));
        painter_.disc(tip + Vec2{0, 34}, 13, gold);
        painter_.triangle(tip, tip + Vec2{-12, 24}, tip + Vec2{12, 24}, gold);
        std::string label = labelOf(*element, player);
        // The top band holds the task panel and the menu buttons, drawn over
        // the markers: a label that would go under them goes below the tip,
        // and one under the minimap or a button moves beside it.
        float labelY = tip.y + 52 + 28 > kTopBand ? tip.y - 34 : tip.y + 52;
        const float width = 16.0f + 11.0f * static_cast<float>(label.size());
        Rect box = labelClearOf({tip.x - width * 0.5f, labelY, width, 28}, upper);
        // A dark backing reads on white signs and snow alike.
        painter_.roundedRect(box, 10.0f, Color(0.04f, 0.06f, 0.12f, 0.72f), Color(0.02f, 0.03f, 0.08f, 0.72f));
        texts_.drawText(box, label, 20, TextAlignment::Center, Color::white(), viewport);
    }
}

std::string HudOverlayRenderer::labelOf(const HudNavigationElement& element, const GameObject* player) {
    std::string label = element.label;
    if (player) {
        int metres = static_cast<int>(std::lround(distance(player->transform().position(), element.groundPosition())));
        if (!label.empty()) label.push_back(' ');
        label.append(std::to_string(metres)).append(" m");
    }
    return label;
}

void HudOverlayRenderer::drawDrivingLabel(const HudNavigationElement& element, const GameObject& car, const Camera& camera,
                                          const Rect& carOnScreen, const std::vector<Rect>& panels, const Viewport& viewport,
                                          FrameRecord& record) {
    Vec3 screen = camera.worldToScreenPoint(element.groundPosition() + Vec3{0, kBeaconTop, 0});
    if (screen.z <= 0 || screen.x < 0 || screen.x > kVirtualWidth || screen.y < 0 || screen.y > kVirtualHeight) return;
    ++record.markers;
    const std::string label = labelOf(element, &car);
    const float width = 16.0f + 11.0f * static_cast<float>(label.size());
    // Under the top band, on the beam, when the beacon's top reaches into it.
    const float labelY = std::min(screen.y + 6.0f, kTopBand - 28.0f - 4.0f);
    Rect box = labelClearOf({screen.x - width * 0.5f, labelY, width, 28}, panels);
    box = labelClearOfArea(box, carOnScreen, panels);
    auto ints = [](const Rect& r) {
        return std::vector<int>{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
    };
    record.drivingLabel = ints(box);
    record.carOnScreen = ints(carOnScreen);
    painter_.roundedRect(box, 10.0f, Color(0.04f, 0.06f, 0.12f, 0.72f), Color(0.02f, 0.03f, 0.08f, 0.72f));
    texts_.drawText(box, label, 20, TextAlignment::Center, Color::white(), viewport);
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
