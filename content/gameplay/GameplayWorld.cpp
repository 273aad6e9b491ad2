// The small town of "GamePlayMain": Home at the south end of the main road
// (x = 6 is the northbound lane), the police station 110 m north, the market
// beyond it, the crime scene house east of the station, the restaurant west
// of it and the park south of home.

#include "content/gameplay/GameplayBuilders.h"

#include <array>

#include "content/screens/OutfitPalette.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/services/hudnav/HudNavigationElement.h"
#include "engine/services/hudnav/HudNavigationSystem.h"
#include "engine/services/indicator/OffScreenIndicator.h"
#include "engine/services/vehicle/CarController.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/gameplay/Conditioner.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelLayout.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/Stuff_Checker.h"
#include "game/world/cameras/CameraClearance.h"
#include "game/world/cameras/FollowBehind.h"
#include "game/world/cameras/OrbitCamera.h"
#include "game/world/cars/CarConditioner.h"
#include "game/world/cars/CarConditioner1.h"
#include "game/world/cutscenes/Cutscene.h"
#include "game/world/cutscenes/TimelineController.h"
#include "game/world/cutscenes/TimelineEvents.h"
#include "game/world/cutscenes/TimelineManager.h"
#include "game/world/thief/FieldOfView.h"
#include "game/world/thief/FollowWays.h"

