/*
 * Loads the real gameplay scene for tests and keeps raw pointers to the parts they inspect. `load`
 * registers the game's two builders with `findParts` as a third stage, so the look-up runs on a
 * finished hierarchy, and then steps one frame. After that, `enter` and `exit` call the player's
 * zone handler directly, while `frames` advances the engine. The pointers stay null until `load`
 * has run, so it must come before the other helpers that use them.
 */
#include "tests/game/gameplay/GameplayFixture.h"

#include "content/scenes/Scenes.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/services/hudnav/HudNavigationElement.h"
#include "engine/services/hudnav/HudNavigationSystem.h"
#include "engine/services/vehicle/CarController.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Conditioner.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelLayout.h"
#include "game/gameplay/Stuff_Checker.h"
#include "game/world/cars/CarConditioner.h"
#include "game/world/cars/CarConditioner1.h"
#include "game/world/cutscenes/TimelineManager.h"

namespace pd::testing {

GameplayFixture::GameplayFixture(Engine& e, int levels_) : engine(e), levelCount(levels_) {}

// The scene as the game builds it; the fixture only finds its parts.
void GameplayFixture::findParts(Scene& scene) {
    GameObject* root = scene.findRoot("GameManager");
    // Without the root object or its component the look-up ends here and the pointers below keep
    // the values they had, so a test can check `manager` first.
    manager = root ? root->getComponent<GameManager>() : nullptr;
    if (!manager) return;
    GameManager& gm = *manager;
    // A level short of scene data, as a faulty scene would have it.
    for (auto* list : {&gm.TaskInfo, &gm.ObjectiveTasks})
        if (list->size() > static_cast<std::size_t>(levelCount)) list->resize(static_cast<std::size_t>(levelCount));
    // The tables are only ever cut, never grown: with `levelCount` 3 a table of ten keeps entries
    // 0 to 2, and with the default of 10 a table of ten is untouched.
    if (gm.times.size() > static_cast<std::size_t>(levelCount)) gm.times.resize(static_cast<std::size_t>(levelCount));

    timelines = gm.TimeLtlineController->getComponent<TimelineManager>();
    director = timelines->playableDirector.get();
    skipButton = timelines->SkipButton ? &timelines->SkipButton->gameObject() : nullptr;
    // The lists are emptied before filling, so loading twice with one fixture does not leave
    // pointers to the earlier scene's objects in front of the new ones.
    assets.clear();
    for (const auto& asset : timelines->Custscens) assets.push_back(asset.get());

    player = gm.Player.get();
    conditioner = player->getComponent<Conditioner>();
    playerAnim = player->getComponent<Animator>();
    auto* dresser = player->getComponentInChildren<Stuff_Checker>();
    santaHat = dresser->santaHat.get();
    playerModelShirts = dresser->Shirts.get();
    playerModelTie = dresser->Tie.get();

    car1 = gm.car1.get();
    car2 = gm.car2.get();
    // Parked out of sight until the set-up shows it, so the tests see which
    // levels do.
    car1->setActive(false);
    car1Controller = car1->getComponent<CarController>();
    car2Controller = car2->getComponent<CarController>();
    car1Marker = car1->getComponent<HudNavigationElement>();
    car2Marker = car2->getComponent<HudNavigationElement>();
    car1Enter = car1->findChild("CarEnter1");
    car2Enter = car2->findChild("CarEnter2");
    auto* zones1 = car1->getComponent<CarConditioner>();
    car1Exit = zones1->playerPos.get();
    prisoner = zones1->Prisoner1.get();
    lights = zones1->Lights.get();
    car2Exit = car2->getComponent<CarConditioner1>()->playerPos.get();
    // This part has no field of its own in the manager, so it is reached by position: two parents
    // up from the camera, then down by the layout's index. Moving the camera within its rig
    // changes what is found.
    carScenery1 = gm.carCam1->parent()->parent()->child(layout::carRig::kWinterScenery);

    levels = gm.levels.get();
    levelNodes.clear();
    for (const auto& node : levels->children()) levelNodes.push_back(node.get());
    hud = gm.hudNavSys->getComponent<HudNavigationSystem>();
    taskPanel = gm.taskPanel();
    taskPanelAnim = taskPanel->getComponent<Animator>();
    missionBrief = gm.MissionBrief.get();
    startObjective = gm.StartObjective.get();
    timer = gm.timertxt.get();
    dialogues.clear();
    for (const auto& line : gm.playerDialougesTexts) dialogues.push_back(line.get());
    christmasTask = gm.christmassTask.get();
    winterStuff = gm.winterStuff.get();
    winterGround = gm.winterGround.get();
    summerGround = gm.summerGround.get();
    idPanel = gm.IdChoosePanel.get();
    // Found by name, one level at a time, so "Home" and "Customize" must keep their names and
    // nesting.
    wardrobe = gm.Env->findChild("Home")->findChild("Customize");
    wardrobePanel = gm.CustomizationPanel.get();
    notEnoughCash = gm.NotEnoughCashPanel.get();
}

void GameplayFixture::load() {
    // The game's own builders, with the fixture's look-up as a last stage.
    engine.scenes().registerScene(
        "GamePlayMain", 5,
        {content::buildGamePlayMainWorld, content::buildGamePlayMainInterface, [this](Scene& s) { findParts(s); }});
    engine.scenes().loadScene("GamePlayMain");
    engine.scenes().endOfFrame();
    // The tests read the scene as it stands after this single frame of 1/60 s.
    engine.step(1.0 / 60.0);
}

void GameplayFixture::frames(int count, double dt) {
    for (int i = 0; i < count; ++i) engine.step(dt);
}

// A missing director and an idle one both give the empty string, so callers can compare names
// without a null check.
std::string GameplayFixture::playing() const {
    TimelineAsset* asset = director ? director->playing() : nullptr;
    return asset ? asset->gameObject().name() : std::string();
}

Collider& GameplayFixture::colliderOf(GameObject& zoneObject) { return *zoneObject.getComponent<BoxCollider>(); }

// The physics step is bypassed, so the player's position does not matter; the zone object must
// itself carry a `BoxCollider`.
void GameplayFixture::enter(GameObject& zoneObject) { conditioner->onTriggerEnter(colliderOf(zoneObject)); }

void GameplayFixture::exit(GameObject& zoneObject) { conditioner->onTriggerExit(colliderOf(zoneObject)); }

}  // namespace pd::testing
