/*
 * Steps the turntable for 20 simulated seconds and records how far the model turns to either side
 * of its starting direction.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/screens/ModelTurntable.h"

namespace pd {
namespace {

TEST(ModelTurntable, SwaysToBothSidesOfTheFrontAndNeverTurnsItsBack) {
    Engine engine;
    GameObject& model = engine.createObject("Character");
    model.transform().setEulerAngles({0, 180, 0});  // facing a camera on its other side
    Vec3 front = model.transform().forward();
    model.addComponent<ModelTurntable>();
    float left = 0, right = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        engine.step(1.0 / 60);
        Vec3 now = model.transform().forward();
        // angleBetween has no sign, so the cross product's y gives the side: 20 degrees one way
        // stays 20, the other way becomes -20.
        float turn = angleBetween(front, now) * (cross(front, now).y >= 0 ? 1.0f : -1.0f);
        left = std::min(left, turn);
        right = std::max(right, turn);
    }
    EXPECT_GT(right, 30.0f);
    EXPECT_LT(left, -30.0f);
    EXPECT_LE(std::max(right, -left), 35.5f);
}

}  // namespace
}  // namespace pd
