// The renderer's matrices against the engine's own maths: if they disagree,
// the HUD markers (placed with Camera::worldToScreenPoint) float away from
// the objects the world renderer draws.

#include <gtest/gtest.h>

#include "app/game/Mat4.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace pd {
namespace {

TEST(RenderMath, RotationMatrixTurnsVectorsAsTheEngineDoes) {
    const Quat rotations[] = {Quat::euler(0, 90, 0), Quat::euler(30, -45, 10), Quat::angleAxis(120, {1, 1, 0}),
                              Quat::lookRotation({0.2f, -0.5f, 1.0f})};
    const Vec3 v{0.3f, -1.2f, 2.5f};
    for (const Quat& q : rotations) {
        Vec3 expected = q * v;
        Vec3 got = Mat4::rotation(q).transformDirection(v);
        EXPECT_NEAR(got.x, expected.x, 1e-4f);
        EXPECT_NEAR(got.y, expected.y, 1e-4f);
        EXPECT_NEAR(got.z, expected.z, 1e-4f);
    }
}

TEST(RenderMath, ProjectionLandsWhereCameraWorldToScreenPointSays) {
    Engine engine;
    GameObject& rig = engine.createObject("Camera");
    rig.transform().localPosition = {3, 4, -10};
    rig.transform().localRotation = Quat::euler(15, 20, 0);
    Camera& camera = rig.addComponent<Camera>();
    camera.fieldOfView = 55;

    Mat4 viewProjection = Mat4::perspective(camera.fieldOfView, 1280.0f / 720.0f, camera.nearClip, camera.farClip) *
                          Mat4::viewFrom(rig.transform().position(), rig.transform().rotation());
    const Vec3 points[] = {{3, 4, 0}, {8, 2, 5}, {-2, 6, 20}, {4, 0, -2}};
    for (Vec3 p : points) {
        Vec3 expected = camera.worldToScreenPoint(p);
        ASSERT_GT(expected.z, 0);
        // Clip space by hand: w is the fourth row.
        const float* m = viewProjection.m;
        float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
        float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        EXPECT_NEAR((x / w * 0.5f + 0.5f) * 1280.0f, expected.x, 0.05f);
        EXPECT_NEAR((y / w * 0.5f + 0.5f) * 720.0f, expected.y, 0.05f);
        EXPECT_NEAR(w, expected.z, 1e-3f);
        EXPECT_GT(z / w, -1.0f);  // inside the depth range: in front of the near plane
        EXPECT_LT(z / w, 1.0f);
    }
}

TEST(RenderMath, NegativeScaleIsSeenAsMirroring) {
    EXPECT_FALSE(Mat4::trs({1, 2, 3}, Quat::euler(10, 20, 30), {2, 1, 1}).mirrors());
    EXPECT_TRUE(Mat4::trs({1, 2, 3}, Quat::euler(10, 20, 30), {-2, 1, 1}).mirrors());
}

}  // namespace
}  // namespace pd
