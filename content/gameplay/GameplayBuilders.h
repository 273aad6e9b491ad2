#pragma once
// The pieces of the "GamePlayMain" scene, one builder per group, so the
// small town here can give way to the full one piece by piece.

#include <cstddef>

namespace pd {
class CarController;
class GameManager;
class GameObject;
class Scene;
namespace content::gameplay {

// Ground, blocks, the places of the town and the seasonal scenery.
void buildTown(Scene& scene, GameManager& manager);
// Roads, pavements and city blocks round the places, the park, the market
// stalls; part of buildTown.
void buildStreets(GameObject& env);
// The pavements of the city blocks, where a car slows to a crawl.
void addPavementsAsKerbs(CarController& car);
// "Policemann" with its model, zone handler and walking controller, and the
// player camera rig.
void buildPlayer(Scene& scene, GameManager& manager);
// The two police cars, their cameras and the placement points of car 1.
void buildCars(Scene& scene, GameManager& manager);
// The ten level nodes: start points and each mission's own zones.
void buildLevels(Scene& scene, GameManager& manager);
// The timeline player, the cutscene catalogue (22 assets) and the controller.
void buildTimelines(Scene& scene, GameManager& manager);
// Times, task terms and wardrobe prices of the ten missions.
void applyMissionData(GameManager& manager);

// Canvas: task panel, timer, controls, panels of the level's outcome,
// identity check, wardrobe, subtitles.
void buildInterface(Scene& scene, GameManager& manager);
// The tracks and start/end events of the 22 cutscenes (needs the interface).
void buildCutscenes(Scene& scene, GameManager& manager);
// The navigation marker and off-screen arrow on each mission's next place
// (needs the interface and the cutscenes).
void buildGuides(Scene& scene, GameManager& manager);
// Lamps, a sign, a security camera, the thief's trail, the officer's steps
// and the wardrobe camera's pan: components that make the town react
// (needs the world and the level nodes).
void buildWorldTouches(Scene& scene, GameManager& manager);
// The ad placements of the win, fail and pause panels (needs the interface).
void addLevelPanelAds(GameManager& manager);

// Shared builders.
GameObject& zone(GameObject& parent, const char* name, float x, float z, float width = 3.0f, float depth = 3.0f,
                 bool tagged = true);
GameObject& block(GameObject& parent, const char* name, float x, float z, float width, float depth, float height,
                  float r, float g, float b);
GameObject& point(GameObject& parent, const char* name, float x, float z, float headingDegrees);
// A child created at the named index of the layout the level controller
// reads (LevelLayout.h); placeholders fill any gap before it.
GameObject& childAt(GameObject& parent, std::size_t index, const char* name);
// Logs a builder fault when `child` is not at `index` of `parent`.
void expectChildAt(GameObject& parent, std::size_t index, const GameObject& child);

}  // namespace content::gameplay
}  // namespace pd
