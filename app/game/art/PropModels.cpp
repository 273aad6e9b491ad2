/*
 * Builds furniture, street pieces, plants and markers by appending coloured unit shapes to the
 * PartBuilder it is given. Small helpers for legs, plates and cups are shared between the pieces,
 * and the desk and café table place whole chairs through child frames. No state is kept:
 * twinkling, sweeping and pulsing are worked out from the time argument alone, so equal arguments
 * give equal parts. Sizes are full extents and positions are centres, so a part's top is its
 * centre plus half its height; many numbers below depend on that sum.
 */
#include "app/game/art/PropModels.h"

#include <algorithm>
#include <cmath>

#include "engine/services/hudnav/HudNavigationElement.h"

namespace pd::art {

namespace {

const Color kWood{0.55f, 0.36f, 0.2f}, kDarkWood{0.36f, 0.22f, 0.12f}, kMetal{0.55f, 0.57f, 0.6f},
    kCardboard{0.72f, 0.55f, 0.33f}, kWhite{0.96f, 0.96f, 0.94f};
// Shared by the box of bulbs and the tree's baubles, which both wrap their index with % 5; a
// change in the number of colours needs those updated.
const Color kBulbColours[] = {{1.0f, 0.2f, 0.2f}, {1.0f, 0.85f, 0.2f}, {0.2f, 0.8f, 0.3f}, {0.3f, 0.5f, 1.0f},
                              {1.0f, 0.5f, 0.9f}};

// Stands four legs on the frame's floor, h tall, with their centres 0.06 in from the edges of a w
// by d rectangle. Callers pass a rectangle a little smaller than the top, and a height that ends
// just inside it, so no gap shows.
void tableLegs(const PartBuilder& b, float w, float d, float h, Color c) {
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) b.box({x * (w / 2 - 0.06f), h / 2, z * (d / 2 - 0.06f)}, {0.06f, h, 0.06f}, c);
}

// Here `at` is the point on the surface where the plate stands, not its centre. The food's lower
// end sits at 0.01, inside the 0.02 thick plate, so it looks heaped on it rather than floating.
void plate(const PartBuilder& b, Vec3 at, Color food) {
    b.cylinder(at + Vec3{0, 0.01f, 0}, {0.26f, 0.02f, 0.26f}, kWhite);
    b.sphere(at + Vec3{0, 0.035f, 0}, {0.14f, 0.05f, 0.12f}, food);
}

void cup(const PartBuilder& b, Vec3 at, Color c) {
    b.cylinder(at + Vec3{0, 0.05f, 0}, {0.08f, 0.1f, 0.08f}, c);
    b.cylinder(at + Vec3{0, 0.095f, 0}, {0.065f, 0.01f, 0.065f}, Color(0.35f, 0.2f, 0.1f));
}

}  // namespace

void buildBulbBox(const PartBuilder& b) {
    b.bevel({0, 0.17f, 0}, {0.55f, 0.34f, 0.42f}, kCardboard);
    b.box({0, 0.345f, 0}, {0.5f, 0.01f, 0.38f}, Color(0.45f, 0.32f, 0.18f));
    for (int i = 0; i < 6; ++i) {
        // Four bulbs in one row and two in the other, shifted by half a gap: the first row stands
        // at x -0.18, -0.06, 0.06 and 0.18, the second at -0.12 and 0.
        float x = -0.18f + 0.12f * static_cast<float>(i % 4) + (i >= 4 ? 0.06f : 0), z = i < 4 ? -0.07f : 0.09f;
        b.glow(MeshKind::Sphere, {x, 0.39f, z}, {0.11f, 0.13f, 0.11f}, kBulbColours[i % 5]);
    }
    // A flap of the lid standing open, so it reads as a box from afar.
    b.add(MeshKind::Box, {0, 0.45f, -0.26f}, {0.52f, 0.24f, 0.02f}, kCardboard, Surface::Plain, false,
          Quat::euler(-20, 0, 0));
}

