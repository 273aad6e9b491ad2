#pragma once
// Decides, once a frame, what the window should sound like from what the
// game shows: the theme for the screen and season, the win fanfare and the
// fail sting, the car's engine pitched by its speed, the siren with the
// lights, a door as it opens, a chime when the task changes, a coin when cash comes in, and
// the music kept on, lowered, under the panels that ask the player to decide.
// The game itself only sets the listener volume; headless runs never get here.

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace pd {

class Animator;
class Engine;
class SoundPlayer;

class SoundDirector {
public:
    void update(Engine& engine, SoundPlayer& sound);

private:
    std::string music(Engine& engine) const;
    // Where the floors are: the buildings' ground plans, found once a scene.
    void findInteriors(Engine& engine);
    bool indoors(float x, float z) const;
    // The buildings' doors, heard as they swing open.
    struct Door { Ref<Animator> animator; std::string parameter; bool open = false; };
    void listenToDoors(SoundPlayer& sound);
    std::vector<Door> doors_;
    struct Plan { float x0, z0, x1, z1; };
    std::vector<Plan> interiors_;
    const void* scene_ = nullptr;
    std::string task_;
    int cash_ = -1;
    bool failed_ = false, driving_ = false;
};

}  // namespace pd
