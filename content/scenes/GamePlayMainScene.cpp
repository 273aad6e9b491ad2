/*
 * Builds the gameplay scene in two stages joined by one GameManager: the world stage creates it on
 * a root object, and the interface stage finds it again by that root's name, so the world has to
 * be built first.
 */
#include "content/gameplay/GameplayBuilders.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/gameplay/GameManager.h"

namespace pd::content {

void buildGamePlayMainWorld(Scene& scene) {
    GameManager& manager = scene.createRoot("GameManager").addComponent<GameManager>();
    gameplay::applyMissionData(manager);
    gameplay::buildTown(scene, manager);
    gameplay::buildPlayer(scene, manager);
    gameplay::buildCars(scene, manager);
    gameplay::buildLevels(scene, manager);
    gameplay::buildTimelines(scene, manager);
}

void buildGamePlayMainInterface(Scene& scene) {
    GameObject* root = scene.findRoot("GameManager");
    GameManager* manager = root ? root->getComponent<GameManager>() : nullptr;
    // With no manager from the world stage the interface is left out whole, since each builder
    // below needs it.
    if (!manager) return;
    gameplay::buildInterface(scene, *manager);
    gameplay::buildCutscenes(scene, *manager);
    gameplay::buildGuides(scene, *manager);
    gameplay::buildWorldTouches(scene, *manager);
    gameplay::addLevelPanelAds(*manager);
}

}  // namespace pd::content