// The bare tree is the pot, trunk and needles; the baubles, star and presents come only when
// decorated, and only then does the time matter.
void buildChristmasTree(const PartBuilder& b, bool decorated, float time) {
    b.cylinder({0, 0.2f, 0}, {0.55f, 0.4f, 0.55f}, Color(0.7f, 0.2f, 0.15f));  // pot
    b.cylinder({0, 0.5f, 0}, {0.14f, 0.4f, 0.14f}, kDarkWood);
    const Color needles(0.1f, 0.42f, 0.2f);
    // The tiers overlap so the trunk never shows between them: they span 0.6 to 1.5, 1.25 to 2.05
    // and 1.85 to 2.55.
    const float tiers[][3] = {{1.05f, 1.7f, 0.9f}, {1.65f, 1.35f, 0.8f}, {2.2f, 0.95f, 0.7f}};  // height, width, tall
    for (const auto& t : tiers) b.cone({0, t[0], 0}, {t[1], t[2], t[1]}, needles);
    if (!decorated) return;
    // Baubles in rings round the tiers, twinkling in turn, and a star.
    int n = 0;
    // Higher rings are narrower and hold fewer baubles, 8, 6 and 4, following the cones inward. n
    // keeps counting across the rings, so colours and twinkling do not start afresh on each.
    for (int ring = 0; ring < 3; ++ring) {
        float y = 0.8f + 0.55f * static_cast<float>(ring), r = 0.72f - 0.2f * static_cast<float>(ring);
        int count = 8 - ring * 2;
        for (int i = 0; i < count; ++i, ++n) {
            // Angle in radians, the index as a share of a full turn; the middle ring starts half a
            // gap round, so its baubles do not line up with the first ring's start.
            float a = (static_cast<float>(i) + 0.5f * static_cast<float>(ring)) / static_cast<float>(count) * 6.2832f;
            // Each bauble runs a half-second cycle and is bright for 60% of it, 0.37 of a cycle
            // after its neighbour. At time 0 the third one (n = 2) is at 0.74 and so is dim, while
            // the fourth wraps from 1.11 to 0.11 and is bright.
            bool bright = std::fmod(time * 2.0f + static_cast<float>(n) * 0.37f, 1.0f) < 0.6f;
            Color c = kBulbColours[n % 5];
            if (!bright) c = {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f};
            b.glow(MeshKind::Sphere, {std::cos(a) * r, y, std::sin(a) * r}, {0.12f, 0.12f, 0.12f}, c);
        }
    }
    b.glow(MeshKind::Bevel, {0, 2.72f, 0}, {0.26f, 0.26f, 0.08f}, Color(1.0f, 0.85f, 0.2f));
    b.box({0, 0.08f, 0.55f}, {0.3f, 0.16f, 0.25f}, Color(0.3f, 0.5f, 0.9f));  // presents
    b.box({0.35f, 0.1f, 0.45f}, {0.22f, 0.2f, 0.22f}, Color(0.9f, 0.3f, 0.4f));
}

void buildStove(const PartBuilder& b) {
    b.bevel({0, 0.45f, 0}, {0.75f, 0.9f, 0.65f}, Color(0.9f, 0.9f, 0.88f));
    b.box({0, 0.9f, 0}, {0.72f, 0.02f, 0.62f}, Color(0.12f, 0.12f, 0.13f));
    for (float x : {-0.18f, 0.18f})
        for (float z : {-0.15f, 0.15f}) b.cylinder({x, 0.915f, z}, {0.2f, 0.01f, 0.2f}, Color(0.3f, 0.3f, 0.32f));
    // The layers on this ring are stacked by height: ring top at 0.92, glow to 0.925, pan from
    // 0.93 to 0.97, then the egg. Moving one means moving those above it.
    b.glow(MeshKind::Cylinder, {0.18f, 0.92f, 0.15f}, {0.16f, 0.01f, 0.16f}, Color(1.0f, 0.35f, 0.1f));
    b.box({0, 0.42f, 0.33f}, {0.6f, 0.45f, 0.02f}, Color(0.15f, 0.15f, 0.16f));   // oven door
    b.box({0, 0.7f, 0.34f}, {0.5f, 0.03f, 0.03f}, kMetal);                       // handle
    // A frying pan with an egg on the lit ring.
    b.cylinder({0.18f, 0.95f, 0.15f}, {0.3f, 0.04f, 0.3f}, Color(0.15f, 0.15f, 0.15f));
    b.box({0.18f, 0.95f, 0.38f}, {0.04f, 0.03f, 0.2f}, Color(0.15f, 0.15f, 0.15f));
    b.cylinder({0.18f, 0.975f, 0.15f}, {0.16f, 0.01f, 0.13f}, kWhite);
    b.sphere({0.18f, 0.98f, 0.15f}, {0.06f, 0.03f, 0.06f}, Color(1.0f, 0.75f, 0.1f));
}

void buildKitchenCounter(const PartBuilder& b, float length) {
    b.box({0, 0.44f, 0}, {0.7f, 0.88f, length}, Color(0.75f, 0.82f, 0.78f));
    // The worktop sticks out 2 cm beyond the cabinet on each side.
    b.box({0, 0.9f, 0}, {0.74f, 0.04f, length + 0.04f}, Color(0.85f, 0.82f, 0.75f), Surface::Paving);
    // Handles start 0.35 from one end and repeat every 0.6 until the other end. A length of 2 gets
    // three, at -0.65, -0.05 and 0.55; a counter of 0.35 or shorter gets none.
    for (float z = -length / 2 + 0.35f; z < length / 2; z += 0.6f)
        b.box({0.36f, 0.6f, z}, {0.02f, 0.03f, 0.2f}, kMetal);  // drawer handles
    b.box({0, 1.55f, 0}, {0.4f, 0.6f, length}, Color(0.75f, 0.82f, 0.78f));  // wall cupboards
}

