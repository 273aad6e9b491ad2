#pragma once
// A low-poly police car of about 2 x 1.5 x 4.4 m: body with bonnet and boot,
// cabin with windows, bumpers and lamps, four wheels that roll and steer,
// and the light bar. Change its proportions or colours here.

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
};

void buildCar(const PartBuilder& root, const CarLook& look, const CarMotion& motion);

// Where the driver's feet go in the car's frame, and the back seat's.
constexpr Vec3 kDriverSeat{-0.42f, 0.08f, -0.15f};
constexpr Vec3 kBackSeat{0.42f, 0.08f, -1.05f};

}  // namespace pd::art
