#pragma once
// A camera for looking at the world up close from a window script: placed
// beside an object, in the object's own frame, looking at it; it draws over
// every scene camera until it is taken away. Screenshots of people and cars
// up close use it; play never does.

#include <string>

#include "engine/math/Vec.h"

namespace pd {

class Engine;

// Puts the camera at `eye` in the frame of the object at `path` (so "behind
// the car" stays behind it whichever way it faces), looking at `target` in
// the same frame. False, with a reason, when there is no such object or no
// scene.
bool placeCloseUpCamera(Engine& engine, const std::string& path, Vec3 eye, Vec3 target, std::string& error);
void removeCloseUpCamera(Engine& engine);

}  // namespace pd