void buildDiningTable(const PartBuilder& b, bool breakfast) {
    b.bevel({0, 0.74f, 0}, {1.6f, 0.07f, 1.0f}, kWood, Surface::Wood);
    tableLegs(b, 1.5f, 0.9f, 0.72f, kDarkWood);
    b.box({0, 0.78f, 0}, {1.4f, 0.005f, 0.3f}, Color(0.85f, 0.2f, 0.2f));  // runner
    // Tableware stands at 0.78, just over the top's surface at 0.775 (0.74 plus half of 0.07).
    // These two plates are laid at diagonally opposite places whatever the meal.
    plate(b, {-0.4f, 0.78f, -0.28f}, Color(0.95f, 0.8f, 0.35f));
    plate(b, {0.4f, 0.78f, 0.28f}, Color(0.95f, 0.8f, 0.35f));
    if (!breakfast) return;
    plate(b, {0.4f, 0.78f, -0.28f}, Color(0.9f, 0.6f, 0.3f));
    cup(b, {-0.15f, 0.78f, -0.3f}, kWhite);
    cup(b, {0.15f, 0.78f, 0.3f}, Color(0.3f, 0.5f, 0.8f));
    b.cylinder({0, 0.86f, 0}, {0.1f, 0.16f, 0.1f}, Color(0.95f, 0.6f, 0.1f, 1.0f));  // juice
    b.sphere({-0.1f, 0.82f, 0.15f}, {0.09f, 0.08f, 0.09f}, Color(0.9f, 0.2f, 0.15f));
    b.sphere({0.02f, 0.82f, 0.18f}, {0.09f, 0.08f, 0.09f}, Color(0.95f, 0.8f, 0.2f));
}

// The seat is 0.06 thick and centred 0.03 below kChairSeatTop, which puts its upper face exactly
// on that constant; the backrest's front face meets kChairBackFront the same way. Changing a
// thickness means changing its 0.03 too. The legs have a fixed height and do not follow the
// constant.
void buildChair(const PartBuilder& b, Color c) {
    b.bevel({0, kChairSeatTop - 0.03f, 0}, {0.45f, 0.06f, 0.45f}, c);
    tableLegs(b, 0.42f, 0.42f, 0.43f, kDarkWood);
    b.bevel({0, 0.78f, kChairBackFront - 0.03f}, {0.45f, 0.6f, 0.06f}, c);
}

// The frame's origin is the tray's underside, and the food stands at 0.03, its upper face.
void buildTray(const PartBuilder& b) {
    b.bevel({0, 0.015f, 0}, {0.55f, 0.03f, 0.38f}, kMetal);
    plate(b, {-0.1f, 0.03f, 0}, Color(0.95f, 0.8f, 0.35f));
    cup(b, {0.17f, 0.03f, -0.08f}, kWhite);
    b.box({0.17f, 0.05f, 0.1f}, {0.12f, 0.04f, 0.09f}, Color(0.85f, 0.6f, 0.3f));  // toast
}

void buildWardrobe(const PartBuilder& b) {
    b.bevel({0, 1.1f, 0}, {1.7f, 2.2f, 0.62f}, kWood, Surface::Wood);
    b.box({0, 2.25f, 0}, {1.8f, 0.1f, 0.7f}, kDarkWood);
    // Two open doors showing the clothes on their rail.
    b.box({0, 1.1f, 0.2f}, {1.56f, 2.0f, 0.3f}, Color(0.25f, 0.16f, 0.1f));
    b.cylinder({0, 1.85f, 0.22f}, {0.03f, 1.5f, 0.03f}, kMetal);
    const Color clothes[] = {{0.55f, 0.75f, 0.95f}, {0.16f, 0.22f, 0.45f}, {0.8f, 0.3f, 0.3f}, {0.9f, 0.9f, 0.9f},
                             {0.3f, 0.55f, 0.35f}};
    for (int i = 0; i < 5; ++i)
        b.bevel({-0.56f + 0.28f * static_cast<float>(i), 1.45f, 0.22f}, {0.22f, 0.7f, 0.06f}, clothes[i]);
    // The sign mirrors both the position and the turn, so the two doors open away from each other.
    for (float side : {-1.0f, 1.0f}) {
        b.add(MeshKind::Box, {side * 1.15f, 1.1f, 0.55f}, {0.8f, 2.0f, 0.04f}, kWood, Surface::Wood, false,
              Quat::euler(0, side * 60.0f, 0));
    }
    b.bevel({1.35f, 0.9f, 0}, {0.6f, 1.8f, 0.05f}, Color(0.75f, 0.85f, 0.95f));  // mirror beside it
}

// The head end is at -Z: the mattress begins at -0.9, the pillow lies between -1.375 and -0.925,
// and the headboard's face is at -1.4, so the pieces follow one another without cutting into each
// other.
void buildBedding(const PartBuilder& b) {
    b.bevel({0, 0.08f, 0.25f}, {1.9f, 0.16f, 2.3f}, Color(0.55f, 0.65f, 0.9f), Surface::Fabric);
    b.bevel({0, 0.14f, -1.15f}, {1.3f, 0.18f, 0.45f}, kWhite);
    b.box({0, 0.5f, -1.45f}, {2.0f, 1.0f, 0.1f}, kDarkWood);  // headboard
}

