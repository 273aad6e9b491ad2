// The renderer's matrices against the engine's own maths: if they disagree,
// the HUD markers (placed with Camera::worldToScreenPoint) float away from
// the objects the world renderer draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/game/Mat4.h"
#include "app/game/ShadowFit.h"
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

// The sun's map covers the near part of the view whichever way the camera
// turns: points within the reach land inside the map and in front of its
// far side, and casters standing towards the sun are kept.
TEST(RenderMath, ShadowBoxHoldsTheNearViewWhereverTheCameraLooks) {
    const Vec3 sun = Vec3{0.35f, -1.0f, 0.55f}.normalized();
    for (Quat look : {Quat::euler(20, 0, 0), Quat::euler(10, 135, 0), Quat::euler(60, -70, 0), Quat::euler(-5, 250, 0)}) {
        ShadowView view{{12, 5, -30}, look, 60, 16.0f / 9.0f, 0.3f};
        ShadowFit fit(view, sun, 1024, 24, 60);
        for (float depth : {0.5f, 8.0f, 23.5f})
            for (float x : {-1.0f, 0.0f, 1.0f})
                for (float y : {-1.0f, 1.0f}) {
                    float tanY = std::tan(30 * kDegToRad), tanX = tanY * 16.0f / 9.0f;
                    Vec3 p = view.eye + look * Vec3{x * tanX * depth, y * tanY * depth, depth};
                    Vec3 clip = fit.lightViewProjection().transformPoint(p);
                    EXPECT_LE(std::fabs(clip.x), 1.0f);
                    EXPECT_LE(std::fabs(clip.y), 1.0f);
                    EXPECT_LE(std::fabs(clip.z), 1.0f);
                    EXPECT_GE(fit.inside(p), 0.0f);
                    // A block's top 30 m up towards the sun still casts into the box.
                    EXPECT_TRUE(fit.mayCast(p - sun * 30.0f, 1.0f));
                }
        EXPECT_FALSE(fit.mayCast(view.eye + Vec3{200, 0, 200}, 2.0f));
    }
}

// Walking a little moves the map by whole texels or not at all, so shadow
// edges stay put on the ground instead of crawling from frame to frame.
TEST(RenderMath, ShadowBoxMovesInWholeTexels) {
    const Vec3 sun = Vec3{0.35f, -1.0f, 0.55f}.normalized();
    const Quat look = Quat::euler(25, 40, 0);
    ShadowFit first({{0, 4, 0}, look, 60, 16.0f / 9.0f, 0.3f}, sun, 1024, 24, 60);
    const Vec3 ground{3, 0, 9};
    Vec3 a = first.lightViewProjection().transformPoint(ground);
    for (float step : {0.013f, 0.21f, 1.7f, 5.3f}) {
        ShadowFit moved({{step, 4, step * 0.6f}, look, 60, 16.0f / 9.0f, 0.3f}, sun, 1024, 24, 60);
        EXPECT_FLOAT_EQ(moved.texelSize(), first.texelSize());  // turning or walking never resizes it
        Vec3 b = moved.lightViewProjection().transformPoint(ground);
        for (float shift : {(b.x - a.x) * 512.0f, (b.y - a.y) * 512.0f})
            EXPECT_NEAR(shift, std::round(shift), 0.02f) << "step " << step;
    }
    // Turning keeps the size too.
    ShadowFit turned({{0, 4, 0}, Quat::euler(5, 200, 0), 60, 16.0f / 9.0f, 0.3f}, sun, 1024, 24, 60);
    EXPECT_FLOAT_EQ(turned.texelSize(), first.texelSize());
}

// The footprint's rectangle on the ground: every ground point the map
// covers lies in it, and just past each of its sides the map covers nothing,
// so a floor cut there loses no shadow.
TEST(RenderMath, ShadowGroundBoundsHoldTheFootprintTightly) {
    for (Vec3 sun : {Vec3{0.35f, -1.0f, 0.55f}.normalized(), Vec3{-0.8f, -0.5f, 0.1f}.normalized()})
        for (float height : {0.0f, 0.6f}) {
            ShadowFit fit({{7, 4, -3}, Quat::euler(20, 110, 0), 60, 16.0f / 9.0f, 0.3f}, sun, 1024, 16, 60);
            float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
            ASSERT_TRUE(fit.groundBounds(height, minX, maxX, minZ, maxZ));
            int covered = 0;
            Vec3 leftmost{1e9f, 0, 0}, coveredMin{1e9f, 0, 1e9f}, coveredMax{-1e9f, 0, -1e9f};
            for (float x = -60; x <= 60; x += 0.5f)
                for (float z = -60; z <= 60; z += 0.5f) {
                    Vec3 p{7 + x, height, -3 + z};
                    if (fit.inside(p) < 0) continue;
                    ++covered;
                    if (p.x < leftmost.x) leftmost = p;
                    coveredMin = {std::min(coveredMin.x, p.x), 0, std::min(coveredMin.z, p.z)};
                    coveredMax = {std::max(coveredMax.x, p.x), 0, std::max(coveredMax.z, p.z)};
                    EXPECT_TRUE(p.x >= minX - 1e-3f && p.x <= maxX + 1e-3f && p.z >= minZ - 1e-3f && p.z <= maxZ + 1e-3f);
                }
            EXPECT_GT(covered, 100);
            // Tight: the covered points reach within a grid step of every side.
            EXPECT_LT(leftmost.x - minX, 0.5f);
            EXPECT_LT(maxX - coveredMax.x, 0.5f);
            EXPECT_LT(coveredMin.z - minZ, 0.5f);
            EXPECT_LT(maxZ - coveredMax.z, 0.5f);
            float midX = (minX + maxX) * 0.5f, midZ = (minZ + maxZ) * 0.5f;
            EXPECT_LT(fit.inside({minX - 0.1f, height, midZ}), 0.0f);
            EXPECT_LT(fit.inside({midX, height, maxZ + 0.1f}), 0.0f);
            // A part is read from the map while any of it is over the footprint.
            EXPECT_TRUE(fit.receives(leftmost - Vec3{0.4f, 0, 0}, 0.4f));
            EXPECT_FALSE(fit.receives({minX - 30.0f, height, midZ}, 0.5f));
        }
}

}  // namespace
}  // namespace pd
