#pragma once
// Placeholder until the collision world lands: the engine steps it at 50 Hz.

namespace pd {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    // One fixed step of `dt` seconds of game time: moves bodies, resolves
    // solid contacts, delivers trigger enter/exit.
    void step(float dt);
};

}  // namespace pd