void buildSofa(const PartBuilder& b) {
    const Color c(0.35f, 0.5f, 0.55f);
    b.bevel({0, 0.25f, 0}, {2.0f, 0.5f, 0.9f}, c, Surface::Fabric);
    b.bevel({0, 0.65f, -0.35f}, {2.0f, 0.6f, 0.25f}, c, Surface::Fabric);
    // The arms reach 5 cm past the seat's ends, which keeps their outer faces off the seat's own.
    for (float x : {-0.95f, 0.95f}) b.bevel({x, 0.45f, 0}, {0.2f, 0.5f, 0.9f}, c);
    b.bevel({-0.5f, 0.55f, -0.1f}, {0.4f, 0.35f, 0.15f}, Color(0.9f, 0.7f, 0.3f));  // cushion
}

void buildOfficeDesk(const PartBuilder& b) {
    b.bevel({0, 0.74f, 0}, {1.8f, 0.06f, 0.85f}, kWood, Surface::Wood);
    b.box({-0.68f, 0.37f, 0}, {0.4f, 0.72f, 0.8f}, kDarkWood);  // drawers, in from the top's edge
    b.box({0.85f, 0.37f, 0}, {0.06f, 0.72f, 0.8f}, kDarkWood);
    b.bevel({0.3f, 1.0f, -0.25f}, {0.6f, 0.4f, 0.05f}, Color(0.15f, 0.15f, 0.17f));  // monitor
    // The lit panel starts at the monitor's front face (-0.25 + 0.025) and stands 1 cm proud of
    // it, since level with it the two would flicker.
    b.glow(MeshKind::Box, {0.3f, 1.0f, -0.22f}, {0.54f, 0.34f, 0.01f}, Color(0.45f, 0.7f, 0.95f));
    b.box({0.3f, 0.79f, 0.1f}, {0.45f, 0.02f, 0.16f}, Color(0.2f, 0.2f, 0.22f));    // keyboard
    b.box({-0.45f, 0.79f, 0.05f}, {0.3f, 0.03f, 0.4f}, kWhite);                        // papers
    // The half turn sets the chair the opposite way round to the desk, whose screen looks out
    // along +Z.
    buildChair(b.at({0.3f, 0, 0.75f}, Quat::euler(0, 180, 0)), Color(0.2f, 0.25f, 0.4f));
}

void buildScanningDesk(const PartBuilder& b, float time) {
    b.bevel({0, 0.5f, 0}, {1.6f, 1.0f, 0.7f}, Color(0.3f, 0.35f, 0.45f));
    b.box({0, 1.01f, 0}, {1.64f, 0.03f, 0.74f}, Color(0.85f, 0.85f, 0.85f));
    // The scanner with its moving red line, and the identity cards fanned out.
    b.bevel({-0.4f, 1.1f, 0}, {0.55f, 0.14f, 0.45f}, Color(0.15f, 0.15f, 0.17f));
    // Swings 0.18 either way about every 2.5 seconds. With half the line's own 0.03 added it
    // reaches 0.195, staying on the scanner, which ends at 0.225.
    float sweep = std::sin(time * 2.5f) * 0.18f;
    b.glow(MeshKind::Box, {-0.4f, 1.175f, sweep}, {0.48f, 0.01f, 0.03f}, Color(1.0f, 0.15f, 0.1f));
    const Color cards[] = {{0.95f, 0.85f, 0.4f}, {0.5f, 0.8f, 0.95f}, {0.95f, 0.6f, 0.6f}};
    for (int i = 0; i < 3; ++i) {
        // The cards are turned -15, 0 and 15 degrees. Each has its own frame, so the photo placed
        // in it turns along with the card.
        PartBuilder card = b.at({0.25f + 0.2f * static_cast<float>(i), 1.035f, 0.05f}, Quat::euler(0, -15.0f + 15.0f * float(i), 0));
        card.bevel({}, {0.17f, 0.015f, 0.26f}, cards[i]);
        card.box({0, 0.009f, -0.05f}, {0.07f, 0.005f, 0.08f}, Color(0.55f, 0.45f, 0.4f));  // photo
    }
    b.bevel({0.6f, 1.3f, -0.25f}, {0.5f, 0.4f, 0.05f}, Color(0.15f, 0.15f, 0.17f));
    b.glow(MeshKind::Box, {0.6f, 1.3f, -0.22f}, {0.44f, 0.34f, 0.01f}, Color(0.4f, 0.95f, 0.6f));
}

// The frame's origin is the corner away from the bars, which stand along the far edges at x =
// width and z = depth; nothing is built on the other two sides.
void buildCell(const PartBuilder& b, float width, float depth) {
    // Bars on the two open sides of a corner: along X at the front, along Z at the side.
    const Color bars(0.3f, 0.32f, 0.36f);
    // Bars stand every 0.3 from 0, and the last gap takes what is left over: a width of 2 gives
    // seven bars up to 1.8, with 0.2 remaining to the corner.
    for (float x = 0; x <= width; x += 0.3f) b.cylinder({x, 1.25f, depth}, {0.05f, 2.5f, 0.05f}, bars);
    for (float z = 0; z <= depth; z += 0.3f) b.cylinder({width, 1.25f, z}, {0.05f, 2.5f, 0.05f}, bars);
    b.box({width / 2, 2.5f, depth}, {width, 0.08f, 0.08f}, bars);
    b.box({width, 2.5f, depth / 2}, {0.08f, 0.08f, depth}, bars);
    b.box({width / 2, 0.05f, depth / 2}, {width, 0.02f, depth}, Color(0.55f, 0.55f, 0.58f), Surface::Paving);
    // The bunk takes 70% of the depth and is centred, so it shrinks with the cell and leaves 15%
    // free at either end.
    b.bevel({0.4f, 0.45f, depth / 2}, {0.6f, 0.1f, depth * 0.7f}, kWood);  // bunk
}

