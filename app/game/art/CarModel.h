#pragma once
// A low-poly police car of about 2 x 1.7 x 4.4 m: body with bonnet and boot,
// cabin with windows, bumpers and lamps, four wheels that roll and steer,
// and the light bar. Change its proportions or colours here.

#include "app/game/art/CharacterModel.h"
#include "app/game/art/Part.h"

namespace pd::art {

struct CarLook {
    Color body{0.1f, 0.2f, 0.7f};
    Color stripe{0.96f, 0.96f, 0.96f};
    bool lightBar = true;
    bool lightsOn = false;
    bool snowOnRoof = false;
};

struct CarMotion {
    float wheelTurn = 0;  // degrees the wheels have rolled
    float steer = 0;      // degrees the front wheels point, + right
    float lean = 0;       // degrees the body rolls, + right side down
    float time = 0;       // seconds, for the flashing bar
    float driverDoor = 0; // degrees the driver's door stands open
};

void buildCar(const PartBuilder& root, const CarLook& look, const CarMotion& motion);

// The solid body (doors, bonnet and boot) and the glass cabin over it, in
// the car's frame: whoever sits inside must fit within the two.
struct ShellBox { Vec3 centre, size; };
constexpr ShellBox kBodyShell{{0, 0.64f, 0}, {1.9f, 0.64f, 4.3f}};
// The cabin meets the body (no slit at the waist) and is tall enough for a
// seated grown-up in a cap.
constexpr ShellBox kCabinShell{{0, 1.325f, -0.25f}, {1.7f, 0.75f, 2.1f}};

// Seats a person in the car: the driver with hands on the wheel, or the
// passenger behind the passenger's seat with hands cuffed behind the back.
// `time` drives their breathing and glances.
enum class Seat { Driver, Back };
void buildOccupant(const PartBuilder& car, Seat seat, const CharacterLook& look, float time);
// Where the feet of a person seated there go, in the car's frame, for the
// riding or driving pose.
Vec3 seatedFeet(Seat seat, const CharacterLook& look);

}  // namespace pd::art
