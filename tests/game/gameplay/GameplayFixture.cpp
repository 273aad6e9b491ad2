/*
 * Builds a complete gameplay scene in code and keeps raw pointers to the parts that tests inspect.
 * load() registers a builder under the scene name, loads it and steps one frame; the builder
 * creates the nodes and wires them into the manager, the cutscene objects, the player and the
 * cars. Tests then drive the scene through frames(), enter() and exit(). Many nodes are found by
 * child index, so the order in which children are created must be kept.
 */
#include "tests/game/gameplay/GameplayFixture.h"

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/services/hudnav/HudNavigationElement.h"
#include "engine/services/hudnav/HudNavigationSystem.h"
#include "engine/services/vehicle/CarController.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Conditioner.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Stuff_Checker.h"
#include "game/world/cars/CarConditioner.h"
#include "game/world/cars/CarConditioner1.h"
#include "game/world/cutscenes/Cutscene.h"
#include "game/world/cutscenes/TimelineController.h"
#include "game/world/cutscenes/TimelineEvents.h"
#include "game/world/cutscenes/TimelineManager.h"

namespace pd::testing {

namespace {

// Creates a child that is already off, so a test that later finds it active knows that the game
// switched it on.
GameObject& hidden(GameObject& parent, const std::string& name) {
    GameObject& o = parent.createChild(name);
    o.setActive(false);
    return o;
}

// A zone always gets a BoxCollider, which enter() and exit() need in order to report it to the
// player's zone handler.
GameObject& zone(GameObject& parent, const std::string& name, bool tagged = true) {
    GameObject& o = parent.createChild(name);
    o.addComponent<BoxCollider>().isTrigger = true;
    if (tagged) o.setTag("Trigger");
    return o;
}

Text& label(GameObject& parent, const std::string& name) { return parent.createChild(name).addComponent<Text>(); }

// A node with `count` hidden children named prefix0, prefix1, ...
GameObject& items(GameObject& parent, const std::string& name, int count, const std::string& prefix) {
    GameObject& o = parent.createChild(name);
    for (int i = 0; i < count; ++i) hidden(o, prefix + std::to_string(i));
    return o;
}

// Builds the rig with the pivot as child 0 and the scenery as child 1, and the camera below the
// pivot. Going two parents up from the camera and then to child 1 therefore reaches the scenery.
// Pass null for scenery when the caller does not need that node.
GameObject& cameraRig(Scene& scene, const std::string& name, GameObject*& camera, GameObject** scenery) {
    GameObject& rig = scene.createRoot(name);
    GameObject& pivot = rig.createChild("Pivot");
    GameObject& cam = pivot.createChild(name + "Camera");
    cam.addComponent<Camera>();
    camera = &cam;
    GameObject& extra = rig.createChild("Scenery");
    if (scenery) *scenery = &extra;
    return rig;
}

}  // namespace

// Builds nothing yet, so a test can fill the store between construction and load(). A smaller
// level count lets a test store a level that has no node.
GameplayFixture::GameplayFixture(Engine& e, int levels_) : engine(e), levelCount(levels_) {}

void GameplayFixture::load() {
    // The builder captures this, so the fixture must stay alive as long as the engine may load the
    // scene again.
    engine.scenes().registerScene("GamePlayMain", 5, [this](Scene& scene) {
        // A reload builds afresh: drop what the previous build listed.
        assets.clear();
        // The three lists grow by push_back and would keep pointers from the previous build; the
        // single pointers are simply overwritten.
        levelNodes.clear();
        dialogues.clear();
        GameManager& gm = scene.createRoot("GameManager").addComponent<GameManager>();
        manager = &gm;
        gm.Env = &scene.createRoot("Env");

        // Cutscenes: 22 assets of 3 s, each switching its event object on.
        GameObject& timelineRoot = scene.createRoot("TimelineManager");
        director = &timelineRoot.addComponent<PlayableDirector>();
        timelines = &timelineRoot.addComponent<TimelineManager>();
        timelineRoot.addComponent<TimelineController>();
        GameObject& all = timelineRoot.createChild("AllCutscenesAssets");
        timelines->AllCutscenesAssets = &all;
        timelines->playableDirector = director;
        // One index selects the same cutscene in the enum, the children of AllCutscenesAssets, the
        // fixture's assets and Custscens, because all are filled in this order.
        for (int i = 0; i < kCutsceneCount; ++i) {
            // playing() returns this object's name, so the strings expected in tests must match
            // cutsceneName().
            GameObject& assetObject = all.createChild(cutsceneName(static_cast<Cutscene>(i)));
            TimelineAsset& asset = assetObject.addComponent<TimelineAsset>();
            asset.duration = 3.0;
            GameObject& events = hidden(assetObject, "Events");
            events.addComponent<TimelineEvents>();
            asset.activate(events, 0.0, 3.0);
            assets.push_back(&asset);
            timelines->Custscens.push_back(&asset);
        }
        gm.TimeLtlineController = &timelineRoot;

        // Player with its model.
        GameObject& playerObject = scene.createRoot("Policemann");
        player = &playerObject;
        playerObject.setTag("Player");
        // Kinematic, so gravity and contacts do not move the player away from the start point that
        // tests compare with.
        playerObject.addComponent<Rigidbody>().isKinematic = true;
        playerObject.addComponent<BoxCollider>();
        playerAnim = &playerObject.addComponent<Animator>();
        conditioner = &playerObject.addComponent<Conditioner>();
        conditioner->tray = &hidden(playerObject, "Tray");
        conditioner->Bulbs = &hidden(playerObject, "BulbsProp");
        // Must stay the third child, after the tray and the bulbs: tests fetch the Stuff_Checker
        // through child(2) of the player.
        GameObject& model = playerObject.createChild("Model");
        Stuff_Checker& dresser = model.addComponent<Stuff_Checker>();
        // Each clothing category has items 0 to 4, so a stored index such as 12 points at nothing.
        dresser.Shirts = &items(model, "Shirts", 5, "Shirt");
        dresser.Pents = &items(model, "Pents", 5, "Pent");
        dresser.Tie = &items(model, "Tie", 5, "Tie");
        dresser.Shoes = &items(model, "Shoes", 5, "Shoe");
        dresser.Hats = &items(model, "Hats", 5, "Hat");
        dresser.hair = &items(model, "Hair", 2, "Hair");
        dresser.santaHat = santaHat = &hidden(model, "SantaHat");
        playerModelShirts = dresser.Shirts.get();
        playerModelTie = dresser.Tie.get();
        gm.Player = player;
        timelines->Player = player;

        GameObject* playerCamera = nullptr;
        // The manager gets the whole rig for the player but only the camera nodes for the two
        // cars.
        gm.playerCam = &cameraRig(scene, "PlayerRig", playerCamera, nullptr);
        GameObject* carCamera1 = nullptr;
        GameObject* carCamera2 = nullptr;
        cameraRig(scene, "CarRig1", carCamera1, &carScenery1);
        cameraRig(scene, "CarRig2", carCamera2, nullptr);
        gm.carCam1 = carCamera1;
        gm.carCam2 = carCamera2;

        // Cars.
        GameObject& c1 = scene.createRoot("police car");
        car1 = &c1;
        car1Controller = &c1.addComponent<CarController>();
        c1.addComponent<Rigidbody>().isKinematic = true;
        car1Marker = &c1.addComponent<HudNavigationElement>();
        // Starts disabled, so an enabled marker after setup is the result of the level's own
        // setup.
        car1Marker->setEnabled(false);
        CarConditioner& zones1 = c1.addComponent<CarConditioner>();
        c1.createChild("Driver");
        car1Enter = &zone(c1, "CarEnter1");
        zones1.playerPos = car1Exit = &c1.createChild("ExitPoint");
        // The exit points lie on opposite sides, x -2 for this car and x 2 for the other, so a
        // test can tell which one was used.
        car1Exit->transform().localPosition = Vec3(-2, 0, 0);
        zones1.Prisoner1 = prisoner = &hidden(c1, "Prisoner");
        zones1.Lights = lights = &hidden(c1, "Lights");
        // Hidden last, so the car being visible after setup is the manager's doing. The second car
        // stays active.
        c1.setActive(false);
        gm.car1 = car1;

        GameObject& c2 = scene.createRoot("Police Car01");
        car2 = &c2;
        car2Controller = &c2.addComponent<CarController>();
        c2.addComponent<Rigidbody>().isKinematic = true;
        car2Marker = &c2.addComponent<HudNavigationElement>();
        car2Marker->setEnabled(false);
        CarConditioner1& zones2 = c2.addComponent<CarConditioner1>();
        c2.createChild("Driver");
        car2Enter = &zone(c2, "CarEnter2");
        zones2.playerPos = car2Exit = &c2.createChild("ExitPoint");
        car2Exit->transform().localPosition = Vec3(2, 0, 0);
        // With ten levels the start points span x 0 to 90, so 100 keeps this car apart from them.
        c2.transform().localPosition = Vec3(100, 0, 0);
        gm.car2 = car2;

        gm.carPosOnce = &scene.createRoot("carPosOnce");
        gm.CarPosHomeReturn = &scene.createRoot("CarPosHomeReturn");
        gm.carPosFromMarket = &scene.createRoot("carPosFromMarket");
        gm.carPosToClues = &scene.createRoot("carPosToClues");
        gm.carPosFromClues = &scene.createRoot("carPosFromClues");
        // x grows before each use, so the five points land at 60, 70, 80, 90 and 100, in the order
        // of the list. Distinct places show which point a car was sent to.
        float x = 50.0f;
        for (GameObject* point : {gm.carPosOnce.get(), gm.CarPosHomeReturn.get(), gm.carPosFromMarket.get(),
                                  gm.carPosToClues.get(), gm.carPosFromClues.get()})
            point->transform().localPosition = Vec3(x += 10.0f, 0, -20);

        // Levels: start points, a task group (2) and an area with items (3).
        GameObject& levelRoot = scene.createRoot("Levels");
        levels = &levelRoot;
        // Children 0 to 3 are the player start, the car start, the tasks and the area, in that
        // order. Level 3, for example, puts the player at x 30 turned by 45 degrees and the car 5
        // units further along z turned by 90. The different angles reveal a swap of the two.
        for (int i = 0; i < levelCount; ++i) {
            GameObject& node = hidden(levelRoot, "Level" + std::to_string(i));
            GameObject& start = node.createChild("PlayerStart");
            start.transform().localPosition = Vec3(static_cast<float>(i) * 10.0f, 0, 0);
            start.transform().localRotation = Quat::euler(0, 45, 0);
            GameObject& carStart = node.createChild("CarStart");
            carStart.transform().localPosition = Vec3(static_cast<float>(i) * 10.0f, 0, 5);
            carStart.transform().localRotation = Quat::euler(0, 90, 0);
            hidden(node, "Tasks");
            GameObject& area = hidden(node, "Area");
            for (int k = 0; k < 5; ++k) hidden(area, "Item" + std::to_string(k));
            levelNodes.push_back(&node);
            // The texts carry the level number, so a test sees at once which entry was shown. Both
            // lists end up as long as the list of level nodes.
            gm.TaskInfo.push_back("Task " + std::to_string(i));
            gm.ObjectiveTasks.push_back("Objective " + std::to_string(i));
        }
        const float times[] = {240, 150, 150, 150, 240, 200, 300, 150, 150, 200};
        // Stops at ten because the array has ten entries; with a level count of 5 the manager gets
        // five times.
        for (int i = 0; i < levelCount && i < 10; ++i) gm.times.push_back(times[i]);
        gm.levels = levels;

        // Level 0's tree task: child 0 the tree's glow, child 1 the tree, then the bulbs.
        GameObject& tree = scene.createRoot("ChristmasTask");
        christmasTask = &tree;
        hidden(tree, "TreeGlow");
        GameObject& treeZone = zone(tree, "ChristmasTree");
        // The tree zone starts with its collider and marker off, while the collider of the bulbs
        // zone stays on.
        treeZone.getComponent<BoxCollider>()->setEnabled(false);
        treeZone.addComponent<HudNavigationElement>().setEnabled(false);
        treeZone.createChild("Plain");
        hidden(treeZone, "Decorated");
        zone(tree, "Bulbs");
        gm.christmassTask = christmasTask;

        // The winter props start hidden while both grounds start shown, so setup must act in
        // either season: show the props and hide the summer ground in Winter, or hide the winter
        // ground in Summer.
        gm.winterStuff = winterStuff = &hidden(scene.createRoot("Seasons"), "WinterStuff");
        gm.winterGround = winterGround = &scene.createRoot("WinterGround");
        gm.summerGround = summerGround = &scene.createRoot("SummerGround");
        gm.santaHats.push_back(&scene.createRoot("SantaHatOnShelf"));

        GameObject& nav = scene.createRoot("HUDNavigationSystem");
        hud = &nav.addComponent<HudNavigationSystem>();
        gm.hudNavSys = &nav;

        // Wardrobe zone: child 1 the model, child 3 its camera.
        GameObject& wardrobeZone = zone(scene.createRoot("Home"), "Customize");
        wardrobe = &wardrobeZone;
        wardrobeZone.createChild("Frame");
        GameObject& wardrobeModel = hidden(wardrobeZone, "Model");
        // Tests look the categories up by these names. Five items each match the five entries in
        // every price list below.
        for (const char* category : {"Shirts", "Pents", "Tie", "Shoes", "Hats"})
            items(wardrobeModel, category, 5, std::string(category) + "Item");
        wardrobeZone.createChild("Door");
        hidden(wardrobeZone, "WardrobeCamera");
        // Prices are indexed by item. The zeros belong to the items that setup marks as owned:
        // shirts and pents 0 and 1, tie 0 and shoes 0. Hats have no zero because none is given.
        gm.ShirtsPrices = {0, 0, 300, 600, 900};
        gm.PentsPrices = {0, 0, 300, 600, 900};
        gm.TiePrices = {0, 200, 400, 600, 800};
        gm.ShoesPrices = {0, 250, 500, 750, 1000};
        gm.HatsPrices = {300, 450, 600, 750, 900};

        // Interface.
        GameObject& canvas = scene.createRoot("Canvas");
        GameObject& panel = canvas.createChild("TaskPanel");
        taskPanel = &panel;
        // Off at first, so finding the panel active after load() proves that setup opened it.
        panel.setActive(false);
        taskPanelAnim = &panel.addComponent<Animator>();
        gm.MissionBrief = missionBrief = &label(panel, "MissionBrief");
        GameObject& objectivePanel = hidden(canvas, "MainObjectivePanel");
        gm.MainObjectivePanel = &objectivePanel;
        gm.StartObjective = startObjective = &label(objectivePanel, "StartObjective");
        gm.timertxt = timer = &label(canvas, "Timer");
        for (int i = 0; i < 12; ++i) {
            // The same label goes into both lists, so an index means the same line for the test
            // and for the manager.
            dialogues.push_back(&label(canvas, "Dialogue" + std::to_string(i)));
            gm.playerDialougesTexts.push_back(dialogues.back());
        }
        gm.Fade = &hidden(canvas, "Fade");
        gm.GameWinPanel = &hidden(canvas, "GameWinPanel");
        gm.GameFailedPanel = &hidden(canvas, "GameFailedPanel");
        gm.PausePanel = &hidden(canvas, "PausePanel");
        gm.SkipPanel = &hidden(canvas, "SkipPanel");
        gm.ExtraTimePanel = &hidden(canvas, "ExtraTimePanel");
        gm.loading = &hidden(canvas, "Loading");
        gm.Actionbtn = &hidden(canvas, "ActionButton");
        gm.doorBtn = &hidden(canvas, "DoorButton");
        gm.CarExitBtn = &hidden(canvas, "CarExitButton");
        // Left visible, unlike the buttons above, so a test can see the wardrobe hide it and bring
        // it back.
        gm.runBtn = &canvas.createChild("RunButton");
        GameObject& controls = canvas.createChild("GamePlayControls");
        controls.addComponent<Image>();
        controls.createChild("Stick").addComponent<Image>();
        gm.GamePlayControls = &controls;
        gm.car_controls = &hidden(canvas, "CarControls");
        GameObject& idChoose = hidden(canvas, "IdChoosePanel");
        idPanel = &idChoose;
        // The order fixes the indexes: WrongCard is child 4 and Result child 5, and these two are
        // switched off below.
        for (const char* child : {"Title", "Card1", "Card2", "Slider", "WrongCard", "Result"}) idChoose.createChild(child);
        idChoose.child(4)->setActive(false);
        idChoose.child(5)->setActive(false);
        gm.IdChoosePanel = idPanel;
        GameObject& customization = hidden(canvas, "CustomizationPanel");
        wardrobePanel = &customization;
        // Tests address these parts by number: 6 shows for an owned item, 7 and 8 for one still to
        // be bought, and 9 holds the cash.
        for (int i = 0; i < 10; ++i) hidden(customization, "Part" + std::to_string(i));
        // The text sits one level down, as child 0 of the part, and that is where the tests read
        // it.
        label(*customization.child(8), "Price");
        label(*customization.child(9), "Cash");
        gm.CustomizationPanel = wardrobePanel;
        gm.NotEnoughCashPanel = notEnoughCash = &hidden(canvas, "NotEnoughCashPanel");
        GameObject& skip = canvas.createChild("SkipCutscene");
        skip.addComponent<Button>();
        skipButton = &skip;
        timelines->SkipButton = skip.getComponent<Button>();
    });
    // The builder must be registered before its name can be loaded. The step at the end is the
    // single frame that the timer expectations subtract.
    engine.scenes().loadScene("GamePlayMain");
    engine.scenes().endOfFrame();
    engine.step(1.0 / 60.0);
}

// Many small steps instead of one long one, so timers and updates see normal frame lengths.
// seconds() rounds to whole frames: 2.1 s becomes 126 steps.
void GameplayFixture::frames(int count, double dt) {
    for (int i = 0; i < count; ++i) engine.step(dt);
}

// Empty both before load(), when there is no director yet, and when the director plays nothing.
std::string GameplayFixture::playing() const {
    TimelineAsset* asset = director ? director->playing() : nullptr;
    return asset ? asset->gameObject().name() : std::string();
}

// Dereferences without a check, so the object must have a BoxCollider, as those made by zone() do.
Collider& GameplayFixture::colliderOf(GameObject& zoneObject) { return *zoneObject.getComponent<BoxCollider>(); }

// Calls the handler directly, without overlap or a physics step. A disabled collider therefore
// does not hold the event back; only the handler's own checks can.
void GameplayFixture::enter(GameObject& zoneObject) { conditioner->onTriggerEnter(colliderOf(zoneObject)); }

void GameplayFixture::exit(GameObject& zoneObject) { conditioner->onTriggerExit(colliderOf(zoneObject)); }

}  // namespace pd::testing
