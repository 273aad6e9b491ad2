#pragma once
// The things players handle and look for, and the street furniture: each a
// builder in its own frame (feet on the floor at the origin, facing +Z), with
// its measures in metres written out so they can be changed here.

#include "app/game/art/Part.h"

namespace pd::art {

// Task places and what is carried.
void buildBulbBox(const PartBuilder& b);
void buildChristmasTree(const PartBuilder& b, bool decorated, float time);
void buildStove(const PartBuilder& b);
void buildKitchenCounter(const PartBuilder& b, float length);
void buildDiningTable(const PartBuilder& b, bool breakfast);
void buildChair(const PartBuilder& b, Color color);
// A chair's seat top, and the front of its back, in the chair's frame (it faces +Z).
constexpr float kChairSeatTop = 0.48f, kChairBackFront = -0.17f;
void buildTray(const PartBuilder& b);
// Where a grown-up in the Carry clip holds the box of bulbs (by its sides)
// and the tray (on the hands), from the carrier's feet.
constexpr Vec3 kCarriedBulbBox{0, 1.01f, 0.43f}, kCarriedTray{0, 1.245f, 0.44f};
void buildWardrobe(const PartBuilder& b);
void buildBedding(const PartBuilder& b);  // on the bed block's top
void buildSofa(const PartBuilder& b);
void buildOfficeDesk(const PartBuilder& b);
void buildScanningDesk(const PartBuilder& b, float time);
void buildCell(const PartBuilder& b, float width, float depth);
void buildClue(const PartBuilder& b, int which);
void buildStallGoods(const PartBuilder& b, int variant);
void buildCafeTable(const PartBuilder& b, int variant);

// Street and park.
void buildTree(const PartBuilder& b, bool winter, int variant);
void buildBench(const PartBuilder& b);
void buildStreetLamp(const PartBuilder& b, bool winter, float time);
void buildBarrier(const PartBuilder& b, float length);
void buildFlowerBed(const PartBuilder& b, int variant);
void buildSnowmanFace(const PartBuilder& b);
// The mission marker on the ground at the next place: a pulsing ring, a
// light beam and sparkles rising in it. `scale` widens ring and beam (a
// stop the car drives into is wider than a spot reached on foot).
void buildBeacon(const PartBuilder& b, float time, float scale = 1.0f);
// Stripes across a road, `width` across and `depth` along the walk.
void buildCrossing(const PartBuilder& b, float width, float depth);

}  // namespace pd::art
