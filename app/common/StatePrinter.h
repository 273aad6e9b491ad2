#pragma once
// Readable dumps of game state for people reading a scenario's output.

#include <string>

namespace pd {

class Engine;
class GameObject;

std::string describeObject(const GameObject& object, int depth = 1);
std::string describeStore(Engine& engine);

}  // namespace pd
