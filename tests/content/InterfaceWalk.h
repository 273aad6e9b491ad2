#pragma once
// Walks the game through every screen and panel a player can reach, the way
// the scenario files drive it, and hands each state to a check. The layout
// and translation tests share the walk, so a new panel is checked by both
// once it is added here.

#include <functional>
#include <string>

namespace pd {
class Engine;
namespace testing {

// `language` is a column of the translation table; the walk sets it as the
// player's stored choice before the main menu opens (the language prompt
// itself is checked in English, as a fresh install shows it).
using StateCheck = std::function<void(Engine& engine, const std::string& state)>;
// Returns the scenario output when a step of the walk failed, else empty.
std::string walkInterface(const std::string& language, const StateCheck& check);

}  // namespace testing
}  // namespace pd
