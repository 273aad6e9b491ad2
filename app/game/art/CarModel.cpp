#include "app/game/art/CarModel.h"

#include <cmath>

#include "app/game/art/CharacterClips.h"

namespace pd::art {

namespace {

constexpr float kWheelRadius = 0.36f;
constexpr float kAxleX = 0.86f, kAxleZ = 1.38f;
// Where the seated hips go: low in the body, so that the head clears the
// roof and the legs stay inside the doors; the back seat far enough forward
// for cuffed hands behind the back to stay inside the rear window.
constexpr Vec3 kDriverHips{-0.42f, 0.55f, -0.2f};
constexpr Vec3 kBackHips{0.42f, 0.55f, -0.85f};
constexpr Vec3 kSteeringWheel{-0.42f, 1.0f, 0.38f};

void wheel(const PartBuilder& car, Vec3 at, float steer, float turn) {
    // The wheel's axle is X: a cylinder lying on its side, then rolled.
    PartBuilder hub = car.at(at, Quat::euler(0, steer, 0) * Quat::euler(turn, 0, 0));
    Quat side = Quat::euler(0, 0, 90);
    hub.add(MeshKind::Cylinder, {}, {kWheelRadius * 2, 0.28f, kWheelRadius * 2}, Color(0.1f, 0.1f, 0.11f),
            Surface::Plain, false, side);
    float out = at.x > 0 ? 0.142f : -0.142f;
    hub.add(MeshKind::Cylinder, {out, 0, 0}, {0.42f, 0.02f, 0.42f}, Color(0.72f, 0.74f, 0.78f), Surface::Plain, false,
            side);
    // Two spokes across the rim, so the roll shows.
    hub.box({out * 1.08f, 0, 0}, {0.02f, 0.38f, 0.07f}, Color(0.3f, 0.3f, 0.33f));
    hub.box({out * 1.08f, 0, 0}, {0.02f, 0.07f, 0.38f}, Color(0.3f, 0.3f, 0.33f));
}

}  // namespace

void buildCar(const PartBuilder& root, const CarLook& look, const CarMotion& motion) {
    for (float x : {-kAxleX, kAxleX})
        for (float z : {-kAxleZ, kAxleZ}) wheel(root, {x, kWheelRadius, z}, z > 0 ? motion.steer : 0, motion.wheelTurn);

    // The body leans on its springs about a line near the axles.
    const PartBuilder body = root.at({0, 0.45f, 0}, Quat::euler(0, 0, -motion.lean)).at({0, -0.45f, 0});
    const Color dark(0.12f, 0.12f, 0.14f), glass(0.35f, 0.48f, 0.6f, 0.55f);
    body.bevel(kBodyShell.centre, kBodyShell.size, look.body);
    body.bevel({0, 0.97f, 1.45f}, {1.82f, 0.12f, 1.35f}, look.body);    // bonnet
    body.bevel({0, 0.97f, -1.65f}, {1.82f, 0.12f, 0.95f}, look.body);   // boot
    body.box({0, 0.62f, 0}, {1.93f, 0.22f, 2.3f}, look.stripe);         // doors' band
    body.box({0, 0.45f, 2.17f}, {1.92f, 0.2f, 0.14f}, dark);            // bumpers
    body.box({0, 0.45f, -2.17f}, {1.92f, 0.2f, 0.14f}, dark);
    body.box({0, 0.72f, 2.16f}, {1.0f, 0.18f, 0.04f}, dark);            // grille
    for (float side : {-1.0f, 1.0f}) {
        body.glow(MeshKind::Box, {0.68f * side, 0.76f, 2.16f}, {0.34f, 0.14f, 0.04f}, Color(1.0f, 0.97f, 0.85f));
        body.glow(MeshKind::Box, {0.7f * side, 0.78f, -2.16f}, {0.3f, 0.12f, 0.04f}, Color(0.9f, 0.1f, 0.08f));
        body.box({0.99f * side, 1.02f, 0.85f}, {0.08f, 0.1f, 0.16f}, dark);  // mirrors
    }
    if (motion.driverDoor > 0.5f) {
        // The doorway dark where the door stood, and the door swung out on
        // its front hinge, its window with it.
        const float doorFront = 0.45f, doorLength = 1.0f;
        body.box({-kBodyShell.size.x * 0.5f - 0.005f, 0.66f, doorFront - doorLength * 0.5f}, {0.02f, 0.5f, doorLength - 0.1f},
                 Color(0.08f, 0.08f, 0.1f));
        const PartBuilder door = body.at({-kBodyShell.size.x * 0.5f - 0.04f, 0, doorFront}, Quat::euler(0, motion.driverDoor, 0));
        door.box({0, 0.64f, -doorLength * 0.5f}, {0.06f, 0.62f, doorLength}, look.body);
        door.box({-0.01f, 0.62f, -doorLength * 0.5f}, {0.065f, 0.2f, doorLength}, look.stripe);
        door.add(MeshKind::Box, {0, 1.25f, -doorLength * 0.5f}, {0.04f, 0.55f, doorLength - 0.1f}, glass);
    }
    // Cabin: pillars and roof in body colour round see-through glass.
    body.add(MeshKind::Bevel, kCabinShell.centre, kCabinShell.size, glass);
    body.add(MeshKind::Cylinder, kSteeringWheel, {0.36f, 0.04f, 0.36f}, dark, Surface::Plain, false,
             Quat::euler(-65, 0, 0));
    // The roof, the pillars, the snow and the light bar stand on the cabin's top.
    const float top = kCabinShell.centre.y + kCabinShell.size.y * 0.5f;
    body.bevel({0, top + 0.02f, -0.3f}, {1.72f, 0.1f, 1.8f}, look.body);
    for (float x : {-0.82f, 0.82f})
        for (float z : {-1.25f, 0.75f}) body.box({x, kCabinShell.centre.y, z}, {0.08f, kCabinShell.size.y, 0.12f}, look.body);
    if (look.snowOnRoof) body.bevel({0, top + 0.12f, -0.3f}, {1.6f, 0.1f, 1.7f}, Color(0.97f, 0.98f, 1.0f));

    if (!look.lightBar) return;
    body.box({0, top + 0.12f, 0.05f}, {1.3f, 0.08f, 0.34f}, dark);
    // Red on the left, blue on the right, taking turns four times a second.
    bool redTurn = static_cast<int>(std::floor(motion.time * 4.0f)) % 2 == 0;
    for (int i = 0; i < 2; ++i) {
        bool red = i == 0;
        Color lamp = red ? Color(1.0f, 0.12f, 0.1f) : Color(0.15f, 0.35f, 1.0f);
        bool lit = look.lightsOn && red == redTurn;
        Vec3 at{red ? -0.33f : 0.33f, top + 0.24f, 0.05f};
        if (lit) {
            body.glow(MeshKind::Bevel, at, {0.55f, 0.17f, 0.3f}, lamp);
            body.glow(MeshKind::Sphere, at, {1.6f, 1.0f, 1.6f}, Color(lamp.r, lamp.g, lamp.b, 0.28f));
        } else {
            body.add(MeshKind::Bevel, at, {0.55f, 0.17f, 0.3f}, Color(lamp.r * 0.45f, lamp.g * 0.45f, lamp.b * 0.45f));
        }
    }
}

void buildOccupant(const PartBuilder& car, Seat seat, const CharacterLook& look, float time) {
    ClipWeights weights{};
    weights[static_cast<int>(seat == Seat::Driver ? Clip::Drive : Clip::Ride)] = 1;
    if (seat == Seat::Back) weights[static_cast<int>(Clip::Handcuffed)] = 1;
    // The model's joints scale with its height: the hips of a shorter
    // person sit as high on the seat as anyone's.
    buildCharacter(car.at(seatedFeet(seat, look)), look, sampleClips(weights, time, 0));
}

Vec3 seatedFeet(Seat seat, const CharacterLook& look) {
    float hipsAboveFeet = (0.88f - kRideHipsDrop) * look.height / 1.8f;
    Vec3 hips = seat == Seat::Driver ? kDriverHips : kBackHips;
    return {hips.x, hips.y - hipsAboveFeet, hips.z};
}

}  // namespace pd::art