namespace pd::content::gameplay {

namespace {

constexpr int kPlayerLayer = 8;
constexpr float kPlayerCameraPitch = 22.0f;

// Hands the same object back, so a build call can be wrapped where it stands: hide(childAt(...))
// creates a child, turns it off and still yields it for further setup.
GameObject& hide(GameObject& o) {
    o.setActive(false);
    return o;
}

GameObject& hidden(GameObject& parent, const char* name) { return hide(parent.createChild(name)); }

// Position and heading are relative to the parent, and the height is set to 0 whatever it was.
// Heading 0 looks along +z, which is north here, 90 east, 180 south and 270 west.
void pose(GameObject& o, float x, float z, float headingDegrees) {
    o.transform().localPosition = Vec3(x, 0, z);
    o.transform().localRotation = Quat::euler(0, headingDegrees, 0);
}

// Adds a renderer and nothing solid, so whatever is only painted can be walked and driven through.
// The offset moves the drawing and leaves the object's origin where it is, usually on the ground
// between the feet.
void paint(GameObject& o, Shape shape, Vec3 size, Color color, Vec3 offset = {}) {
    auto& r = o.addComponent<ShapeRenderer>();
    r.shape = shape;
    r.size = size;
    r.color = color;
    r.offset = offset;
}

// A node with five item children, as the outfit categories have.
GameObject& outfitCategory(GameObject& model, const char* name, Shape shape, Vec3 size, Vec3 offset) {
    // The colours are looked up by the category's name, so that name has to be one outfitColours
    // knows. The items become name0 to name4 in the order of the palette and start inactive, so a
    // new category shows nothing until an item is switched on.
    GameObject& category = model.createChild(name);
    const std::array<Color, 5>& colors = outfitColours(name);
    for (int i = 0; i < 5; ++i) {
        GameObject& item = category.createChild(std::string(name) + std::to_string(i));
        paint(item, shape, size, colors[i], offset);
        item.setActive(false);
    }
    return category;
}

// Builds the body out of painted parts and gives the Stuff_Checker its pointers to them. Offsets
// are heights above the model's feet. The tie is 0.02 deep and centred at z 0.16, so its back
// touches the shirt's front at 0.15. santaHat may be null: the wardrobe's model has none.
void dressableModel(GameObject& model, GameObject* santaHat) {
    auto& dresser = model.addComponent<Stuff_Checker>();
    dresser.Shirts = &outfitCategory(model, "Shirts", Shape::Box, {0.55f, 0.6f, 0.3f}, {0, 1.25f, 0});
    dresser.Pents = &outfitCategory(model, "Pents", Shape::Box, {0.5f, 0.8f, 0.28f}, {0, 0.55f, 0});
    dresser.Tie = &outfitCategory(model, "Tie", Shape::Box, {0.08f, 0.35f, 0.02f}, {0, 1.3f, 0.16f});
    dresser.Shoes = &outfitCategory(model, "Shoes", Shape::Box, {0.5f, 0.12f, 0.35f}, {0, 0.06f, 0.04f});
    dresser.Hats = &outfitCategory(model, "Hats", Shape::Cylinder, {0.32f, 0.15f, 0.32f}, {0, 1.85f, 0});
    GameObject& hair = model.createChild("Hair");
    paint(hair.createChild("Head"), Shape::Sphere, {0.32f, 0.32f, 0.32f}, Color(0.9f, 0.75f, 0.6f), {0, 1.7f, 0});
    paint(hair.createChild("Hair"), Shape::Sphere, {0.34f, 0.2f, 0.34f}, Color(0.25f, 0.15f, 0.1f), {0, 1.8f, 0});
    dresser.hair = &hair;
    dresser.santaHat = santaHat;
}

}  // namespace

// A trigger box that things pass through, 2.5 high with its centre at half that, so its bottom
// lies on the ground. Coordinates are relative to the parent: the office door's (8.6, 0) under the
// station at (-14, 120) comes out at world (-5.4, 120).
GameObject& zone(GameObject& parent, const char* name, float x, float z, float width, float depth, bool tagged) {
    GameObject& o = parent.createChild(name);
    o.transform().localPosition = Vec3(x, 0, z);
    auto& box = o.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = Vec3(width, 2.5f, depth);
    box.center = Vec3(0, 1.25f, 0);
    if (tagged) o.setTag("Trigger");
    return o;
}

// Collider and drawing share one size and centre, so what is seen is what is bumped into. The
// centre is half the height up while the origin stays on the ground: a wall 3 high is centred at
// 1.5, and children are placed from ground level.
GameObject& block(GameObject& parent, const char* name, float x, float z, float width, float depth, float height,
                  float r, float g, float b) {
    GameObject& o = parent.createChild(name);
    o.transform().localPosition = Vec3(x, 0, z);
    auto& box = o.addComponent<BoxCollider>();
    box.size = Vec3(width, height, depth);
    box.center = Vec3(0, height / 2, 0);
    paint(o, Shape::Box, box.size, Color(r, g, b), box.center);
    return o;
}

// A bare marker with a place and a heading, no collider and no drawing.
GameObject& point(GameObject& parent, const char* name, float x, float z, float headingDegrees) {
    GameObject& o = parent.createChild(name);
    pose(o, x, z, headingDegrees);
    return o;
}

// Pads the parent with empty "Spare" children until the next one lands on the wanted index: with
// two children and index 3, one spare is added and the new child comes fourth. It cannot insert,
// so on one parent call it with rising indices. If the parent is already too full, the child goes
// on the end and the check below logs it.
GameObject& childAt(GameObject& parent, std::size_t index, const char* name) {
    while (parent.childCount() < index) parent.createChild("Spare");
    GameObject& child = parent.createChild(name);
    expectChildAt(parent, index, child);
    return child;
}

// Compares addresses, not names, so a second child with the same name does not pass. A mismatch is
// logged and building carries on, so the log is the place to look after the order of children has
// changed.
void expectChildAt(GameObject& parent, std::size_t index, const GameObject& child) {
    if (parent.child(index) != &child)
        Log::error("Scene builder: " + child.path() + " should be child " + std::to_string(index) + " of " +
                   parent.path() + ", where the level controller looks for it.");
}

// Fills in the manager's pointers to the environment, the seasonal objects and the hat on the
// rack. The places stand at fixed coordinates which the level zones, the start poses and the
// streets repeat as numbers of their own, so moving a building means changing those as well.
void buildTown(Scene& scene, GameManager& m) {
    GameObject& env = scene.createRoot("Env");
    m.Env = &env;
    // The ground itself is the season's (winterGround or summerGround).
    GameObject& sun = env.createChild("Sun");
    sun.transform().localRotation = Quat::euler(50, -30, 0);  // from high up, so roofs and streets are lit
    sun.addComponent<Light>();

    // Home: bedroom, kitchen, dining table, living room; the front door faces the road.
    GameObject& home = env.createChild("Home");
    // The Home node stays at the origin, so these are world coordinates. The walls enclose x -14
    // to -2 and z -16 to 0, and the zones for breakfast, tray, tree and dinner are placed inside
    // that box by number.
    block(home, "BackWall", -8, -16, 12, 0.4f, 3, 0.9f, 0.85f, 0.75f);
    block(home, "SideWall", -14, -8, 0.4f, 16, 3, 0.9f, 0.85f, 0.75f);
    block(home, "FrontWallLeft", -11, -0.2f, 6, 0.4f, 3, 0.9f, 0.85f, 0.75f);
    // The door opening runs from x -8 to -5.25, where the door zone is.
    block(home, "FrontWallRight", -3.6f, -0.2f, 3.3f, 0.4f, 3, 0.9f, 0.85f, 0.75f);
    block(home, "EastWall", -2, -8, 0.4f, 16, 3, 0.9f, 0.85f, 0.75f);
    GameObject& homeDoor = zone(home, "Door", -6.5f, 0.6f, 2.5f, 2.5f, false);
    homeDoor.addComponent<Animator>();
    homeDoor.createChild("Frame");
    // The leaf takes its index from the Frame made just before it, since block only appends. Its z
    // of -0.8 undoes the zone's 0.6, which puts the panel at z -0.2, in line with the front wall,
    // while the zone reaches to both sides of it.
    expectChildAt(homeDoor, layout::door::kLeaf, block(homeDoor, "Panel", 0, -0.8f, 1.6f, 0.2f, 2.4f, 0.5f, 0.3f, 0.15f));
    block(home, "Bed", -12, -13, 2, 3, 0.6f, 0.4f, 0.5f, 0.8f);

    GameObject& wardrobe = zone(home, "Customize", -4, -14, 2.5f, 2.5f);
    wardrobe.createChild("Cabinet");
    // The cabinet, the model, the mirror and the camera rig are created in the order of their
    // indices. Swapping two of these steps would shift the children that are looked up by number.
    GameObject& wardrobeModel = hide(childAt(wardrobe, layout::wardrobeZone::kModel, "WardrobeModel"));
    wardrobeModel.transform().localPosition = Vec3(0, 0, -1);
    dressableModel(wardrobeModel, nullptr);
    wardrobeModel.getComponent<Stuff_Checker>()->setEnabled(false);  // the wardrobe shows items by hand
    wardrobe.createChild("Mirror");
    GameObject& wardrobeCamera = hide(childAt(wardrobe, layout::wardrobeZone::kCamera, "WardrobeCameraRig"));
    GameObject& wardrobeLens = wardrobeCamera.createChild("WardrobeCamera");
    // The camera stands 2.5 in front of the zone's middle and is turned by 180 degrees to look
    // back at the model, which stands 1 behind the middle: 3.5 apart, with a tilt of 10 degrees
    // downwards.
    wardrobeLens.transform().localPosition = Vec3(0, 1.5f, 2.5f);
    wardrobeLens.transform().localRotation = Quat::euler(10, 180, 0);
    wardrobeLens.addComponent<Camera>().depth = 5;

    // Seasons.
    GameObject& seasons = scene.createRoot("Seasons");
    GameObject& winterStuff = hidden(seasons, "WinterStuff");
    for (Vec3 at : {Vec3(16, 0, -6), Vec3(-20, 0, -64), Vec3(18, 0, 100), Vec3(-12, 0, 210)}) {
        GameObject& snowman = winterStuff.createChild("Snowman");
        snowman.transform().localPosition = at;
        paint(snowman, Shape::Sphere, {1, 1, 1}, Color::white(), {0, 0.5f, 0});
        paint(snowman.createChild("Head"), Shape::Sphere, {0.6f, 0.6f, 0.6f}, Color::white(), {0, 1.25f, 0});
    }
    m.winterStuff = &winterStuff;
    // Both grounds lie at 0.005, just under the asphalt at 0.01, so the roads stay visible on
    // either. Since the two planes coincide, one should be shown at a time; at the start it is the
    // winter one.
    GameObject& winterGround = seasons.createChild("WinterGround");
    paint(winterGround, Shape::Plane, {500, 1, 500}, Color(0.92f, 0.95f, 1.0f), {0, 0.005f, 0});
    m.winterGround = &winterGround;
    GameObject& summerGround = hidden(seasons, "SummerGround");
    paint(summerGround, Shape::Plane, {500, 1, 500}, Color(0.4f, 0.65f, 0.3f), {0, 0.005f, 0});
    m.summerGround = &summerGround;
    // Hangs under Seasons and not under WinterStuff, so switching the snowmen off leaves it alone;
    // the manager reaches it through santaHats. Its position is in world coordinates, just inside
    // the front wall of the house.
    GameObject& shelfHat = seasons.createChild("SantaHatOnCoatRack");
    shelfHat.transform().localPosition = Vec3(-8, 1.8f, -1);
    paint(shelfHat, Shape::Cylinder, {0.3f, 0.3f, 0.3f}, Color::red());
    m.santaHats.push_back(&shelfHat);

    // Police station: office door, office desk and scanning desk behind it.
    GameObject& station = env.createChild("PoliceStation");
    // Walls and door below are relative to this point, and the building covers world x -22 to -6
    // and z 112 to 128. The two front walls leave z 118 to 122 open towards the main road. The
    // office and scanning zones of the levels use world coordinates and do not move along.
    station.transform().localPosition = Vec3(-14, 0, 120);
    block(station, "WestWall", -8, 0, 0.4f, 16, 4, 0.6f, 0.65f, 0.8f);
    block(station, "NorthWall", 0, 8, 16, 0.4f, 4, 0.6f, 0.65f, 0.8f);
    block(station, "FrontWallNorth", 8, 5, 0.4f, 6, 4, 0.6f, 0.65f, 0.8f);
    block(station, "FrontWallSouth", 8, -5, 0.4f, 6, 4, 0.6f, 0.65f, 0.8f);
    block(station, "SouthWall", 0, -8, 16, 0.4f, 4, 0.6f, 0.65f, 0.8f);
    GameObject& officeDoor = zone(station, "Door", 8.6f, 0, 2.5f, 2.5f, false);
    officeDoor.addComponent<Animator>();
    officeDoor.createChild("Frame");
    expectChildAt(officeDoor, layout::door::kLeaf, block(officeDoor, "Panel", -0.6f, 0, 0.2f, 1.8f, 3, 0.3f, 0.3f, 0.5f));

    // Crime scene house, east of the station: ground floor, stairs door, upstairs.
    GameObject& house = env.createChild("CrimeSceneHouse");
    // The west walls leave 4 open, from z 118 to 122 in the world. The clue zones belong to the
    // levels and are given in world coordinates, so they have to be shifted by hand along with the
    // house.
    house.transform().localPosition = Vec3(120, 0, 120);
    block(house, "WestWallNorth", -6, 4, 0.4f, 4, 3, 0.7f, 0.6f, 0.5f);
    block(house, "WestWallSouth", -6, -4, 0.4f, 4, 3, 0.7f, 0.6f, 0.5f);
    GameObject& houseDoor = zone(house, "Door", -6.6f, 0, 2.5f, 2.5f, false);
    houseDoor.addComponent<Animator>();
    houseDoor.createChild("Frame");
    expectChildAt(houseDoor, layout::door::kLeaf, block(houseDoor, "Panel", 0.6f, 0, 0.2f, 1.8f, 2.6f, 0.5f, 0.3f, 0.15f));
    GameObject& stairs = block(house, "Stairs", 4, 0, 0.4f, 3, 3, 0.55f, 0.45f, 0.35f);
    stairs.addComponent<Animator>();
    // The zone is a child of the stairs, so it moves with them. It spans world x 122 to 124 and
    // ends in the middle of the thin block, on the side from which someone coming through the
    // front door approaches.
    zone(stairs, "DoorInternal", -1, 0, 2, 3, false);

    block(env, "Market", 20, 235, 20, 12, 4, 0.85f, 0.55f, 0.3f);
    GameObject& restaurant = block(env, "Restaurant", -120, 128, 16, 12, 4, 0.8f, 0.3f, 0.3f);
    GameObject& sign = restaurant.createChild("Sign");  // over the front door, clear of heads
    paint(sign, Shape::Box, {10, 1.6f, 0.3f}, Color(0.95f, 0.8f, 0.2f), {0, 5, -6.3f});
    paint(sign.createChild("Pizza"), Shape::Cylinder, {1.4f, 0.2f, 1.4f}, Color(0.85f, 0.3f, 0.1f), {0, 5, -6.6f});
    // The streets do not look at the buildings placed above. They keep clear of a fixed list of
    // areas, kKeptClear, so a place that is moved or enlarged here needs its entry there changed
    // too.
    buildStreets(env);
}

// Has to run before buildTimelines, which copies m.Player. Inside, the order matters as well: the
// walker's view and the indicator's camera can be set only once the lens exists.
void buildPlayer(Scene& scene, GameManager& m) {
    GameObject& player = scene.createRoot("Policemann");
    player.setTag("Player");
    player.setLayer(kPlayerLayer);  // what the thief's eyes look for
    auto& body = player.addComponent<Rigidbody>();
    body.isKinematic = false;
    auto& box = player.addComponent<BoxCollider>();
    box.size = Vec3(0.6f, 1.8f, 0.6f);
    box.center = Vec3(0, 0.9f, 0);
    player.addComponent<Animator>();
    auto& conditioner = player.addComponent<Conditioner>();
    auto& walker = player.addComponent<PlayerMovement>();

    GameObject& tray = hidden(player, "Tray");
    paint(tray, Shape::Box, {0.5f, 0.05f, 0.35f}, Color(0.8f, 0.8f, 0.8f), {0, 1.1f, 0.4f});
    conditioner.tray = &tray;
    GameObject& bulbs = hidden(player, "Bulbs");
    paint(bulbs, Shape::Box, {0.35f, 0.25f, 0.35f}, Color(0.9f, 0.8f, 0.2f), {0, 1.1f, 0.4f});
    conditioner.Bulbs = &bulbs;
    GameObject& model = player.createChild("PlayerModel");
    // Created before dressableModel because that function takes the pointer. It is separate from
    // the five items under Hats and sits slightly higher, at 1.9 instead of 1.85.
    GameObject& santaHat = hidden(model, "SantaHat");
    paint(santaHat, Shape::Cylinder, {0.34f, 0.25f, 0.34f}, Color::red(), {0, 1.9f, 0});
    dressableModel(model, &santaHat);
    m.Player = &player;

    // Player camera rig: child 0's child 0 carries the camera. The rig
    // follows the player's feet and turns with a drag; the pivot at chest
    // height is what tilts, so the player stays in frame.
    GameObject& rig = scene.createRoot("PlayerCameraRig");
    GameObject& pivot = childAt(rig, layout::playerRig::kPivot, "Pivot");
    pivot.transform().localPosition = Vec3(0, 1.5f, 0);
    GameObject& lens = childAt(pivot, layout::playerRig::kCamera, "Main Camera");
    // Relative to the pivot at 1.5, so the lens starts 6 above the feet and 9 behind them. Looking
    // down 22 degrees, its line of sight drops about 3.6 over those 9 and passes the player about
    // 2.4 above the ground, a little over his head.
    lens.transform().localPosition = Vec3(0, 4.5f, -9);
    lens.transform().localRotation = Quat::euler(kPlayerCameraPitch, 0, 0);
    auto& camera = lens.addComponent<Camera>();
    auto& orbit = rig.addComponent<OrbitCamera>();  // after the lens: it looks for the camera when it wakes
    orbit.m_Target = &player;
    orbit.m_UpdateType = UpdateType::LateUpdate;  // after the walk, so the view never lags a frame
    orbit.m_MoveSpeed = 8.0f;
    // The same constant as the lens's own rotation, so the orbit and the lens begin at one angle.
    // It should stay within the tilt limits set below, 20 to 30.
    orbit.xRotationAngleCam = kPlayerCameraPitch;
    orbit.m_TiltMax = 30.0f;  // further down would look through the pavement
    orbit.m_TiltMin = 20.0f;
    orbit.m_TurnSmoothing = 12.0f;  // a drag or a follow eases in rather than jumping
    rig.addComponent<FollowBehind>();
    rig.addComponent<CameraClearance>();  // after the orbit: it shortens the arm the orbit has just placed
    m.playerCam = &rig;
    m.MainCamera = &camera;
    walker.view = &lens;

    GameObject& nav = scene.createRoot("HUDNavigationSystem");
    nav.addComponent<HudNavigationSystem>();
    m.hudNavSys = &nav;
    GameObject& indicator = scene.createRoot("OffScreenIndicator");
    indicator.addComponent<OffScreenIndicator>().camera = &camera;
    m.Indicator = &indicator;
}

namespace {

// Builds what both police cars share. The car is returned and the object holding its camera comes
// back through cameraOut, still inactive; the caller adds the conditioner that suits the car,
// together with its exit point.
GameObject& policeCar(Scene& scene, const char* name, const char* enterZone, Color color, GameObject*& cameraOut,
                      const char* cameraName) {
    GameObject& car = scene.createRoot(name);
    auto& body = car.addComponent<Rigidbody>();
    body.isKinematic = true;  // parked until someone drives it
    auto& box = car.addComponent<BoxCollider>();
    box.size = Vec3(2.0f, 1.5f, 4.4f);
    box.center = Vec3(0, 0.75f, 0);
    paint(car, Shape::Box, box.size, color, box.center);
    // Appends the 20 city cells to this car's own list, so one call per car is enough: a second
    // would enter the cells twice.
    addPavementsAsKerbs(car.addComponent<CarController>());
    auto& marker = car.addComponent<HudNavigationElement>();
    marker.setEnabled(false);
    GameObject& engineSound = car.createChild("Engine");  // child 0: off when the car is parked at a stop
    engineSound.transform().localPosition = Vec3(0, 0.5f, -2.2f);
    // The enter zone sits by the driver's door.
    // The car's ring lies on it: a ring round the car's middle would be under
    // the car, out of the zone's reach.
    marker.ground = &zone(car, enterZone, -2.2f, 0.3f, 2.4f, 3.0f);
    GameObject& rig = car.createChild("CameraRig");
    GameObject& pivot = rig.createChild("Pivot");
    GameObject& lens = hidden(pivot, cameraName);
    lens.transform().localPosition = Vec3(0, 4, -9);
    lens.transform().localRotation = Quat::euler(15, 0, 0);
    lens.addComponent<Camera>().depth = 1;
    // The snow hangs under the camera rig because it is looked up there by index. It is 0.1 thick
    // and centred at 1.55, so it rests exactly on the roof at 1.5.
    GameObject& snow = childAt(rig, layout::carRig::kWinterScenery, "SnowOnRoof");
    paint(snow, Shape::Box, {1.8f, 0.1f, 2.0f}, Color::white(), {0, 1.55f, 0});
    cameraOut = &lens;
    return car;
}

}  // namespace

void buildCars(Scene& scene, GameManager& m) {
    GameObject* camera1 = nullptr;
    GameObject& car1 = policeCar(scene, "police car", "CarEnter1", Color(0.1f, 0.2f, 0.7f), camera1, "CarCamera1");
    auto& zones1 = car1.addComponent<CarConditioner>();
    // At x -3.8 the exit point lies beyond the enter zone's outer edge at -3.4. The player is 0.6
    // wide and reaches to -3.5, so on stepping out he stands clear of the zone.
    zones1.playerPos = &point(car1, "PlayerExit", -3.8f, 0.3f, 0);
    zones1.Prisoner1 = &hidden(car1, "Prisoner");
    paint(*zones1.Prisoner1, Shape::Capsule, {0.5f, 1.2f, 0.5f}, Color(0.9f, 0.5f, 0.1f), {0.5f, 1.0f, -0.8f});
    zones1.Lights = &hidden(car1, "SirenLights");
    paint(*zones1.Lights, Shape::Box, {1.2f, 0.15f, 0.3f}, Color(0.2f, 0.3f, 1.0f), {0, 1.6f, 0});
    m.car1 = &car1;
    m.carCam1 = camera1;

    GameObject* camera2 = nullptr;
    GameObject& car2 = policeCar(scene, "Police Car01", "CarEnter2", Color(0.15f, 0.15f, 0.15f), camera2, "CarCamera2");
    // Faces south in the lane at x -3, with the stop CarStopLvl9 straight ahead, 60 further on at
    // z 40. The first car gets no position here; it stays at the origin until something places it.
    car2.transform().localPosition = Vec3(-3, 0, 100);
    car2.transform().localRotation = Quat::euler(0, 180, 0);
    car2.addComponent<CarConditioner1>().playerPos = &point(car2, "PlayerExit", -3.8f, 0.3f, 0);
    m.car2 = &car2;
    m.carCam2 = camera2;

    GameObject& points = scene.createRoot("CarPoints");
    m.carPosOnce = &point(points, "carPosOnce", 6, 10, 0);
    m.carPosFromMarket = &point(points, "carPosFromMarket", 6, 226, 180);
    m.carPosToClues = &point(points, "carPosToClues", 14, 108, 90);
    m.carPosFromClues = &point(points, "carPosFromClues", 100, 112, 270);
    m.CarPosHomeReturn = &point(points, "CarPosHomeReturn", 6, 100, 180);
}

void buildLevels(Scene& scene, GameManager& m) {
    GameObject& levels = scene.createRoot("Levels");
    m.levels = &levels;
    struct Start { float px, pz, ph, cx, cz, ch; };
    // Player start and car 1 start of each level.
    const Start starts[10] = {
        {-12, -10, 90, 6, -2, 0},   {-3, 2, 90, 6, -2, 0},      {0, 112, 90, 6, 112, 0},
        {3, 230, 180, 6, 220, 0},   {-3, 108, 90, 6, 108, 0},   {104, 106, 0, 104, 114, 270},
        {12, 112, 270, 6, 112, 180}, {-3, 108, 90, 6, 108, 270}, {-3, 104, 180, 6, 112, 0},
        {-3, 112, 90, 6, 112, 0},
    };
    for (int i = 0; i < 10; ++i) {
        // The names count from 1 and the indices from 0, so "Level1" is child 0. Levels start
        // hidden and stay at the origin, which is why the zones below use world coordinates.
        GameObject& node = hidden(levels, ("Level" + std::to_string(i + 1)).c_str());
        const Start& s = starts[i];
        pose(childAt(node, layout::level::kPlayerStart, "PlayerStart"), s.px, s.pz, s.ph);
        pose(childAt(node, layout::level::kCarStart, "CarStart"), s.cx, s.cz, s.ch);
    }
    // Works because Levels has no children besides the ten nodes made above, so a child's index is
    // the level's index. Valid for 0 to 9.
    auto level = [&](int i) -> GameObject& { return *levels.child(static_cast<std::size_t>(i)); };

    // 0: bulbs and tree (the Christmas task), then the breakfast group.
    GameObject& l0 = level(0);
    // Breakfast group and kitchen are placed by index, so they come before the Christmas task,
    // which is simply appended. Anything new for this level belongs after them.
    GameObject& breakfast = hide(childAt(l0, layout::level::kBreakfastTasks, "BreakfastTasks"));
    zone(breakfast, "MakeBreakFast", -12, -4, 2.5f, 2.5f);
    GameObject& kitchen = childAt(l0, layout::level::kKitchen, "Kitchen");
    for (const char* name : {"Counter", "Sink", "Stove", "Chairs"}) kitchen.createChild(name);
    GameObject& table = hide(childAt(kitchen, layout::kitchen::kTable, "Table"));
    zone(table, "Tray_Point", -8, -6, 2.5f, 2.5f);
    GameObject& pick = hidden(breakfast, "TrayPickSpot");
    zone(pick, "Tray_Pick", -12, -7, 2, 2);
    GameObject& tree = l0.createChild("ChristmasTask");
    m.christmassTask = &tree;
    GameObject& glow = hide(childAt(tree, layout::christmasTask::kTreeGlow, "TreeGlow"));
    glow.transform().localPosition = Vec3(-6, 0, -12);
    GameObject& treeZone = zone(tree, "ChristmasTree", -6, -12, 3, 3);
    // zone appends without padding, so the tree gets its index from the glow created before it.
    expectChildAt(tree, layout::christmasTask::kTree, treeZone);
    // The tree starts with its collider and its marker off, while those of the Bulbs zone below
    // are left on, so at the start the bulbs are the half of the task that responds.
    treeZone.getComponent<BoxCollider>()->setEnabled(false);
    treeZone.addComponent<HudNavigationElement>().setEnabled(false);
    paint(childAt(treeZone, layout::tree::kPlain, "Plain"), Shape::Cylinder, {1.2f, 2.5f, 1.2f}, Color(0.1f, 0.45f, 0.15f));
    GameObject& decorated = hide(childAt(treeZone, layout::tree::kDecorated, "Decorated"));
    paint(decorated, Shape::Cylinder, {1.3f, 2.6f, 1.3f}, Color(0.2f, 0.6f, 0.2f));
    zone(tree, "Bulbs", -10, -14, 2, 2).addComponent<HudNavigationElement>();

    // 1: drive to the station, the office door, the office desk.
    GameObject& l1 = level(1);
    zone(l1, "CarStop", 6, 108, 6, 6, false);
    zone(l1, "OfficeRoom", -18, 120, 2.5f, 2.5f);
    // 2: arrest at the market.
    zone(level(2), "Level3CarStop", 6, 222, 6, 6, false);
    // 3: prisoner back to the station.
    zone(level(3), "Level4CarStop", 6, 118, 6, 6, false);
    // 4: crime scene clues.
    GameObject& l4 = level(4);
    zone(l4, "CarStop", 104, 108, 6, 6, false);
    zone(l4, "Clue1", 118, 122, 2.5f, 2.5f);
    // Lies at x 127, beyond the stairs block at 124, while the first clue at 118 is on the near
    // side of it.
    zone(l4, "Clue2", 127, 120, 2.5f, 2.5f);
    // 5: identity check at the scanning desk.
    GameObject& l5 = level(5);
    zone(l5, "CarStop", 16, 112, 6, 6, false);
    zone(l5, "ScanningDesk", -18, 116, 2.5f, 2.5f);
    // 6: the thief in the park; child 3 is his area, shown on arrival.
    GameObject& l6 = level(6);
    GameObject& area = hide(childAt(l6, layout::level::kThiefArea, "ThiefArea"));
    // Belongs to the level and not to the thief's area, so the stop can be reached while the area
    // is still hidden.
    zone(l6, "CarStop", 6, -55, 6, 6, false);
    zone(area, "Reach", 0, -75, 6, 6);
    GameObject& ways = area.createChild("WayPoints");
    // Four waypoints in a row at x -10, -3, 4 and 11. FollowWays is given their parent, so that
    // node should hold waypoints and nothing else.
    for (int w = 0; w < 4; ++w) zone(ways, "WayPoint", -10.0f + 7.0f * static_cast<float>(w), -95, 1.5f, 1.5f, false);
    GameObject& thief = area.createChild("Thief");
    thief.transform().localPosition = Vec3(0, 0, -85);
    // Turned south, towards the waypoints 10 ahead of him and away from the car stop and the Reach
    // zone, from which the player comes.
    thief.transform().localRotation = Quat::euler(0, 180, 0);
    paint(thief, Shape::Capsule, {0.5f, 1.8f, 0.5f}, Color(0.15f, 0.15f, 0.15f), {0, 0.9f, 0});
    thief.addComponent<Rigidbody>().isKinematic = true;  // the agent moves him; the waypoints feel him
    // Solid, not a trigger: the player touching him must not take the place
    // of the arrest zone around him as the zone the action button acts on.
    auto& thiefBody = thief.addComponent<BoxCollider>();
    thiefBody.size = Vec3(0.5f, 1.8f, 0.5f);
    thiefBody.center = Vec3(0, 0.9f, 0);
    thief.addComponent<Animator>();
    auto& legs = thief.addComponent<NavMeshAgent>();
    legs.speed = 4.0f;
    // Wider than his box, whose corners are about 0.35 from the middle, so a path that leaves room
    // for the agent leaves room for the collider too.
    legs.radius = 0.4f;
    // Both wait for their cutscenes: TheifRunAway starts the flight, TheifLoose the eyes.
    auto& flight = thief.addComponent<FollowWays>();
    flight.waypoints = &ways;
    flight.setEnabled(false);
    auto& eyes = thief.addComponent<FieldOfView>();
    eyes.viewRadius = 18.0f;
    eyes.viewAngle = 140.0f;
    // The layer is a number but the mask is a set of bits: layer 8 becomes 1 shifted by 8, that is
    // 256. Using the number itself would select another layer.
    eyes.targetMask = 1u << kPlayerLayer;
    eyes.obstacleMask = 0;  // the park is open ground: nothing to hide behind
    eyes.setEnabled(false);
    // A child of the thief, so the arrest zone runs along with him. It reaches 1.0 from his middle
    // and his solid box 0.25, so a player stopped by the box is already well inside the zone.
    zone(thief, "gangster2", 0, 0, 2, 2);
    // 7: the restaurant.
    GameObject& l7 = level(7);
    zone(l7, "CarStop", -100, 108, 6, 6, false);
    // The restaurant is one solid block with its front at z 122. The zone ends at 119.5, so it can
    // be reached from outside.
    zone(l7, "ReachLvl8", -112, 118, 3, 3);
    // 8: second car out to the crossroads near home.
    zone(level(8), "CarStopLvl9", -3, 40, 6, 6, false);
    // 9: home for dinner.
    GameObject& l9 = level(9);
    zone(l9, "CarStop", 6, 12, 6, 6, false);
    // The same spot as Tray_Point in the first level, so the two should be moved together.
    zone(l9, "Dinner", -8, -6, 2.5f, 2.5f);
}

void buildTimelines(Scene& scene, GameManager& m) {
    GameObject& root = scene.createRoot("TimelineManager");
    auto& director = root.addComponent<PlayableDirector>();
    auto& manager = root.addComponent<TimelineManager>();
    root.addComponent<TimelineController>();
    manager.playableDirector = &director;
    GameObject& camera = hidden(root, "CutsceneCamera");
    camera.addComponent<Camera>().depth = 10;
    manager.CutsceneCamera = &camera;
    GameObject& all = root.createChild("AllCutscenesAssets");
    manager.AllCutscenesAssets = &all;
    // The position in Custscens is the cutscene's number, so the values of Cutscene have to run
    // from 0 to kCutsceneCount - 1 without gaps, and the list must be filled in this order.
    for (int i = 0; i < kCutsceneCount; ++i) {
        GameObject& assetObject = all.createChild(cutsceneName(static_cast<Cutscene>(i)));
        manager.Custscens.push_back(&assetObject.addComponent<TimelineAsset>());
        hidden(assetObject, "Events").addComponent<TimelineEvents>();
    }
    // Copies the pointer as it is now; a player built or replaced later would not be picked up
    // here.
    manager.Player = m.Player;
    m.TimeLtlineController = &root;
}

}  // namespace pd::content::gameplay
