#pragma once
// Draws a MapView's minimap with the 2D painter: roads as turned strips,
// the cars as blue dots, the next task place as a gold dot (pinned to the
// rim when far away) and the player as an arrow in the middle, turned with
// the view (see MapFrame).

#include <vector>

#include "app/game/FrameRecord.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace pd {

class CarController;
class HudNavigationElement;
class HudNavigationSystem;
class MapView;
class Painter2D;

class MinimapPainter {
public:
    explicit MinimapPainter(Painter2D& painter) : painter_(painter) {}
    // False when there is nothing to show (no player, or a cutscene draws).
    bool draw(const MapView& view, const Rect& box, float alpha, FrameRecord& record);

private:
    // What the map shows is found by walking the whole scene: done when the
    // scene changes and now and then, not every frame.
    void refresh();
    Painter2D& painter_;
    const void* scene_ = nullptr;
    int sinceRefresh_ = 0;
    Ref<HudNavigationSystem> system_;
    std::vector<Ref<CarController>> cars_;
    std::vector<Ref<HudNavigationElement>> places_;
};

}  // namespace pd