// The tent is placed for every clue; 1 selects the vase and footprints, and any other number the
// bag and glove.
void buildClue(const PartBuilder& b, int which) {
    // A yellow evidence tent beside each clue, so it is found from across the room.
    b.add(MeshKind::Wedge, {0.55f, 0.15f, 0.3f}, {0.3f, 0.3f, 0.22f}, Color(1.0f, 0.85f, 0.1f));
    b.box({0.55f, 0.16f, 0.42f}, {0.08f, 0.1f, 0.01f}, Color(0.1f, 0.1f, 0.1f));
    if (which == 1) {
        // The broken vase and a muddy footprint trail.
        for (int i = 0; i < 5; ++i) {
            // Steps of 1.3 radians put five shards most of the way round a circle. The same number
            // times 40 serves as degrees for their heading, so each lies at a different angle.
            float a = static_cast<float>(i) * 1.3f;
            b.add(MeshKind::Cone, {std::cos(a) * 0.25f, 0.06f, std::sin(a) * 0.25f}, {0.16f, 0.12f, 0.1f},
                  Color(0.3f, 0.55f, 0.75f), Surface::Plain, false, Quat::euler(70, a * 40, 0));
        }
        // Alternates between x -0.3 and -0.1 while stepping 0.35 back along Z, like left and right
        // feet.
        for (int i = 0; i < 4; ++i)
            b.box({-0.3f + 0.2f * static_cast<float>(i % 2), 0.012f, -0.4f - 0.35f * static_cast<float>(i)},
                  {0.12f, 0.01f, 0.28f}, Color(0.3f, 0.2f, 0.12f));
    } else {
        // A dropped bag with a glove beside it.
        b.bevel({0, 0.15f, 0}, {0.5f, 0.3f, 0.28f}, Color(0.35f, 0.2f, 0.4f));
        // The size applies before the turn, so the 0.3 wide disc ends up on edge, 0.3 tall. It
        // spans 0.18 to 0.48, and the part above the bag's top at 0.3 shows as a handle.
        b.add(MeshKind::Cylinder, {0, 0.33f, 0}, {0.3f, 0.03f, 0.04f}, Color(0.2f, 0.1f, 0.2f), Surface::Plain, false,
              Quat::euler(0, 0, 90));
        b.bevel({-0.4f, 0.03f, 0.2f}, {0.18f, 0.05f, 0.22f}, Color(0.1f, 0.1f, 0.1f));
    }
}

void buildStallGoods(const PartBuilder& b, int variant) {
    const Color fruit[] = {{0.9f, 0.15f, 0.1f}, {1.0f, 0.6f, 0.1f}, {0.95f, 0.85f, 0.2f}, {0.35f, 0.7f, 0.2f},
                           {0.5f, 0.2f, 0.5f}};
    for (int crate = 0; crate < 3; ++crate) {
        // `at` is the middle of a crate's underside, 1 m up, so the goods need a surface at that
        // height beneath them.
        Vec3 at{-0.95f + 0.95f * static_cast<float>(crate), 1.0f, 0};
        b.box(at + Vec3{0, 0.09f, 0}, {0.8f, 0.18f, 0.6f}, kWood, Surface::Wood);
        // Neighbouring crates take consecutive fruits, wrapping at five: variant 4 gives entries
        // 4, 0 and 1. The variant has to be zero or more, as this index is not wrapped for
        // negatives the way pick does it.
        Color c = fruit[(variant + crate) % 5];
        // Two rows of three; each fruit's underside is at 0.13, below the crate's top at 0.18, so
        // they look piled in it.
        for (int i = 0; i < 6; ++i)
            b.sphere(at + Vec3{-0.24f + 0.24f * static_cast<float>(i % 3), 0.22f, i < 3 ? -0.12f : 0.12f},
                     {0.2f, 0.18f, 0.2f}, c);
    }
    // Corner posts holding the canopy.
    for (float x : {-1.55f, 1.55f})
        for (float z : {-0.8f, 0.8f}) b.cylinder({x, 1.25f, z}, {0.08f, 2.5f, 0.08f}, kDarkWood);
}

