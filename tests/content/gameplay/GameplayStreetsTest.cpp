// The parked cars along the side streets stand solid, and stand clear of
// every task zone, stop, start and drive of the missions.

#include <cmath>
#include <functional>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/gameplay/GameManager.h"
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

// Where a police car is put (a mission's start, a place the car is moved
// to), its wheels and its shadow stand on the asphalt, short of the painted
// kerb: parked a car's half width from the pavement it would look to stand
// up on it.
TEST_F(GameplayStreetsTest, PoliceCarsArePutOnTheRoadClearOfThePaintedKerbs) {
    open("GamePlayMain");
    struct Slab { float x0, x1, z0, z1; };
    std::vector<Slab> pavements;
    everywhere([&](GameObject& o) {
        auto* paint = o.getComponent<ShapeRenderer>();
        if (o.name() != "Pavement" || !paint) return;
        const Vec3 at = o.transform().position() + paint->offset;
        pavements.push_back({at.x - paint->size.x / 2, at.x + paint->size.x / 2, at.z - paint->size.z / 2,
                             at.z + paint->size.z / 2});
    });
    ASSERT_GE(pavements.size(), 12u) << "the city blocks' pavements were found";
    std::vector<GameObject*> places;
    GameObject* levels = engine.scenes().activeScene()->findRoot("Levels");
    ASSERT_NE(levels, nullptr);
    for (const auto& level : levels->children()) places.push_back(level->child(layout::level::kCarStart));
    GameManager* m = GameManager::instance.get();
    ASSERT_NE(m, nullptr);
    for (const Ref<GameObject>& point : {m->carPosOnce, m->carPosFromMarket, m->carPosToClues, m->carPosFromClues,
                                         m->CarPosHomeReturn, m->car2})
        places.push_back(point.get());
    // The wheels' outer faces and the shadow under the car, from its middle.
    const float halfWidth = 1.1f, halfLength = 2.3f;
    for (GameObject* place : places) {
        ASSERT_NE(place, nullptr);
        SCOPED_TRACE(place->path());
        const Vec3 at = place->transform().position();
        const Vec3 side = place->transform().rotation() * Vec3(halfWidth, 0, 0);
        const Vec3 ahead = place->transform().rotation() * Vec3(0, 0, halfLength);
        for (float s : {-1.0f, 1.0f})
            for (float a : {-1.0f, 1.0f}) {
                const Vec3 corner = at + side * s + ahead * a;
                for (const Slab& p : pavements)
                    EXPECT_FALSE(corner.x > p.x0 && corner.x < p.x1 && corner.z > p.z0 && corner.z < p.z1)
                        << "a corner at " << corner.x << ", " << corner.z << " is up on the kerb";
            }
    }
}

}  // namespace
}  // namespace pd
