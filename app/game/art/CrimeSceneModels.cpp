#include "app/game/art/CrimeSceneModels.h"

namespace pd::art {

namespace {

const Color kFrame{0.42f, 0.28f, 0.16f}, kLeaf{0.55f, 0.38f, 0.22f}, kStep{0.62f, 0.45f, 0.3f},
    kRail{0.25f, 0.2f, 0.16f}, kWall{0.86f, 0.8f, 0.7f};

}  // namespace

void buildStairwell(const PartBuilder& b, bool open) {
    // The partition, 3 m across Z, with a door 1.2 m wide in its middle.
    for (float z : {-1.05f, 1.05f}) b.box({0, 1.5f, z}, {0.2f, 3.0f, 0.9f}, kWall);
    b.box({0, 2.6f, 0}, {0.2f, 0.8f, 1.2f}, kWall);
    for (float z : {-0.63f, 0.63f}) b.box({0, 1.1f, z}, {0.26f, 2.2f, 0.08f}, kFrame);
    b.box({0, 2.24f, 0}, {0.26f, 0.08f, 1.34f}, kFrame);
    // The leaf hinges on its south post and swings into the stairwell.
    PartBuilder hinge = b.at({0, 0, -0.58f}, Quat::euler(0, open ? -95.0f : 0.0f, 0));
    hinge.box({0, 1.08f, 0.58f}, {0.06f, 2.12f, 1.12f}, kLeaf, Surface::Wood);
    hinge.sphere({-0.06f, 1.05f, 1.0f}, {0.07f, 0.07f, 0.07f}, Color(0.85f, 0.7f, 0.3f));
    // A sign over the door: an arrow pointing up.
    b.box({-0.13f, 2.7f, 0}, {0.03f, 0.36f, 0.5f}, Color(0.15f, 0.3f, 0.65f));
    b.box({-0.15f, 2.64f, 0}, {0.02f, 0.18f, 0.07f}, Color::white());
    b.add(MeshKind::Wedge, {-0.15f, 2.8f, 0}, {0.02f, 0.1f, 0.2f}, Color::white(), Surface::Plain, false,
          Quat::euler(0, 90, 0));
    // Beyond it the stairs climb along the north side to a landing, 2.4 m up.
    const int steps = 8;
    for (int i = 0; i < steps; ++i) {
        float rise = 0.3f * static_cast<float>(i + 1);
        b.box({0.55f + 0.5f * static_cast<float>(i), rise / 2, 2.2f}, {0.5f, rise, 1.1f}, kStep, Surface::Wood);
    }
    b.box({5.3f, 2.33f, 2.2f}, {1.5f, 0.14f, 1.9f}, kStep, Surface::Wood);
    for (float x : {4.6f, 6.0f}) b.box({x, 1.13f, 1.3f}, {0.12f, 2.26f, 0.12f}, kRail);
    // The handrail along the open side and round the landing.
    b.add(MeshKind::Box, {2.35f, 1.95f, 1.68f}, {4.4f, 0.06f, 0.06f}, kRail, Surface::Plain, false,
          Quat::euler(0, 0, 28.6f));
    for (int i = 0; i < 4; ++i) {
        float x = 0.7f + 1.1f * static_cast<float>(i);
        float top = 0.3f * (x / 0.5f) + 0.95f;
        b.box({x, top / 2, 1.68f}, {0.04f, top, 0.04f}, kRail);
    }
    b.box({5.3f, 3.35f, 1.3f}, {1.5f, 0.06f, 0.06f}, kRail);
}

void buildPendantLamp(const PartBuilder& b, bool lit) {
    // The beam rests on posts at the room's north and south ends.
    b.box({0, 0.2f, 0}, {0.22f, 0.22f, 12.0f}, kFrame, Surface::Wood);
    for (float z : {-5.9f, 5.9f}) b.box({0, -1.35f, z}, {0.22f, 3.1f, 0.22f}, kFrame, Surface::Wood);
    b.cylinder({0, -0.1f, 0}, {0.02f, 0.4f, 0.02f}, kRail);
    b.cone({0, -0.42f, 0}, {0.6f, 0.3f, 0.6f}, Color(0.2f, 0.4f, 0.3f));
    Color bulb = lit ? Color(1.0f, 0.92f, 0.65f) : Color(0.75f, 0.72f, 0.6f);
    if (lit) b.glow(MeshKind::Sphere, {0, -0.56f, 0}, {0.2f, 0.2f, 0.2f}, bulb);
    else b.sphere({0, -0.56f, 0}, {0.2f, 0.2f, 0.2f}, bulb);
}

void buildFoundIdCard(const PartBuilder& b) {
    PartBuilder card = b.at({0, 0.012f, 0}, Quat::euler(0, 20, 0));
    card.box({}, {0.34f, 0.012f, 0.22f}, Color(0.93f, 0.9f, 0.82f));
    card.box({0, 0.008f, -0.085f}, {0.34f, 0.006f, 0.045f}, Color(0.16f, 0.3f, 0.62f));
    card.box({-0.09f, 0.008f, 0.02f}, {0.11f, 0.006f, 0.13f}, Color(0.72f, 0.8f, 0.88f));
    card.box({-0.09f, 0.011f, 0.01f}, {0.05f, 0.006f, 0.06f}, Color(0.78f, 0.57f, 0.42f));
    card.box({-0.09f, 0.011f, -0.02f}, {0.06f, 0.006f, 0.02f}, Color(0.55f, 0.3f, 0.15f));
    for (int i = 0; i < 3; ++i)
        card.box({0.07f, 0.008f, -0.02f + 0.035f * static_cast<float>(i)}, {0.13f, 0.006f, 0.012f},
                 Color(0.55f, 0.55f, 0.6f));
    card.box({0.08f, 0.009f, 0.06f}, {0.12f, 0.006f, 0.07f}, Color(0.45f, 0.32f, 0.18f, 0.5f));  // a stain
}

}  // namespace pd::art
