/*
 * Works out which registered objects need an edge arrow, and where it sits and points. The game
 * adds and removes targets; drawList then projects the live, active ones through a camera and
 * keeps those that fall off screen. An entry does not keep its target alive, so queries pass over
 * entries whose object has gone. Enabled indicators sit in the engine's roster, where
 * enabledIndicators finds them.
 */
#include "engine/services/indicator/OffScreenIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace pd {

ScreenMark projectToScreenEdge(const Camera& camera, Vec3 world, float margin) {
    Vec3 screen = camera.worldToScreenPoint(world);
    const Vec2 centre{kVirtualWidth * 0.5f, kVirtualHeight * 0.5f};
    Vec2 offset{screen.x - centre.x, screen.y - centre.y};
    // The camera divides by the distance's magnitude, so a point behind it
    // keeps its side: behind and to the right still reads as right, which is
    // the way the player has to turn.
    bool behind = screen.z <= 0.0f;

    ScreenMark mark;
    // The margin plays no part here: a point between the inset rectangle and the screen's edge
    // still counts as on screen and gets no arrow.
    mark.onScreen = !behind && std::fabs(offset.x) <= centre.x && std::fabs(offset.y) <= centre.y;
    // The zero vector has no direction to follow to the edge. With this one the angle becomes -90
    // and the mark lands at the bottom centre.
    if (offset.length() < 1e-3f) offset = {0.0f, -1.0f};  // straight behind: point down
    mark.angleDegrees = std::atan2(offset.y, offset.x) * kRadToDeg;
    if (mark.onScreen) {
        mark.position = {screen.x, screen.y};
        return mark;
    }
    // At least 1, so a margin larger than half the screen cannot turn the rectangle inside out.
    float halfWidth = std::max(1.0f, centre.x - margin), halfHeight = std::max(1.0f, centre.y - margin);
    // The smaller ratio reaches its side first. With margin 48 the half sizes are 592 and 312; an
    // offset of (1000, 200) gives ratios 0.592 and 1.56, so the mark lies at offset (592, 118.4),
    // on the right side. A point behind the camera but near the centre gets a scale above 1 and is
    // pushed outwards.
    float scale = std::min(halfWidth / std::max(std::fabs(offset.x), 1e-6f),
                           halfHeight / std::max(std::fabs(offset.y), 1e-6f));
    mark.position = centre + offset * scale;
    return mark;
}

void OffScreenIndicator::addIndicator(GameObject& target, int style) {
    for (Entry& e : entries_)
        if (e.target.get() == &target) {
            e.style = style;
            return;
        }
    entries_.push_back({Ref<GameObject>(&target), style});
}

void OffScreenIndicator::removeIndicator(GameObject& target) {
    // Entries whose object has gone are dropped in the same sweep, whichever target was asked for.
    std::erase_if(entries_, [&](const Entry& e) { return !e.target || e.target.get() == &target; });
}

bool OffScreenIndicator::hasIndicator(const GameObject& target) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.target.get() == &target; });
}

std::size_t OffScreenIndicator::indicatorCount() const {
    // Dead entries can stay in the list until the next removal, so its plain size could be too
    // high.
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return static_cast<bool>(e.target); }));
}

std::vector<OffScreenIndicator::Entry> OffScreenIndicator::entries() const {
    std::vector<Entry> live;
    for (const Entry& e : entries_)
        if (e.target) live.push_back(e);
    return live;
}

std::vector<OffScreenIndicator::Draw> OffScreenIndicator::drawList() const {
    std::vector<Draw> out;
    // The set camera only while it draws: a switched-off player camera left
    // behind when the car's camera takes over would aim the arrows from
    // where the player stepped in.
    const Camera* projector = camera && camera->isActiveAndEnabled() ? camera.get() : Camera::main();
    // With no camera at all there is nothing to project through, and the list stays empty.
    if (!projector) return out;
    for (const Entry& e : entries_) {
        if (!e.target || !e.target->activeInHierarchy()) continue;
        ScreenMark mark = projectToScreenEdge(*projector, e.target->transform().position(), edgeMargin);
        if (!mark.onScreen) out.push_back({e.target, e.style, mark});
    }
    return out;
}

void OffScreenIndicator::onEnable() { Engine::current().roster<OffScreenIndicator>().join(*this); }

void OffScreenIndicator::onDisable() {
    if (Engine* e = Engine::currentOrNull()) e->roster<OffScreenIndicator>().leave(*this);
}

std::vector<OffScreenIndicator*> OffScreenIndicator::enabledIndicators() {
    std::vector<OffScreenIndicator*> out;
    if (Engine* e = Engine::currentOrNull())
        for (Component* c : e->roster<OffScreenIndicator>().inHierarchyOrder())
            out.push_back(static_cast<OffScreenIndicator*>(c));
    return out;
}

PD_REFLECT(OffScreenIndicator) { r.field("camera", &OffScreenIndicator::camera).field("edgeMargin", &OffScreenIndicator::edgeMargin); }

}  // namespace pd