void buildCafeTable(const PartBuilder& b, int variant) {
    b.cylinder({0, 0.74f, 0}, {0.9f, 0.05f, 0.9f}, kWhite);
    b.cylinder({0, 0.37f, 0}, {0.08f, 0.74f, 0.08f}, Color(0.2f, 0.2f, 0.22f));
    b.cylinder({0, 0.02f, 0}, {0.45f, 0.04f, 0.45f}, Color(0.2f, 0.2f, 0.22f));
    // A pizza and drinks.
    b.cylinder({0, 0.78f, 0}, {0.42f, 0.02f, 0.42f}, Color(0.9f, 0.65f, 0.3f));
    b.cylinder({0, 0.795f, 0}, {0.36f, 0.01f, 0.36f}, Color(0.85f, 0.25f, 0.12f));
    for (int i = 0; i < 4; ++i) {
        // 1.6 radians is a little over a quarter turn, so the four pieces go round the pizza, and
        // the variant turns the pattern from table to table.
        float a = static_cast<float>(i + variant) * 1.6f;
        b.sphere({std::cos(a) * 0.1f, 0.805f, std::sin(a) * 0.1f}, {0.05f, 0.015f, 0.05f}, Color(0.95f, 0.9f, 0.7f));
    }
    cup(b, {0.3f, 0.765f, 0.2f}, Color(0.9f, 0.9f, 1.0f, 1.0f));
    for (float side : {-1.0f, 1.0f})
        buildChair(b.at({side * 0.8f, 0, 0}, Quat::euler(0, side * -90.0f, 0)), Color(0.75f, 0.2f, 0.2f));
}

void buildTree(const PartBuilder& b, bool winter, int variant) {
    // Three sizes, 1, 1.12 and 1.24, applied to heights but not to widths. The leaf colour uses
    // the same variant % 3, so size and colour change together.
    float h = 1.0f + 0.12f * static_cast<float>(variant % 3);
    b.cylinder({0, 1.3f * h, 0}, {0.28f, 2.6f * h, 0.28f}, Color(0.4f, 0.27f, 0.16f));
    if (winter) {
        // Bare branches with snow along them.
        for (int i = 0; i < 5; ++i) {
            // Degrees, unlike the radians used for cos and sin elsewhere here: five branches 72
            // apart make a full circle, and the variant turns the whole set by 20 each.
            float a = static_cast<float>(i * 72 + variant * 20);
            // The frame sits on the trunk where the branch starts, at 1.6, 1.9 or 2.2 times h. The
            // branch is 1.1 long and centred at 0.55 in it, so its foot stays at the joint however
            // it leans.
            PartBuilder branch = b.at({0, (1.6f + 0.3f * static_cast<float>(i % 3)) * h, 0}, Quat::euler(0, a, 50));
            branch.cylinder({0, 0.55f, 0}, {0.1f, 1.1f, 0.1f}, Color(0.38f, 0.26f, 0.16f));
            branch.box({0.04f, 0.55f, 0}, {0.06f, 1.0f, 0.1f}, Color(0.95f, 0.97f, 1.0f));
        }
        b.sphere({0, 2.7f * h, 0}, {0.5f, 0.35f, 0.5f}, Color(0.95f, 0.97f, 1.0f));
        // Leaving here keeps the leafy crown off the winter tree.
        return;
    }
    const Color leaves[] = {{0.2f, 0.5f, 0.22f}, {0.28f, 0.58f, 0.2f}, {0.16f, 0.44f, 0.25f}};
    Color leaf = leaves[variant % 3];
    b.sphere({0, 3.3f * h, 0}, {2.6f, 2.2f, 2.6f}, leaf);
    // The side clumps are a tenth lighter and about a tenth darker than the main one, so the crown
    // does not read as a single flat shape.
    b.sphere({0.7f, 2.8f * h, 0.3f}, {1.6f, 1.4f, 1.6f}, Color(leaf.r * 1.1f, leaf.g * 1.1f, leaf.b));
    b.sphere({-0.6f, 2.9f * h, -0.4f}, {1.7f, 1.5f, 1.7f}, Color(leaf.r * 0.9f, leaf.g * 0.92f, leaf.b));
}

void buildBench(const PartBuilder& b) {
    // Slats along Z on two iron frames; the back on the +X side.
    for (int i = 0; i < 3; ++i) b.bevel({-0.18f + 0.16f * float(i), 0.46f, 0}, {0.13f, 0.05f, 2.0f}, kWood);
    for (int i = 0; i < 2; ++i) b.bevel({0.3f, 0.68f + 0.18f * float(i), 0}, {0.05f, 0.13f, 2.0f}, kWood);
    for (float z : {-0.8f, 0.8f}) {
        // The frame's top at 0.44 reaches 5 mm into the slats, whose undersides are at 0.435, so
        // no gap shows.
        b.box({0.05f, 0.22f, z}, {0.55f, 0.44f, 0.06f}, Color(0.15f, 0.15f, 0.17f));
        b.box({0.3f, 0.65f, z}, {0.04f, 0.45f, 0.06f}, Color(0.15f, 0.15f, 0.17f));  // thinner than the slats it holds
    }
}

