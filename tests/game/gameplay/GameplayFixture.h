#pragma once
// The gameplay scene "GamePlayMain" as the game builds it, with its parts
// found for the tests: the level controller, the player and its zone
// handler, the two cars, the ten level nodes, the cutscenes, the panels.
// Load it with load(). `levelCount` below ten cuts the level controller's
// tables short, as a faulty scene would have them.

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace pd {

class Animator;
class BoxCollider;
class CarConditioner;
class CarConditioner1;
class CarController;
class Collider;
class Conditioner;
class GameManager;
class GameObject;
class HudNavigationElement;
class HudNavigationSystem;
class PlayableDirector;
class Scene;
class Text;
class TimelineAsset;
class TimelineManager;

namespace testing {

struct GameplayFixture {
    explicit GameplayFixture(Engine& engine, int levelCount = 10);

    // Registers and loads the scene, then runs one frame (awake, start).
    void load();
    void frames(int count, double dt = 1.0 / 60.0);
    void seconds(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // The name of the cutscene asset the director plays, or "".
    std::string playing() const;
    // Enters or leaves a zone as the physics would report it.
    void enter(GameObject& zone);
    void exit(GameObject& zone);
    Collider& colliderOf(GameObject& zone);
    void findParts(Scene& scene);

    Engine& engine;
    int levelCount;

    GameManager* manager = nullptr;
    TimelineManager* timelines = nullptr;
    PlayableDirector* director = nullptr;
    GameObject* skipButton = nullptr;
    std::vector<TimelineAsset*> assets;
    GameObject* player = nullptr;
    Conditioner* conditioner = nullptr;
    Animator* playerAnim = nullptr;
    GameObject* car1 = nullptr;
    GameObject* car2 = nullptr;
    CarController* car1Controller = nullptr;
    CarController* car2Controller = nullptr;
    HudNavigationElement* car1Marker = nullptr;
    HudNavigationElement* car2Marker = nullptr;
    GameObject* car1Enter = nullptr;
    GameObject* car2Enter = nullptr;
    GameObject* levels = nullptr;
    std::vector<GameObject*> levelNodes;
    HudNavigationSystem* hud = nullptr;
    GameObject* taskPanel = nullptr;
    Animator* taskPanelAnim = nullptr;
    Text* missionBrief = nullptr;
    Text* startObjective = nullptr;
    Text* timer = nullptr;
    std::vector<Text*> dialogues;
    GameObject* christmasTask = nullptr;
    GameObject* winterStuff = nullptr;
    GameObject* winterGround = nullptr;
    GameObject* summerGround = nullptr;
    GameObject* santaHat = nullptr;
    GameObject* carScenery1 = nullptr;  // child 1 of car camera 1's grandparent
    GameObject* idPanel = nullptr;
    GameObject* wardrobe = nullptr;       // the "Customize" zone
    GameObject* wardrobePanel = nullptr;  // CustomizationPanel
    GameObject* notEnoughCash = nullptr;
    GameObject* prisoner = nullptr;
    GameObject* lights = nullptr;
    GameObject* car1Exit = nullptr;
    GameObject* car2Exit = nullptr;
    GameObject* playerModelShirts = nullptr;
    GameObject* playerModelTie = nullptr;
};

}  // namespace testing
}  // namespace pd
