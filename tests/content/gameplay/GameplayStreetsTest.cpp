// The parked cars along the side streets stand solid, and stand clear of
// every task zone, stop, start and drive of the missions.

#include <cmath>
#include <functional>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/gameplay/LevelLayout.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace pd {
namespace {

class GameplayStreetsTest : public testing::ScreenTest {
protected:
    void each(GameObject& from, const std::function<void(GameObject&)>& visit) {
        visit(from);
        for (const auto& child : from.children()) each(*child, visit);
    }
    void everywhere(const std::function<void(GameObject&)>& visit) {
        for (const auto& root : engine.scenes().activeScene()->roots()) each(*root, visit);
    }
    static float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(GameplayStreetsTest, ParkedCarsAreSolidAndClearOfEveryZoneStartAndRoute) {
    open("GamePlayMain");
    std::vector<GameObject*> parked, zones, starts;
    everywhere([&](GameObject& o) {
        auto* box = o.getComponent<BoxCollider>();
        if (o.name() == "ParkedCar") parked.push_back(&o);
        else if (box && box->isTrigger) zones.push_back(&o);
    });
    GameObject* levels = engine.scenes().activeScene()->findRoot("Levels");
    ASSERT_NE(levels, nullptr);
    for (const auto& level : levels->children()) {
        starts.push_back(level->child(layout::level::kPlayerStart));
        starts.push_back(level->child(layout::level::kCarStart));
    }
    ASSERT_GE(parked.size(), 8u) << "some streets have parked cars";
    ASSERT_GE(zones.size(), 20u) << "the task zones were found";
    for (GameObject* car : parked) {
        const Vec3 at = car->transform().position();
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.z));
        auto* box = car->getComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isTrigger) << "a parked car is solid";
        for (GameObject* zone : zones) {
            const Vec3 z = zone->transform().position();
            const Vec3 size = zone->getComponent<BoxCollider>()->size;
            // Its own size and a car's length of room to spare.
            EXPECT_GT(flatDistance(at, z), std::hypot(size.x, size.z) / 2 + 6.0f) << zone->path();
        }
        for (GameObject* start : starts) EXPECT_GT(flatDistance(at, start->transform().position()), 10.0f) << start->path();
        // The drives of the missions: the main road and the cross road.
        EXPECT_GT(std::fabs(at.x), 9.0f + 4.0f);
        EXPECT_TRUE(at.z < 101.0f - 4.0f || at.z > 119.0f + 4.0f);
    }
}

}  // namespace
}  // namespace pd