void buildStreetLamp(const PartBuilder& b, bool winter, float time) {
    const Color pole(0.2f, 0.22f, 0.25f);
    b.cylinder({0, 2.2f, 0}, {0.14f, 4.4f, 0.14f}, pole);
    b.cylinder({0, 0.15f, 0}, {0.3f, 0.3f, 0.3f}, pole);
    b.box({0.45f, 4.35f, 0}, {0.9f, 0.08f, 0.08f}, pole);
    b.bevel({0.85f, 4.2f, 0}, {0.4f, 0.18f, 0.3f}, pole);
    // Hangs below the lamp head, whose underside is at 4.11, so the light can be seen from the
    // street.
    b.glow(MeshKind::Box, {0.85f, 4.1f, 0}, {0.32f, 0.03f, 0.22f}, Color(1.0f, 0.92f, 0.7f));
    if (!winter) {
        b.sphere({0, 3.2f, 0.18f}, {0.45f, 0.35f, 0.3f}, Color(0.85f, 0.3f, 0.5f));  // hanging flowers
        return;
    }
    // A wreath and a short string of Christmas lights up the pole.
    b.add(MeshKind::Cylinder, {0, 3.3f, 0.1f}, {0.55f, 0.1f, 0.55f}, Color(0.12f, 0.4f, 0.18f), Surface::Plain, false,
          Quat::euler(90, 0, 0));
    b.sphere({0, 3.08f, 0.16f}, {0.12f, 0.12f, 0.08f}, Color(0.85f, 0.1f, 0.1f));
    const Color lights[] = {{1.0f, 0.25f, 0.2f}, {1.0f, 0.85f, 0.25f}, {0.3f, 0.9f, 0.4f}, {0.35f, 0.55f, 1.0f}};
    for (int i = 0; i < 6; ++i) {
        // Each light is 2.1 radians, about a third of a turn, further round the pole and 0.4
        // higher, winding from 0.6 up to 2.6.
        float a = static_cast<float>(i) * 2.1f;
        // One light in three is dark, and the pattern moves on twice a second. At the start lights
        // 0 and 3 are off, half a second later 2 and 5, so the dark spots run down the pole.
        bool on = (static_cast<int>(time * 2.0f) + i) % 3 != 0;
        Color c = lights[i % 4];
        if (!on) c = {c.r * 0.4f, c.g * 0.4f, c.b * 0.4f};
        b.glow(MeshKind::Sphere, {std::cos(a) * 0.1f, 0.6f + 0.4f * static_cast<float>(i), std::sin(a) * 0.1f},
               {0.09f, 0.09f, 0.09f}, c);
    }
}

void buildBarrier(const PartBuilder& b, float length) {
    // Red and white boards along X on posts: the town ends here.
    int boards = std::max(1, static_cast<int>(length / 1.2f));
    // The boards stretch to fill the length exactly: 5 m gives four boards of 1.25, and anything
    // under 1.2 still gets one.
    float step = length / static_cast<float>(boards);
    for (int i = 0; i < boards; ++i) {
        float x = -length / 2 + step * (static_cast<float>(i) + 0.5f);
        Color c = i % 2 ? Color(0.95f, 0.95f, 0.95f) : Color(0.85f, 0.12f, 0.1f);
        b.box({x, 0.9f, 0}, {step, 0.3f, 0.08f}, c);
        // The lower row swaps the colours of the upper one, giving a chequered pattern.
        b.box({x, 0.45f, 0}, {step, 0.2f, 0.08f}, i % 2 ? Color(0.85f, 0.12f, 0.1f) : Color(0.95f, 0.95f, 0.95f));
    }
    // Five posts at the ends and quarters. The extra 0.01 absorbs rounding in the repeated
    // additions, which could otherwise drop the last post. The length has to be above zero for the
    // loop to advance.
    for (float x = -length / 2; x <= length / 2 + 0.01f; x += length / 4)
        b.box({x, 0.55f, 0}, {0.12f, 1.1f, 0.12f}, Color(0.3f, 0.3f, 0.32f));
    b.glow(MeshKind::Sphere, {-length / 2, 1.2f, 0}, {0.18f, 0.18f, 0.18f}, Color(1.0f, 0.6f, 0.1f));
    b.glow(MeshKind::Sphere, {length / 2, 1.2f, 0}, {0.18f, 0.18f, 0.18f}, Color(1.0f, 0.6f, 0.1f));
}

void buildFlowerBed(const PartBuilder& b, int variant) {
    b.box({0, 0.12f, 0}, {1.6f, 0.24f, 0.7f}, Color(0.6f, 0.4f, 0.3f));
    b.box({0, 0.245f, 0}, {1.5f, 0.02f, 0.6f}, Color(0.35f, 0.25f, 0.15f));
    const Color petals[] = {{0.95f, 0.3f, 0.4f}, {1.0f, 0.85f, 0.2f}, {0.7f, 0.4f, 0.9f}, {1.0f, 1.0f, 1.0f}};
    for (int i = 0; i < 8; ++i) {
        // Flowers run along X and alternate between two rows. The stem below starts at 0.24, under
        // the soil's surface at 0.255, so it looks rooted.
        Vec3 at{-0.6f + 0.17f * static_cast<float>(i), 0.35f, i % 2 ? -0.12f : 0.14f};
        b.cylinder(at - Vec3{0, 0.05f, 0}, {0.03f, 0.12f, 0.03f}, Color(0.2f, 0.55f, 0.2f));
        b.sphere(at + Vec3{0, 0.04f, 0}, {0.13f, 0.08f, 0.13f}, petals[(i + variant) % 4]);
    }
}

