// The mission's ring says whether the officer stands in it: green once he
// does (as the action button shows), dots on the floor leading him there
// while he is a few steps short.

#include <gtest/gtest.h>

#include <vector>

#include "app/game/WorldDressing.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/hudnav/HudNavigationElement.h"

namespace pd {
namespace {

struct RingParts {
    int green = 0, dots = 0;
};

// Dresses one frame with the ring's place at the origin and the officer officerX along x, then
// sorts the drawn discs by colour. Each call builds its own engine and dressing, so no case
// inherits state from the one before.
RingParts drawnAround(float officerX) {
    Engine engine;
    GameObject& place = engine.createObject("ScanningDesk");
    place.addComponent<HudNavigationElement>();
    GameObject& officer = engine.createObject("Policemann");
    officer.addComponent<Animator>();
    WorldDressing dressing;
    std::vector<art::Part> parts;
    dressing.begin({1.0, 1.0f / 60.0f, false, false, {0, 4, -9}});
    WorldDressing::Inherited a, b;
    dressing.dress(place, Mat4{}, a, parts);
    // The officer's object is never moved, so the distance comes in through this matrix alone.
    dressing.dress(officer, Mat4::translation({officerX, 0, 0}), b, parts);
    dressing.finish(parts);
    RingParts found;
    for (const art::Part& p : parts) {
        if (p.mesh != MeshKind::Disc || !p.emissive) continue;
        // The red ranges do not meet (below 0.3, above 0.95), so a disc counts once at most, and
        // discs of other colours are passed over.
        if (p.color.g > 0.85f && p.color.r < 0.3f) ++found.green;
        else if (p.color.r > 0.95f && p.color.a > 0.8f) ++found.dots;
    }
    return found;
}

TEST(MissionRing, TurnsGreenUnderTheOfficerAndLeadsHimInFromAFewStepsAway) {
    const float edge = HudNavigationElement::kRingRadius;
    // The second case stands exactly on the radius, which still counts as inside; 1.5 further out
    // the dots appear, and at 8 there is neither green nor dots.
    const struct Case { float x; int green; bool dots; } cases[] = {
        {0.0f, 1, false}, {edge, 1, false}, {edge + 1.5f, 0, true}, {8.0f, 0, false}};
    for (const Case& c : cases) {
        RingParts found = drawnAround(c.x);
        EXPECT_EQ(found.green, c.green) << c.x << " m from the ring's middle";
        EXPECT_EQ(found.dots > 0, c.dots) << c.x << " m from the ring's middle";
    }
}

// A bed between the officer and the ring: the dots lead round it, not
// across it.
TEST(MissionRing, TheDotsLeadRoundWhatStandsInTheWay) {
    Engine engine;
    GameObject& place = engine.createObject("Bulbs");
    place.addComponent<HudNavigationElement>();
    GameObject& bed = engine.createObject("Bed");
    bed.transform().setPosition({-2.0f, 0, 0});
    auto& solid = bed.addComponent<BoxCollider>();
    // Centred on x = -2, the box covers x from -3 to -1 and z from -1.5 to 1.5, squarely across
    // the straight line from the officer at -4.5 to the ring at 0.
    solid.size = Vec3(2.0f, 0.6f, 3.0f);
    solid.center = Vec3(0, 0.3f, 0);
    GameObject& officer = engine.createObject("Policemann");
    officer.addComponent<Animator>();
    WorldDressing dressing;
    std::vector<art::Part> parts;
    dressing.begin({1.0, 1.0f / 60.0f, false, false, {-9, 4, 0}});
    WorldDressing::Inherited a, b, c;
    dressing.dress(place, Mat4{}, a, parts);
    dressing.dress(bed, Mat4::translation({-2.0f, 0, 0}), b, parts);
    dressing.dress(officer, Mat4::translation({-4.5f, 0, 0}), c, parts);
    dressing.finish(parts);
    int dots = 0, onTheBed = 0;
    for (const art::Part& p : parts) {
        if (p.mesh != MeshKind::Disc || !p.emissive || p.color.r < 0.95f || p.color.a < 0.8f) continue;
        ++dots;
        const float x = p.model.m[12], z = p.model.m[14];
        if (x > -3.0f && x < -1.0f && z > -1.5f && z < 1.5f) ++onTheBed;
    }
    // Without this floor the next check would pass with no dots drawn.
    EXPECT_GT(dots, 4) << "the way is shown";
    EXPECT_EQ(onTheBed, 0) << "no dot on the bed";
}

}  // namespace
}  // namespace pd
