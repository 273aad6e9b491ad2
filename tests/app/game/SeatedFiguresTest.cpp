// People seated in cars and on chairs, checked on the models themselves: no
// limb may stick out through a car's body or glass, and no one sinks into
// the seat they sit on. Each part is sampled on its unit shape's outline (a
// box's corners, points round a sphere or a cylinder), placed by its matrix.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/game/art/CarModel.h"
#include "app/game/art/CharacterClips.h"
#include "app/game/art/CharacterRoles.h"
#include "app/game/art/CharacterModel.h"
#include "app/game/art/PropModels.h"

namespace pd {
namespace {

using art::Part;

// Points on the outline of a part's unit mesh, in the part's frame.
std::vector<Vec3> outline(MeshKind mesh) {
    std::vector<Vec3> points;
    bool round = mesh == MeshKind::Sphere || mesh == MeshKind::SmallSphere || mesh == MeshKind::Gem;
    bool upright = mesh == MeshKind::Cylinder || mesh == MeshKind::SmallCylinder || mesh == MeshKind::Cone;
    if (round) {
        for (int i = 0; i < 12; ++i)
            for (int j = 1; j < 6; ++j) {
                float a = float(i) * 0.5236f, b = float(j) * 0.5236f;
                points.push_back({0.5f * std::sin(b) * std::cos(a), 0.5f * std::cos(b), 0.5f * std::sin(b) * std::sin(a)});
            }
        points.push_back({0, 0.5f, 0});
        points.push_back({0, -0.5f, 0});
    } else if (upright) {
        for (int i = 0; i < 12; ++i) {
            float a = float(i) * 0.5236f;
            points.push_back({0.5f * std::cos(a), -0.5f, 0.5f * std::sin(a)});
            if (mesh != MeshKind::Cone) points.push_back({0.5f * std::cos(a), 0.5f, 0.5f * std::sin(a)});
        }
        if (mesh == MeshKind::Cone) points.push_back({0, 0.5f, 0});
    } else {
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) points.push_back({x, y, z});
    }
    return points;
}

struct Box {
    Vec3 low, high;
    bool holds(Vec3 p) const {
        return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y && p.z >= low.z && p.z <= high.z;
    }
};

Box shrunk(const art::ShellBox& shell, float margin) {
    Vec3 half = shell.size * 0.5f - Vec3{margin, margin, margin};
    return {shell.centre - half, shell.centre + half};
}

art::CharacterLook wearing(art::Role role, art::HatStyle hat) {
    art::CharacterLook look = art::lookOf(role);
    if (hat != art::HatStyle::None) look.hatStyle = hat;
    return look;
}

std::vector<Part> seated(art::Seat seat, const art::CharacterLook& look, float time) {
    std::vector<Part> parts;
    art::buildOccupant(art::PartBuilder(parts, Mat4{}), seat, look, time);
    return parts;
}

// Every point of every part of the driver and the passenger lies within the
// car's body or its cabin: what sticks out of both would show through the
// paint or the glass.
TEST(SeatedFigures, OccupantsStayInsideTheCarsShell) {
    const Box body = shrunk(art::kBodyShell, 0.01f);
    Box cabin = shrunk(art::kCabinShell, 0.01f);
    cabin.low.y = body.high.y;  // the two meet at the waist: no margin inside the car
    // The officer drives in whatever hat the wardrobe gave him.
    struct Case { const char* who; art::Seat seat; art::CharacterLook look; };
    const Case cases[] = {{"driver", art::Seat::Driver, wearing(art::Role::Officer, art::HatStyle::None)},
                          {"driver in a cap", art::Seat::Driver, wearing(art::Role::Officer, art::HatStyle::Cap)},
                          {"driver in a Santa hat", art::Seat::Driver, wearing(art::Role::Officer, art::HatStyle::Santa)},
                          {"prisoner", art::Seat::Back, wearing(art::Role::Prisoner, art::HatStyle::None)}};
    for (const Case& c : cases)
        for (float time : {0.0f, 0.7f, 1.9f, 3.3f}) {
            std::vector<Part> parts = seated(c.seat, c.look, time);
            ASSERT_GT(parts.size(), 20u) << c.who;
            int outside = 0;
            for (const Part& part : parts)
                for (Vec3 local : outline(part.mesh)) {
                    Vec3 p = part.model.transformPoint(local);
                    if (body.holds(p) || cabin.holds(p)) continue;
                    if (++outside <= 3)
                        ADD_FAILURE() << c.who << " at " << time << "s: a point at (" << p.x << ", " << p.y << ", "
                                      << p.z << ") is outside the car";
                }
            EXPECT_EQ(outside, 0) << c.who;
        }
}

// The head shows through the glass: a passenger hidden in the body would be
// an empty car in the cutscene that introduces him.
TEST(SeatedFigures, OccupantsHeadsShowInTheCabin) {
    for (art::Seat seat : {art::Seat::Driver, art::Seat::Back}) {
        std::vector<Part> parts = seated(seat, art::lookOf(art::Role::Prisoner), 0);
        float top = -1;
        for (const Part& part : parts)
            for (Vec3 local : outline(part.mesh)) top = std::max(top, part.model.transformPoint(local).y);
        float cabinBottom = art::kCabinShell.centre.y - art::kCabinShell.size.y * 0.5f;
        EXPECT_GT(top, cabinBottom + 0.3f);
    }
}

// On a chair the thighs rest on the seat (not in it), nothing goes through
// the chair's back, and the feet stay out of the floor under it.
TEST(SeatedFigures, SittersRestOnTheirChairs) {
    const float floor = 0.09f;  // rooms and pavements stand this high over the chairs' feet
    art::ClipWeights sitting{};
    sitting[static_cast<int>(art::Clip::Sit)] = 1;
    sitting[static_cast<int>(art::Clip::Talk)] = 0.8f;
    for (art::Role role : {art::Role::Child, art::Role::Diner, art::Role::Officer, art::Role::Mother})
        for (float time : {0.0f, 1.3f, 2.9f}) {
            std::vector<Part> parts;
            art::buildSeatedCharacter(art::PartBuilder(parts, Mat4{}), art::kChairSeatTop, art::lookOf(role, 2),
                                      art::sampleClips(sitting, time, 0));
            float lowestOverSeat = 1e9f, lowest = 1e9f, furthestBack = 1e9f;
            for (const Part& part : parts)
                for (Vec3 local : outline(part.mesh)) {
                    Vec3 p = part.model.transformPoint(local);
                    lowest = std::min(lowest, p.y);
                    furthestBack = std::min(furthestBack, p.z);
                    bool overSeat = std::fabs(p.x) < 0.2f && std::fabs(p.z) < 0.2f;
                    if (overSeat) lowestOverSeat = std::min(lowestOverSeat, p.y);
                }
            SCOPED_TRACE("role " + std::to_string(static_cast<int>(role)) + " at " + std::to_string(time) + "s");
            EXPECT_GT(lowestOverSeat, art::kChairSeatTop - 0.01f) << "sunk into the seat";
            EXPECT_LT(lowestOverSeat, art::kChairSeatTop + 0.03f) << "floating over the seat";
            EXPECT_GT(furthestBack, art::kChairBackFront) << "through the chair's back";
            EXPECT_GT(lowest, floor - 0.02f) << "feet through the floor";
        }
}

}  // namespace
}  // namespace pd