void buildSnowmanFace(const PartBuilder& b) {
    // On the snowman's head (centre 1.25 m up, 0.6 m across).
    b.add(MeshKind::Cone, {0, 1.25f, 0.36f}, {0.08f, 0.25f, 0.08f}, Color(1.0f, 0.5f, 0.1f), Surface::Plain, false,
          Quat::euler(90, 0, 0));
    // These points lie about 0.296 from the head's centre, practically on its 0.3 radius, so the
    // eyes sit half out of the snow.
    for (float x : {-0.1f, 0.1f}) b.sphere({x, 1.35f, 0.26f}, {0.06f, 0.06f, 0.04f}, Color(0.1f, 0.1f, 0.1f));
    b.cylinder({0, 1.58f, 0}, {0.5f, 0.04f, 0.5f}, Color(0.12f, 0.12f, 0.14f));
    b.cylinder({0, 1.72f, 0}, {0.32f, 0.3f, 0.32f}, Color(0.12f, 0.12f, 0.14f));
    b.bevel({0, 0.98f, 0}, {0.7f, 0.1f, 0.7f}, Color(0.85f, 0.15f, 0.15f));  // scarf
}

void buildBeacon(const PartBuilder& b, float time, float scale, bool beam) {
    constexpr float kBeamBottom = 2.1f, kBeamHeight = 5.0f;
    const Color gold(1.0f, 0.78f, 0.1f);
    // Goes between 0 and 1 roughly every 1.6 seconds, and drives both the ring's size and the
    // beam's opacity.
    float pulse = 0.5f + 0.5f * std::sin(time * 4.0f);
    Quat flat = Quat::euler(90, 0, 0);
    // A diameter: the pulse breathes inward from the ring's outer edge.
    float ring = 2.0f * HudNavigationElement::kRingRadius * scale * (0.87f + 0.13f * pulse);
    // A dark amber rim round the ring, so it stands out on snow and pale paving too.
    b.add(MeshKind::Disc, {0, 0.095f, 0}, {ring * 1.1f, ring * 1.1f, 1}, Color(0.6f, 0.3f, 0.0f, 0.6f), Surface::Plain, true,
          flat);
    // The three discs lie at 0.095, 0.1 and 0.11, since at one height they would flicker through
    // each other. The wider rim beneath shows only as a border.
    b.add(MeshKind::Disc, {0, 0.1f, 0}, {ring, ring, 1}, Color(gold.r, gold.g, gold.b, 0.55f), Surface::Plain, true, flat);
    b.add(MeshKind::Disc, {0, 0.11f, 0}, {ring * 0.7f, ring * 0.7f, 1}, Color(1.0f, 0.95f, 0.7f, 0.35f), Surface::Plain,
          true, flat);
    if (!beam) return;
    // The beam stands over head height: a marker on a person (the thief)
    // would otherwise tint him gold in play and not in the cutscenes.
    b.add(MeshKind::Cylinder, {0, kBeamBottom + kBeamHeight * 0.5f, 0}, {scale, kBeamHeight, scale},
          Color(gold.r, gold.g, gold.b, 0.16f + 0.06f * pulse), Surface::Plain, true);
    // Sparkles climbing the beam in a slow spiral.
    for (int i = 0; i < 6; ++i) {
        // Each sparkle lives two seconds and then starts again; the sixths space the six evenly,
        // so they do not rise together.
        float age = std::fmod(time * 0.5f + static_cast<float>(i) / 6.0f, 1.0f);
        // About one and a half turns over the sparkle's life, with the starting angles spread
        // round the circle.
        float a = age * 9.0f + static_cast<float>(i) * 1.05f;
        // Shrinks from 0.2 to 0.04 on the way up, so the sparkle is at its smallest when it jumps
        // back to the bottom.
        float size = 0.16f * (1.0f - age) + 0.04f;
        b.glow(MeshKind::Sphere, {std::cos(a) * 0.45f, 0.3f + age * 4.0f, std::sin(a) * 0.45f}, {size, size, size},
               Color(1.0f, 0.95f, 0.6f));
    }
}

void buildCrossing(const PartBuilder& b, float width, float depth) {
    // Counts painted and bare strips together, each about 1 m wide, and the loop paints every
    // second one. A width of 5 gives five strips with three painted; the minimum of two keeps one
    // painted stripe beside a bare one.
    int stripes = std::max(2, static_cast<int>(width / 1.0f));
    float step = width / static_cast<float>(stripes);
    for (int i = 0; i < stripes; i += 2)
        b.add(MeshKind::Plane, {-width / 2 + step * (static_cast<float>(i) + 0.5f), 0.018f, 0}, {step, 1, depth},
              Color(0.93f, 0.93f, 0.9f));
}

}  // namespace pd::art
