#include "app/game/MinimapPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/game/MapFrame.h"
#include "app/game/Painter2D.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/services/hudnav/HudNavigationElement.h"
#include "engine/services/hudnav/HudNavigationSystem.h"
#include "engine/services/vehicle/CarController.h"
#include "engine/ui/MapView.h"
#include "engine/ui/Theme.h"

namespace pd {

namespace {

// Every component of a kind, shown or hidden: a task place comes and goes
// with the tasks, so the map keeps them all and asks each frame.
template <class T>
void collect(GameObject& object, std::vector<Ref<T>>& out) {
    if (object.isDestroyed()) return;
    for (const auto& c : object.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
    for (const auto& child : object.children()) collect(*child, out);
}

template <class T>
std::vector<Ref<T>> allComponents() {
    std::vector<Ref<T>> out;
    for (Scene* scene : Engine::current().scenes().searchOrder())
        for (const auto& root : scene->roots()) collect(*root, out);
    return out;
}

}  // namespace

void MinimapPainter::refresh() {
    std::vector<Ref<HudNavigationSystem>> systems = allComponents<HudNavigationSystem>();
    system_ = systems.empty() ? Ref<HudNavigationSystem>() : systems.front();
    cars_ = allComponents<CarController>();
    places_ = allComponents<HudNavigationElement>();
}

bool MinimapPainter::draw(const MapView& view, const Rect& box, float alpha, FrameRecord& record) {
    const void* scene = Engine::current().scenes().activeScene();
    // A new scene may reuse the old one's address: a map whose navigation
    // system has gone looks again at once.
    if (scene != scene_ || !system_.get() || ++sinceRefresh_ > 120) {
        scene_ = scene;
        sinceRefresh_ = 0;
        refresh();
    }
    const HudNavigationSystem* found = system_.get();
    if (!found || !found->isActiveAndEnabled()) return false;
    const HudNavigationSystem& system = *found;
    GameObject* player = system.playerNode.get();
    const Camera* camera = Camera::main();
    if (!player || !camera || (system.playerCamera && system.playerCamera.get() != camera)) return false;

    const float scale = box.width / std::max(10.0f, view.metresAcross);
    const Vec2 centre{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
    const MapFrame frame(centre, player->transform().position(), camera->transform().forward(),
                         player->transform().forward(), scale);
    auto toMap = [&frame](float x, float z) { return frame.toMap(x, z); };

    // Cut to the box by geometry rather than a scissor, so the map joins
    // the rest of the interface's batches.
    if (GameObject* roads = view.roads.get()) {
        Color asphalt(0.62f, 0.66f, 0.74f, 0.9f * alpha);
        for (const auto& child : roads->children()) {
            if (child->isDestroyed() || !child->activeSelf()) continue;
            auto* plane = child->getComponent<ShapeRenderer>();
            if (!plane) continue;
            Vec3 p = child->transform().position();
            float hw = plane->size.x * 0.5f, hd = plane->size.z * 0.5f;
            Vec2 a = toMap(p.x - hw, p.z - hd), b = toMap(p.x + hw, p.z - hd), d = toMap(p.x + hw, p.z + hd),
                 e = toMap(p.x - hw, p.z + hd);
            painter_.convexPolygonIn(box, {a, b, d, e}, asphalt);
        }
    }
    for (const Ref<CarController>& ref : cars_) {
        CarController* car = ref.get();
        if (!car || !car->isActiveAndEnabled() || car->canControl) continue;  // the driven car is the player's arrow
        Vec3 p = car->transform().position();
        constexpr float kDot = 5.0f;
        Vec2 dot = toMap(p.x, p.z);
        if (dot.x < box.x + kDot || dot.x > box.x + box.width - kDot || dot.y < box.y + kDot ||
            dot.y > box.y + box.height - kDot)
            continue;  // off the map
        painter_.disc(dot, kDot, Color(theme::kPrimary.r, theme::kPrimary.g, 1.0f, alpha));
    }
    // The next task place; one beyond the rim sits on the rim, pointing the way.
    float radius = std::min(box.width, box.height) * 0.5f - 8.0f;
    for (const Ref<HudNavigationElement>& ref : places_) {
        HudNavigationElement* element = ref.get();
        if (!element || !element->markerShown()) continue;
        Vec3 p = element->transform().position();
        Vec2 m = toMap(p.x, p.z) - centre;
        float length = std::sqrt(m.x * m.x + m.y * m.y);
        if (length > radius) m = m * (radius / length);
        painter_.disc(centre + m, 8.0f, Color(0.1f, 0.08f, 0.02f, alpha));
        painter_.disc(centre + m, 6.0f, Color(theme::kGold.r, theme::kGold.g, theme::kGold.b, alpha));
    }
    Color white(1, 1, 1, alpha);
    painter_.triangle(frame.arrowPoint(0, 11), frame.arrowPoint(-8, -8), frame.arrowPoint(8, -8), Color(0, 0, 0, 0.6f * alpha));
    painter_.triangle(frame.arrowPoint(0, 9), frame.arrowPoint(-6, -6), frame.arrowPoint(6, -6), white);
    ++record.minimaps;
    return true;
}

}  // namespace pd
