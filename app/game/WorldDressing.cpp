#include "app/game/WorldDressing.h"

#include <algorithm>
#include <cmath>

#include "app/game/CutsceneStaging.h"
#include "app/game/art/CarModel.h"
#include "app/game/art/CharacterRoles.h"
#include "app/game/art/CrimeSceneModels.h"
#include "app/game/art/PropModels.h"
#include "content/gameplay/IdentityCards.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/navigation/NavigationGrid.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/services/hudnav/HudNavigationElement.h"
#include "engine/services/vehicle/CarController.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Stuff_Checker.h"
#include "game/world/cutscenes/TimelineManager.h"

namespace pd {

using art::Clip;
using art::ClipWeights;
using art::Part;
using art::PartBuilder;
using art::Role;

namespace {

// The officer's half width, for the way the dots lead him round things.
constexpr float kWalkerRadius = 0.4f;

// Pavements and indoor floors stand this high over the ground the rules walk on.
constexpr float kFloorTop = 0.09f;

// The Christmas tree stands in the corner behind the ring where it is
// decorated, so the officer there stands before it, not in it, and the
// wardrobe's ring beside it stays in the open.
constexpr Vec3 kTreeFromItsPlace{-0.6f, 0, -2.6f};

Vec3 translationOf(const Mat4& m) { return {m.m[12], m.m[13], m.m[14]}; }

Vec3 flatForward(const Mat4& m) {
    Vec3 f{m.m[8], 0, m.m[10]};
    float length = std::sqrt(f.x * f.x + f.z * f.z);
    return length > 1e-5f ? f * (1.0f / length) : Vec3{0, 0, 1};
}

// The colour of the first shown item of a wardrobe category, if any.
const Color* shownItemColor(const GameObject* category) {
    if (!category || !category->activeSelf()) return nullptr;
    for (const auto& item : category->children()) {
        if (item->isDestroyed() || !item->activeSelf()) continue;
        if (auto* shape = item->getComponent<ShapeRenderer>()) return &shape->color;
    }
    return nullptr;
}

const GameObject* findNamed(const GameObject& root, const char* name, int depth = 2) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (depth > 1)
            if (const GameObject* found = findNamed(*child, name, depth - 1)) return found;
    }
    return nullptr;
}

ClipWeights only(Clip clip) {
    ClipWeights w{};
    w[static_cast<int>(clip)] = 1;
    return w;
}

// A world point in the frame `world` places (a turn and a shift, no scale).
Vec3 inFrameOf(const Mat4& world, Vec3 p) {
    Vec3 d = p - translationOf(world);
    return {d.x * world.m[0] + d.y * world.m[1] + d.z * world.m[2], d.x * world.m[4] + d.y * world.m[5] + d.z * world.m[6],
            d.x * world.m[8] + d.y * world.m[9] + d.z * world.m[10]};
}

// Whether the segment a-b passes through the box of half size `half` round
// `centre`, in the frame `world` places.
bool segmentCrossesBox(const Mat4& world, Vec3 centre, Vec3 half, Vec3 a, Vec3 b) {
    auto local = [&](Vec3 p) { return inFrameOf(world, p) - centre; };
    Vec3 p = local(a), step = local(b) - p;
    float t0 = 0, t1 = 1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(step[axis]) < 1e-7f) {
            if (std::fabs(p[axis]) > half[axis]) return false;
            continue;
        }
        float ta = (-half[axis] - p[axis]) / step[axis], tb = (half[axis] - p[axis]) / step[axis];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

int variantOf(Vec3 p) {
    return static_cast<int>(std::fabs(std::floor(p.x * 0.37f) * 7.0f + std::floor(p.z * 0.53f) * 13.0f));
}

// People who walk up and down the pavements: from, to, and who they are.
// They turn before the crossroads, where the second police car parks: seen
// past it, a walker there looks as if he walked on its roof.
struct Stroll { Vec3 from, to; int variant; float offset; };
const Stroll kStrolls[] = {
    {{9.0f, 0, 125}, {9.0f, 0, 172}, 0, 0},      {{-9.0f, 0, 122}, {-9.0f, 0, 170}, 1, 17},
    {{9.0f, 0, 50}, {9.0f, 0, 98}, 2, 9},        {{-9.0f, 0, 55}, {-9.0f, 0, 92}, 3, 30},
    {{14, 0, 118.6f}, {60, 0, 118.6f}, 4, 5},    {{-60, 0, 101.4f}, {-14, 0, 101.4f}, 5, 21},
    {{-9.0f, 0, 185}, {-9.0f, 0, 255}, 6, 12},
};

}  // namespace

WorldDressing::WorldDressing() {
    byName_ = {
        {"Policemann", &WorldDressing::character},   {"Thief", &WorldDressing::character},
        {"Prisoner", &WorldDressing::prisoner},      {"SirenLights", &WorldDressing::hidden},
        {"SnowOnRoof", &WorldDressing::hidden},      {"Home", &WorldDressing::home},
        {"PoliceStation", &WorldDressing::station},  {"CrimeSceneHouse", &WorldDressing::crimeHouse},
        {"Restaurant", &WorldDressing::restaurant},  {"Market", &WorldDressing::market},
        {"Streets", &WorldDressing::streets},        {"Bed", &WorldDressing::bed},
        {"Customize", &WorldDressing::wardrobe},     {"ChristmasTree", &WorldDressing::christmasTree},
        {"Bulbs", &WorldDressing::bulbs},            {"Tray", &WorldDressing::tray},
        {"Clue1", &WorldDressing::clue},             {"Clue2", &WorldDressing::clue},
        {"ParkedCar", &WorldDressing::car},          {"Stall", &WorldDressing::stall},            {"Tree", &WorldDressing::parkTree},
        {"Bench", &WorldDressing::bench},            {"Snowman", &WorldDressing::snowman},
        {"SantaHatOnCoatRack", &WorldDressing::hidden}, {"Level3", &WorldDressing::suspect},
        {"Level3Arrest", &WorldDressing::arrestCutscene}, {"Stairs", &WorldDressing::stairwell},
        {"CeilingLamp", &WorldDressing::ceilingLamp},     {"ScanningDesk", &WorldDressing::neighbour},
    };
    officer_ = art::lookOf(Role::Officer);
    // A step aside stops short of walls and cars: a solid (not a trigger, not
    // a person) across the way, at the height of the hips.
    crowd_.setBlocked([](Vec3 from, Vec3 to) {
        Engine* engine = Engine::currentOrNull();
        Vec3 way{to.x - from.x, 0, to.z - from.z};
        float length = std::sqrt(way.x * way.x + way.z * way.z);
        if (!engine || length < 1e-4f) return false;
        for (const RaycastHit& hit : engine->physics().raycastAll(from + Vec3{0, 0.9f, 0}, way * (1.0f / length), length,
                                                                 PhysicsWorld::kAllLayers, false))
            if (hit.collider && !hit.collider->gameObject().getComponent<Animator>()) return true;
        return false;
    });
}

Mat4 WorldDressing::spaced(const void* key, const Mat4& placed, float lookAhead) {
    Vec3 at = translationOf(placed);
    Vec3 drawn = crowd_.place(key, at, flatForward(placed), false, lookAhead);
    return Mat4::translation(drawn - at) * placed;
}

// The cutscene the timeline player is playing, or none, and how far it is.
static std::string playingCutscene(double& clock) {
    TimelineManager* timelines = TimelineManager::Instance();
    PlayableDirector* director = timelines ? timelines->playableDirector.get() : nullptr;
    TimelineAsset* asset = director && director->isPlaying() ? director->playing() : nullptr;
    clock = asset ? director->time() : 0.0;
    return asset ? asset->gameObject().name() : std::string();
}

void WorldDressing::begin(const FrameInfo& frame) {
    frame_ = frame;
    std::string cutscene = frame.cutscene ? playingCutscene(cutsceneClock_) : std::string();
    if (cutscene != cutscene_ && !cutscene.empty()) {
        // A cutscene without a place of its own keeps the officer where he
        // stood as it began, if he stood anywhere just now.
        stagedFromPlayer_ = playerSeenAt_ >= 0 && frame.time - playerSeenAt_ < 1.0;
        stagedAt_ = playerPosition_;
        stagedForward_ = playerForward_;
    }
    cutscene_ = cutscene;
    look_ = {0, 0, 1};
    if (const Camera* camera = frame.cutscene ? Camera::main() : nullptr) look_ = camera->transform().rotation() * Vec3::forward();
    crowd_.begin(frame.deltaTime);
    footfalls_.clear();
    counts_ = {};
    playerSeen_ = false;
    thiefSeen_ = false;
    rings_.clear();
    carFocusSeen_ = false;
    treeSeen_ = false;
    streetsSeen_ = false;
    arrestClock_ = -1;
    suspectSeen_ = false;
}

void WorldDressing::finish(std::vector<Part>& out) {
    crowd_.finish();
    if (frame_.cutscene && !playerSeen_ && !cutscene_.empty()) stageOfficer(out);
    if (!frame_.cutscene && playerSeen_) trailToRing(out);
    for (auto it = motions_.begin(); it != motions_.end();)
        it = frame_.time - it->second.seen > 1.0 ? motions_.erase(it) : std::next(it);
    treeSeenLastFrame_ = treeSeen_;
    outdoorsLastFrame_ = streetsSeen_;
    arrestClockLastFrame_ = arrestClock_;
    playerSeenLastFrame_ = playerSeen_;
    if (playerSeen_) drivenCar_.reset();
    if (!suspectSeen_) arrested_ = false;  // another mission: the next arrest starts over
}

bool WorldDressing::focus(Vec3& out) const {
    if (carFocusSeen_) out = carFocus_ + Vec3{0, 1.2f, 0};
    else if (playerSeen_) out = playerPosition_ + Vec3{0, 1.3f, 0};
    else return false;
    return true;
}

int WorldDressing::dress(GameObject& object, const Mat4& world, Inherited& inherited, std::vector<Part>& out) {
    if (const auto* marker = object.getComponent<HudNavigationElement>(); marker && marker->enabled())
        rings_.push_back(marker->groundPosition());
    if (auto it = byName_.find(object.name()); it != byName_.end()) return (this->*it->second)(object, world, inherited, out);
    if (object.getComponent<CarController>()) return car(object, world, inherited, out);
    if (object.getComponent<Stuff_Checker>()) return dressedModel(object, world, inherited, out);
    if (object.getComponent<Animator>() && object.name() != "Door" && object.name() != "Stairs")
        return character(object, world, inherited, out);
    return kKeepAll;
}

art::Surface WorldDressing::surfaceOf(const GameObject& object, Color& color) const {
    using art::Surface;
    static const std::unordered_map<std::string, Surface> kSurfaces = {
        {"MainRoad", Surface::Asphalt},     {"MainRoadSouth", Surface::Asphalt}, {"WestAvenue", Surface::Asphalt},
        {"EastAvenue", Surface::Asphalt},   {"CrossRoad", Surface::Asphalt},     {"SouthStreet", Surface::Asphalt},
        {"MiddleStreet", Surface::Asphalt}, {"NorthStreet", Surface::Asphalt},   {"Pavement", Surface::Paving},
        {"WinterGround", Surface::Snow},     {"SummerGround", Surface::Grass},    {"Lawn", Surface::Grass},
        {"Market", Surface::Facade},        {"Restaurant", Surface::Facade},
    };
    const std::string& name = object.name();
    if (name.rfind("Building", 0) == 0) return Surface::Facade;
    auto it = kSurfaces.find(name);
    if (it == kSurfaces.end()) return Surface::Plain;
    if (it->second == Surface::Paving && frame_.winter) {
        // Pavements under trodden snow, a shade greyer than the open ground's drifts.
        color = Color(color.r * 0.35f + 0.6f, color.g * 0.35f + 0.62f, color.b * 0.35f + 0.65f);
        return Surface::Snow;
    }
    if (it->second == Surface::Grass && name == "Lawn" && frame_.winter) {
        // The park lies under the same snow as the rest of the town.
        color = Color(0.9f, 0.93f, 0.98f);
        return Surface::Snow;
    }
    return it->second;
}

WorldDressing::Motion& WorldDressing::track(GameObject& object, const Mat4& world) {
    Motion& m = motions_[&object];
    Vec3 position = translationOf(world), forward = flatForward(world);
    float dt = frame_.deltaTime;
    m.fresh = m.seen <= 0;
    if (!m.fresh && dt > 0) {
        Vec3 delta = position - m.position;
        float moved = std::sqrt(delta.x * delta.x + delta.z * delta.z);
        if (moved > 20.0f) moved = 0;  // placed somewhere new, not moved
        float along = dot(delta, forward) < 0 ? -moved : moved;
        m.speed = m.speed * 0.7f + along / dt * 0.3f;  // smooth out uneven frames
        float turn = std::atan2(m.forward.x * forward.z - m.forward.z * forward.x, dot(m.forward, forward));
        m.yawRate = m.yawRate * 0.8f + (-turn / dt) * 0.2f;
    }
    m.position = position;
    m.forward = forward;
    m.seen = frame_.time;
    return m;
}

art::CharacterPose WorldDressing::animate(GameObject& object, Motion& m, const ClipWeights& target, float cadence) {
    art::fadeWeights(m.weights, target, frame_.deltaTime);
    float running = m.weights[static_cast<int>(Clip::Run)];
    float strideLength = 1.5f + running * 1.0f;  // metres per full cycle
    float speed = std::fabs(m.speed);
    if (!m.fresh) m.stride += speed > 0.3f ? speed * frame_.deltaTime / strideLength : cadence * frame_.deltaTime;
    bool stepping = target[static_cast<int>(Clip::Walk)] + target[static_cast<int>(Clip::Run)] > 0.5f;
    long step = static_cast<long>(std::floor(m.stride * 2.0f));
    if (step != m.step && stepping) footfalls_.push_back(&object);
    m.step = step;
    return art::sampleClips(m.weights, static_cast<float>(frame_.time), m.stride);
}

void WorldDressing::person(const PartBuilder& at, const art::CharacterLook& look, const art::CharacterPose& pose) {
    ++counts_.people;
    // Feet on the pavement's and the floors' top, not in them.
    art::buildCharacter(at.at({0, kFloorTop, 0}), look, pose);
}

void WorldDressing::sitter(const PartBuilder& chair, const art::CharacterLook& look, const art::CharacterPose& pose) {
    ++counts_.people;
    art::buildSeatedCharacter(chair, art::kChairSeatTop, look, pose);
}

void WorldDressing::shadow(std::vector<Part>& out, const Mat4& world, float radius) {
    ++counts_.shadows;
    Vec3 at = translationOf(world);
    Part p;
    p.mesh = MeshKind::Disc;
    p.model = Mat4::translation({at.x, at.y + 0.09f, at.z}) * Mat4::rotation(Quat::euler(90, 0, 0)) *
              Mat4::scaling({radius * 2, radius * 2, 1});
    p.color = Color(0.04f, 0.05f, 0.1f, 0.38f);
    p.emissive = true;
    p.blobShadow = true;
    out.push_back(p);
}

art::CharacterLook WorldDressing::officerLook(GameObject& model) const {
    art::CharacterLook look = art::lookOf(Role::Officer);
    if (const Color* c = shownItemColor(findNamed(model, "Shirts"))) look.shirt = look.sleeves = *c;
    if (const Color* c = shownItemColor(findNamed(model, "Pents"))) look.trousers = *c;
    if (const Color* c = shownItemColor(findNamed(model, "Shoes"))) look.shoes = *c;
    const Color* tie = shownItemColor(findNamed(model, "Tie"));
    look.tie = tie != nullptr;
    if (tie) look.tieColor = *tie;
    if (const Color* hat = shownItemColor(findNamed(model, "Hats"))) {
        look.hatStyle = art::HatStyle::Cap;
        look.hat = *hat;
    } else if (const GameObject* santa = findNamed(model, "SantaHat"); santa && santa->activeSelf()) {
        look.hatStyle = art::HatStyle::Santa;
    }
    if (const GameObject* hair = findNamed(model, "Hair", 1)) {
        const GameObject* bare = hair->child(1);
        look.hasHair = !bare || bare->activeSelf();
    }
    return look;
}

art::CharacterLook WorldDressing::hiddenOfficerLook() const {
    // Dressed as the player's own model is, though a cutscene hides it
    // (and a mission that opens with a cutscene has not shown it yet).
    GameManager* manager = GameManager::instance.get();
    if (GameObject* model = manager && manager->Player ? manager->Player->findChild("PlayerModel") : nullptr)
        return officerLook(*model);
    return officer_;
}

int WorldDressing::character(GameObject& object, const Mat4& world, Inherited& inherited, std::vector<Part>& out) {
    if (!object.getComponent<Animator>()) return kKeepAll;
    const Animator& animator = *object.getComponent<Animator>();
    Motion& m = track(object, world);
    bool isPlayer = object.name() == "Policemann";
    Vec3 at = translationOf(world);
    float speed = std::fabs(m.speed);
    bool runFlag = animator.getBool("IsRun") || animator.getBool("Run");
    bool walkFlag = animator.getBool("Walk") || animator.getBool("IsWalk");
    bool run = runFlag || speed > 4.2f;
    bool walk = run || walkFlag || speed > 0.4f;
    ClipWeights target = only(run ? Clip::Run : walk ? Clip::Walk : Clip::Idle);
    if (animator.getBool("Holding")) target[static_cast<int>(Clip::Carry)] = 1;
    bool nearPlayer = playerSeen_ && distance(at, playerPosition_) < 2.6f;
    if (frame_.cutscene && !walk && distance(at, frame_.eye) < 14.0f) target[static_cast<int>(Clip::Talk)] = 1;
    if (!isPlayer && frame_.cutscene && (nearPlayer || cutscene_ == "TheifCaught")) target[static_cast<int>(Clip::Handcuffed)] = 1;
    art::CharacterPose pose = animate(object, m, target, runFlag ? 3.2f : walkFlag ? 2.0f : 0.0f);
    if (!isPlayer && object.name() != "Thief") return kPosed;  // someone without a model of ours
    if (isPlayer) {
        shadow(out, world, 0.45f);
        crowd_.place(&object, at, m.forward, true);
        playerSeen_ = true;
        playerPosition_ = at;
        playerForward_ = m.forward;
        playerSeenAt_ = frame_.time;
        inherited.posed = true;
        inherited.pose = pose;
        return kPosed;  // the dressed model inside draws the officer
    }
    thiefAt_ = at;
    thiefSeen_ = true;
    // Caught and cuffed, he stands where the officer holds him.
    bool held = target[static_cast<int>(Clip::Handcuffed)] > 0;
    Mat4 drawn = held ? world : spaced(&object, world, walk ? 1.2f : 0.0f);
    shadow(out, drawn, 0.45f);
    person(PartBuilder(out, drawn), art::lookOf(Role::Thief), pose);
    return kHideShapes | kPosed;
}

int WorldDressing::dressedModel(GameObject& object, const Mat4& world, Inherited& inherited, std::vector<Part>& out) {
    art::CharacterLook look = officerLook(object);
    if (object.name() == "PlayerModel") officer_ = look;
    art::CharacterPose pose = inherited.pose;
    if (!inherited.posed) {
        pose = animate(object, track(object, world), only(Clip::Idle));
        shadow(out, world, 0.45f);
    }
    person(PartBuilder(out, world), look, pose);
    return kHideAll;
}

int WorldDressing::car(GameObject& object, const Mat4& world, Inherited&, std::vector<Part>& out) {
    Motion& m = track(object, world);
    auto* controller = object.getComponent<CarController>();
    art::CarLook look;
    if (auto* shape = object.getComponent<ShapeRenderer>()) look.body = shape->color;
    look.lightBar = controller != nullptr;  // parked cars are the townsfolk's
    const GameObject* lights = object.findChild("SirenLights");
    look.lightsOn = lights && lights->activeSelf();
    const GameObject* snow = findNamed(object, "SnowOnRoof");
    look.snowOnRoof = frame_.winter && snow && snow->activeSelf();
    float dt = frame_.deltaTime;
    m.wheelTurn = std::fmod(m.wheelTurn + m.speed * dt / 0.36f * 57.2958f, 360.0f);
    // The front wheels point where the car turns: wheelbase over radius.
    float steerTarget = std::fabs(m.speed) > 0.5f ? std::atan(2.76f * m.yawRate / m.speed) * 57.2958f : m.steer;
    m.steer += (std::clamp(steerTarget, -32.0f, 32.0f) - m.steer) * std::min(1.0f, dt * 8.0f);
    m.lean += (std::clamp(-m.yawRate * m.speed * 0.9f, -5.0f, 5.0f) - m.lean) * std::min(1.0f, dt * 5.0f);
    if (controller && controller->canControl) {
        carFocusSeen_ = true;
        carFocus_ = translationOf(world);
    }
    bool driving = controller && controller->canControl;
    if (driving) drivenCar_ = &object;
    const bool hisCar = driving || (drivenCar_.get() == &object && !playerSeenLastFrame_);
    BoardingFrame boarding;
    const bool boardingNow = hisCar && boardingOf(world, driving, boarding);
    art::CarMotion motion{m.wheelTurn, m.steer, m.lean, static_cast<float>(frame_.time), boardingNow ? boarding.doorDegrees : 0.0f};
    PartBuilder b(out, world);
    art::buildCar(b, look, motion);
    counts_.wheels += 4;
    ++counts_.shadows;
    if (boardingNow && boarding.onFoot) {
        boardingOfficer(world, boarding, out);
    } else if (hisCar) {
        ++counts_.people;
        art::buildOccupant(b, art::Seat::Driver, hiddenOfficerLook(), static_cast<float>(frame_.time));
    }
    // Exhaust puffs while the engine runs.
    if (controller && (controller->canControl || std::fabs(m.speed) > 0.5f)) {
        for (int i = 0; i < 3; ++i) {
            float age = std::fmod(static_cast<float>(frame_.time) * 1.6f + static_cast<float>(i) / 3.0f, 1.0f);
            float size = 0.15f + age * 0.45f;
            b.add(MeshKind::Sphere, {0.6f + age * 0.1f, 0.35f + age * 0.5f, -2.35f - age * 0.9f}, {size, size, size},
                  Color(0.85f, 0.85f, 0.88f, 0.35f * (1.0f - age)), art::Surface::Plain, true);
        }
    }
    Vec3 at = translationOf(world);
    Part s;
    s.mesh = MeshKind::Disc;
    s.model = Mat4::translation({at.x, at.y + 0.09f, at.z}) * Mat4::rotation(Quat::lookRotation(m.forward) * Quat::euler(90, 0, 0)) *
              Mat4::scaling({2.4f, 5.0f, 1});
    s.color = Color(0.04f, 0.05f, 0.1f, 0.42f);
    s.emissive = true;
    out.push_back(s);
    return kHideShapes;
}

bool WorldDressing::boardingOf(const Mat4& world, bool driving, BoardingFrame& out) const {
    const bool gettingIn = cutscene_.rfind("EnterCar", 0) == 0, gettingOut = cutscene_.rfind("ExitCar", 0) == 0;
    // In: the car is his from the first frame. Out: it is no longer driven.
    if (!(gettingIn && driving) && !(gettingOut && !driving)) return false;
    auto carFrame = [&world](Vec3 p) {
        Vec3 local = inFrameOf(world, p);
        return Vec3{local.x, 0, local.z};
    };
    Vec3 outside{-2.2f, 0, 0.3f};  // by the driver's door, where the car is boarded
    if (gettingIn && stagedFromPlayer_) outside = carFrame(stagedAt_);
    GameManager* manager = GameManager::instance.get();
    if (gettingOut && manager && manager->Player) outside = carFrame(manager->Player->transform().position());
    // From a long way off (the car was moved to him) he is shown from the doorway.
    if (outside.x * outside.x + outside.z * outside.z > 5.0f * 5.0f) outside = {-2.2f, 0, 0.3f};
    out = boardingFrame(gettingIn, static_cast<float>(cutsceneClock_), outside, art::seatedFeet(art::Seat::Driver, officer_));
    return true;
}

void WorldDressing::boardingOfficer(const Mat4& world, const BoardingFrame& boarding, std::vector<Part>& out) {
    float t = static_cast<float>(frame_.time);
    ClipWeights w{};
    w[static_cast<int>(boarding.walking ? Clip::Walk : Clip::Idle)] = 1.0f - boarding.seated;
    w[static_cast<int>(Clip::Drive)] = boarding.seated;
    // On his feet he stands on the road's top; in the seat, where the seat puts him.
    Vec3 feet = boarding.feet + Vec3{0, kFloorTop * (1.0f - boarding.seated), 0};
    Mat4 placed = world * Mat4::translation(feet) * Mat4::rotation(Quat::euler(0, boarding.heading, 0));
    ++counts_.people;
    art::buildCharacter(PartBuilder(out, placed), hiddenOfficerLook(), art::sampleClips(w, t, t * 2.0f));
    if (boarding.seated < 0.5f) shadow(out, world * Mat4::translation(boarding.feet), 0.45f);
}

int WorldDressing::prisoner(GameObject&, const Mat4& world, Inherited&, std::vector<Part>& out) {
    // The stand-in sits at the car's origin: its frame is the car's.
    ++counts_.people;
    art::buildOccupant(PartBuilder(out, world), art::Seat::Back, art::lookOf(Role::Prisoner),
                       static_cast<float>(frame_.time));
    return kHideAll;
}

int WorldDressing::hidden(GameObject&, const Mat4&, Inherited&, std::vector<Part>&) { return kHideAll; }

int WorldDressing::arrestCutscene(GameObject& object, const Mat4&, Inherited&, std::vector<Part>&) {
    const GameObject* events = object.findChild("Events");
    const GameObject* manager = object.parent() ? object.parent()->parent() : nullptr;
    const auto* director = manager ? manager->getComponent<PlayableDirector>() : nullptr;
    if (events && events->activeSelf() && director) arrestClock_ = director->time();
    return kKeepAll;
}

// The man the officer arrests at the market (the mission of the "Level3"
// node) waits on the pavement by the stop, raises his hands when told to and
// is cuffed; he is the prisoner of the next mission, so he wears what the
// prisoner wears.
int WorldDressing::suspect(GameObject&, const Mat4& world, Inherited&, std::vector<Part>& out) {
    suspectSeen_ = true;
    // Hands up while he is told to (the first of the cutscene's three lines), then cuffed.
    bool toldToRaise = arrestClockLastFrame_ >= 0 && arrestClockLastFrame_ < 2.0;
    arrested_ = arrested_ || arrestClockLastFrame_ >= 2.0;
    ClipWeights w = only(Clip::Idle);
    if (toldToRaise) w[static_cast<int>(Clip::HandsUp)] = 1;
    if (arrested_) w[static_cast<int>(Clip::Handcuffed)] = 1;
    static const int suspectKey = 0;
    // On the market's pavement, facing the road where the car stops.
    Mat4 placed = spaced(&suspectKey, world * Mat4::translation({9.2f, 0, 225.5f}) * Mat4::rotation(Quat::euler(0, -90, 0)));
    person(PartBuilder(out, placed), art::lookOf(Role::Prisoner), art::sampleClips(w, static_cast<float>(frame_.time), 0));
    shadow(out, placed, 0.4f);
    return kKeepAll;
}

int WorldDressing::home(GameObject&, const Mat4& world, Inherited&, std::vector<Part>& out) {
    PartBuilder b(out, world);
    // A floor of planks over the whole house, so no snow shows indoors.
    b.box({-8, kFloorTop / 2, -8}, {12, kFloorTop, 16}, Color(0.72f, 0.52f, 0.34f), art::Surface::Wood);
    b.box({-5, kFloorTop + 0.006f, -9.5f}, {3.2f, 0.012f, 2.2f}, Color(0.7f, 0.2f, 0.22f), art::Surface::Fabric);  // rug
    // The furniture stands on the floor's top, like the people.
    const PartBuilder floor = b.at({0, kFloorTop, 0});
    art::buildKitchenCounter(floor.at({-13.45f, 0, -5.3f}), 1.4f);
    art::buildKitchenCounter(floor.at({-13.45f, 0, -2.7f}), 1.4f);
    art::buildStove(floor.at({-13.4f, 0, -4}, Quat::euler(0, 90, 0)));
    art::buildDiningTable(floor.at({-8, 0, -6}), true);
    const Color chair(0.62f, 0.4f, 0.22f);
    for (float x : {-8.4f, -7.6f}) {
        art::buildChair(floor.at({x, 0, -6.8f}), chair);
        art::buildChair(floor.at({x, 0, -5.2f}, Quat::euler(0, 180, 0)), chair);
    }
    art::buildSofa(floor.at({-2.9f, 0, -9.5f}, Quat::euler(0, -90, 0)));
    if (frame_.winter && !treeSeenLastFrame_)
        art::buildChristmasTree(floor.at(Vec3{-6, 0, -12} + kTreeFromItsPlace), true, float(frame_.time));
    // The family: mother across the table from the kitchen, out of the ways
    // between the tasks' places; the child on a chair at breakfast.
    float t = static_cast<float>(frame_.time);
    ClipWeights talk = only(Clip::Idle);
    talk[static_cast<int>(Clip::Talk)] = 0.6f + 0.4f * std::sin(t * 0.3f);
    static const int motherKey = 0;
    Mat4 mother = spaced(&motherKey, world * Mat4::translation({-4.2f, 0, -4.8f}) * Mat4::rotation(Quat::euler(0, -107, 0)));
    person(PartBuilder(out, mother), art::lookOf(Role::Mother), art::sampleClips(talk, t, 0));
    shadow(out, mother, 0.4f);
    ClipWeights sit = only(Clip::Sit);
    sitter(floor.at({-7.6f, 0, -6.8f}), art::lookOf(Role::Child), art::sampleClips(sit, t, 0));  // on the chair there
    return kKeepAll;
}

int WorldDressing::station(GameObject&, const Mat4& world, Inherited&, std::vector<Part>& out) {
    PartBuilder b(out, world);
    b.box({0, kFloorTop / 2, 0}, {16, kFloorTop, 16}, Color(0.8f, 0.8f, 0.76f), art::Surface::Tiles);
    const PartBuilder floor = b.at({0, kFloorTop, 0});
    art::buildOfficeDesk(floor.at({-5.6f, 0, 0}, Quat::euler(0, 90, 0)));
    art::buildScanningDesk(floor.at({-5.6f, 0, -4}, Quat::euler(0, 90, 0)), static_cast<float>(frame_.time));
    art::buildCell(floor.at({-7.8f, 0, 7.8f}, Quat::euler(0, 90, 0)), 3.6f, 3.2f);
    // A blue sign with a lamp over the door, and a colleague at the front desk.
    const Vec3 sign{8.3f, 3.4f, 0}, signSize{0.15f, 0.8f, 3.4f};
    const std::size_t signFrom = out.size();
    b.bevel(sign, signSize, Color(0.12f, 0.25f, 0.7f));
    b.glow(MeshKind::Box, {8.4f, 3.4f, 0}, {0.04f, 0.18f, 2.6f}, Color(0.95f, 0.95f, 1.0f));
    // Seen from behind the officer inside, the sign over the door would hide
    // him: it turns see-through, as the walls do.
    if (!frame_.cutscene && (playerSeen_ || playerSeenLastFrame_)) {
        const Vec3 half = signSize * 0.5f + Vec3{0.1f, 0.1f, 0.1f};
        bool between = false;
        for (float height : {1.6f, 0.8f})
            between = between || segmentCrossesBox(world, sign, half, frame_.eye, playerPosition_ + Vec3{0, height, 0});
        if (between)
            for (std::size_t i = signFrom; i < out.size(); ++i) out[i].color.a = std::min(out[i].color.a, 0.3f);
    }
    b.bevel({4.5f, 0.55f, 4.5f}, {2.4f, 1.1f, 0.7f}, Color(0.3f, 0.35f, 0.45f));
    art::CharacterLook colleague = art::lookOf(Role::Officer);
    colleague.hatStyle = art::HatStyle::Cap;
    colleague.hair = Color(0.12f, 0.1f, 0.09f);
    colleague.skin = Color(0.78f, 0.57f, 0.42f);
    static const int colleagueKey = 0;
    Mat4 atDesk = spaced(&colleagueKey, world * Mat4::translation({4.5f, 0, 5.3f}) * Mat4::rotation(Quat::euler(0, 180, 0)));
    person(PartBuilder(out, atDesk), colleague, art::sampleClips(only(Clip::Idle), static_cast<float>(frame_.time) + 3, 0));
    return kKeepAll;
}

int WorldDressing::crimeHouse(GameObject&, const Mat4& world, Inherited&, std::vector<Part>& out) {
    PartBuilder b(out, world);
    b.box({1, kFloorTop / 2, 0}, {14, kFloorTop, 12}, Color(0.6f, 0.45f, 0.32f), art::Surface::Wood);
    const PartBuilder floor = b.at({0, kFloorTop, 0});
    art::buildSofa(floor.at({0, 0, -4.5f}));
    art::buildChair(floor.at({-3, 0, 4.5f}, Quat::euler(0, 200, 0)), Color(0.5f, 0.3f, 0.2f));
    // Police tape across the door.
    b.box({-6.8f, 1.1f, 0}, {0.03f, 0.1f, 3.0f}, Color(1.0f, 0.85f, 0.1f));
    // The second clue's place is put away as its cutscene starts: the
    // cutscene still shows what was found there.
    if (cutscene_ == "Clue2") {
        const PartBuilder place = floor.at({7, 0, 0});
        art::buildClue(place, 2);
        art::buildFoundIdCard(place.at({-0.3f, 0, -0.35f}));
    }
    return kKeepAll;
}

int WorldDressing::restaurant(GameObject&, const Mat4& world, Inherited&, std::vector<Part>& out) {
    PartBuilder b(out, world);
    const Color warm(1.0f, 0.82f, 0.5f);
    b.box({0, 1.2f, -6.03f}, {1.6f, 2.4f, 0.06f}, Color(0.36f, 0.22f, 0.12f));
    for (float x : {-4.5f, 4.5f}) b.glow(MeshKind::Box, {x, 1.8f, -6.03f}, {3.0f, 1.4f, 0.04f}, warm);
    for (int i = 0; i < 8; ++i)  // striped awning over the terrace
        b.box({-7 + 2.0f * static_cast<float>(i) + 1.0f, 3.2f, -7.0f}, {2.0f, 0.1f, 2.0f},
              i % 2 ? Color(0.95f, 0.95f, 0.9f) : Color(0.15f, 0.55f, 0.3f));
    float t = static_cast<float>(frame_.time);
    const float tables[][2] = {{-5, -9.5f}, {-1, -10}, {3, -9.5f}};
    for (int i = 0; i < 3; ++i) {
        PartBuilder table = b.at({tables[i][0], kFloorTop, tables[i][1]});  // on the pavement
        art::buildCafeTable(table, i);
        if (i == 1) continue;
        ClipWeights w = only(Clip::Sit);
        w[static_cast<int>(Clip::Talk)] = i == 0 ? 0.8f : 0.3f;
        sitter(table.at({-0.8f, 0, 0}, Quat::euler(0, 90, 0)), art::lookOf(Role::Diner, i + 2),
               art::sampleClips(w, t + float(i), 0));  // on the table's chair
    }
    ClipWeights waiter = only(Clip::Idle);
    waiter[static_cast<int>(Clip::Carry)] = 1;
    static const int waiterKey = 0;
    Mat4 waiterAt = spaced(&waiterKey, world * Mat4::translation({6.2f, 0, -8.2f}) * Mat4::rotation(Quat::euler(0, -120, 0)));
    PartBuilder w(out, waiterAt);
    person(w, art::lookOf(Role::Waiter), art::sampleClips(waiter, t, 0));
    art::buildTray(w.at(art::kCarriedTray + Vec3{0, kFloorTop, 0}));
    shadow(out, waiterAt, 0.4f);
    return kKeepAll;
}

int WorldDressing::market(GameObject&, const Mat4& world, Inherited&, std::vector<Part>& out) {
    PartBuilder b(out, world);
    for (int i = 0; i < 10; ++i)
        b.box({-9 + 2.0f * static_cast<float>(i), 3.0f, -6.8f}, {2.0f, 0.12f, 1.6f},
              i % 2 ? Color(0.95f, 0.9f, 0.8f) : Color(0.85f, 0.25f, 0.2f));
    b.bevel({0, 4.6f, -5.8f}, {7, 1.3f, 0.3f}, Color(0.95f, 0.75f, 0.2f));
    return kKeepAll;
}

int WorldDressing::streets(GameObject&, const Mat4& world, Inherited&, std::vector<Part>& out) {
    streetsSeen_ = true;
    PartBuilder b(out, world);
    float t = static_cast<float>(frame_.time);
    // Lamps along the main road and the cross road, facing the road.
    for (int i = 0; i < 9; ++i) {
        float z = 12.0f + 30.0f * static_cast<float>(i);
        if (z > 98 && z < 122) continue;
        bool east = i % 2 == 1;
        Vec3 at{east ? 8.2f : -8.2f, 0, z};
        std::size_t from = out.size();
        art::buildStreetLamp(b.at(at, Quat::euler(0, east ? 180.0f : 0.0f, 0)), frame_.winter, t);
        fadeIfBlocking(out, from, translationOf(world * Mat4::translation(at)), 0.9f);
    }
    for (int i = 0; i < 7; ++i) {
        float x = -125.0f + 40.0f * static_cast<float>(i);
        if (std::fabs(x) < 12) continue;
        bool north = i % 2 == 0;
        if (north && x > 108 && x < 132) continue;  // the crime scene house stands there
        Vec3 at{x, 0, north ? 118.2f : 101.8f};
        std::size_t from = out.size();
        art::buildStreetLamp(b.at(at, Quat::euler(0, north ? 90.0f : -90.0f, 0)), frame_.winter, t);
        fadeIfBlocking(out, from, translationOf(world * Mat4::translation(at)), 0.9f);
    }
    // Crossings round the station's crossroads.
    art::buildCrossing(b.at({0, 0, 121}), 14, 3);
    art::buildCrossing(b.at({0, 0, 99}), 14, 3);
    art::buildCrossing(b.at({-9.5f, 0, 110}, Quat::euler(0, 90, 0)), 14, 3);
    art::buildCrossing(b.at({9.5f, 0, 110}, Quat::euler(0, 90, 0)), 14, 3);
    // The town's edge: a fence all round, barriers where the roads end.
    const Color fence(0.5f, 0.36f, 0.24f);
    b.box({0, 0.6f, 264}, {304, 1.2f, 0.2f}, fence, art::Surface::Wood);
    b.box({0, 0.6f, -132}, {304, 1.2f, 0.2f}, fence, art::Surface::Wood);
    b.box({152, 0.6f, 66}, {0.2f, 1.2f, 396}, fence, art::Surface::Wood);
    b.box({-152, 0.6f, 66}, {0.2f, 1.2f, 396}, fence, art::Surface::Wood);
    for (float side : {-1.0f, 1.0f}) {
        for (float z : {110.0f, -40.0f, 40.0f, 180.0f})
            art::buildBarrier(b.at({side * 150.5f, 0, z}, Quat::euler(0, 90, 0)), z == 110.0f ? 14.0f : 10.0f);
        art::buildBarrier(b.at({side * 70, 0, 262.5f}), 10);
        art::buildBarrier(b.at({side * 70, 0, -130.5f}), 10);
    }
    art::buildBarrier(b.at({0, 0, 262.5f}), 14);
    // Flower beds in summer by the station and the park.
    if (!frame_.winter)
        for (Vec3 at : {Vec3{-9.5f, 0, 125}, Vec3{-9.5f, 0, 135}, Vec3{32, 0, -62}, Vec3{-32, 0, -62}})
            art::buildFlowerBed(b.at(at, Quat::euler(0, 90, 0)), variantOf(at));
    // Passers-by on the pavements.
    for (const Stroll& s : kStrolls) {
        Vec3 path = s.to - s.from;
        float length = std::sqrt(dot(path, path));
        float travelled = std::fmod(t * 1.3f + s.offset, 2 * length);
        bool back = travelled > length;
        Vec3 at = s.from + path * ((back ? 2 * length - travelled : travelled) / length);
        Vec3 heading = back ? path * -1.0f : path;
        art::CharacterPose pose = art::sampleClips(only(Clip::Walk), t, t * 1.3f / 1.5f + s.offset);
        art::CharacterLook look = art::lookOf(Role::Passerby, s.variant);
        if (frame_.winter) look.hatStyle = art::HatStyle::Beanie;
        Mat4 placed = spaced(&s, world * Mat4::translation(at) * Mat4::rotation(Quat::lookRotation(heading)), 1.2f);
        person(PartBuilder(out, placed), look, pose);
        shadow(out, placed, 0.4f);
    }
    return kKeepAll;
}

void WorldDressing::stageOfficer(std::vector<Part>& out) {
    if (isCarCutscene(cutscene_)) return;  // he sits at the wheel
    CutsceneStaging staging;
    if (!stagingOf(cutscene_, staging)) {
        if (!stagedFromPlayer_) return;
        staging.at = stagedAt_;
        staging.heading = std::atan2(stagedForward_.x, stagedForward_.z) * 57.2958f;
    }
    if (staging.byThief) {
        if (!thiefSeen_) return;
        // Beside him on the camera's side, turned to him, a hand on his arm.
        Vec3 side = Vec3{-look_.z, 0, look_.x};
        if (dot(side, side) < 1e-4f) side = {1, 0, 0};
        side = side.normalized();
        staging.at = thiefAt_ + side * 0.75f;
        staging.heading = std::atan2(-side.x, -side.z) * 57.2958f;
    }
    float t = static_cast<float>(frame_.time);
    using Pose = CutsceneStaging::Pose;
    ClipWeights w = only(Clip::Idle);
    if (staging.pose == Pose::Talk) w[static_cast<int>(Clip::Talk)] = 1;
    if (staging.pose == Pose::Cook) w[static_cast<int>(Clip::Carry)] = 1;
    if (staging.pose == Pose::Catch) w[static_cast<int>(Clip::Catch)] = 1;
    if (staging.pose == Pose::Sit) w = only(Clip::Sit);
    art::CharacterPose pose = art::sampleClips(w, t, 0);
    if (staging.pose == Pose::Crouch) {
        // Bent over the clue, looking down at it.
        pose.hipsDrop += 0.32f;
        pose.lean += 40;
        pose.headNod += 25;
        pose.legLeft.swing += 35;
        pose.legLeft.bend += 60;
        pose.legRight.swing += 20;
        pose.legRight.bend += 45;
        pose.armRight.swing += 45;
        pose.armRight.bend += 30;
    }
    art::CharacterLook look = hiddenOfficerLook();
    Mat4 placed = Mat4::translation(staging.at) * Mat4::rotation(Quat::euler(0, staging.heading, 0));
    if (staging.pose == Pose::Sit) {
        // On the chair standing there, built on the floor's top.
        sitter(PartBuilder(out, Mat4::translation({0, kFloorTop, 0}) * placed), look, pose);
        return;
    }
    person(PartBuilder(out, placed), look, pose);
    shadow(out, placed, 0.45f);
}

void WorldDressing::trailToRing(std::vector<Part>& out) {
    // Seen from behind and above, a figure a few steps short of the ring
    // seems to stand in it: dots on the floor lead his feet the rest of the
    // way, and the ring turns green once he is in it.
    const float radius = HudNavigationElement::kRingRadius;
    const Vec3* nearest = nullptr;
    float gap = 0;
    for (const Vec3& ring : rings_) {
        float d = std::hypot(ring.x - playerPosition_.x, ring.z - playerPosition_.z);
        if (!nearest || d < gap) nearest = &ring, gap = d;
    }
    if (!nearest || gap > 6.0f) return;
    const float reach = radius + 0.3f;  // the officer's half width: his side in the ring is in
    if (gap <= reach) {
        // In the ring: it turns green under him, as the action button shows.
        Part reached;
        reached.mesh = MeshKind::Disc;
        reached.model = Mat4::translation({nearest->x, kFloorTop + 0.04f, nearest->z}) *
                        Mat4::rotation(Quat::euler(90, 0, 0)) * Mat4::scaling({radius * 2, radius * 2, 1});
        reached.color = Color(0.25f, 0.9f, 0.35f, 0.6f);
        reached.emissive = true;
        out.push_back(reached);
        return;
    }
    const Vec3 ring{nearest->x, 0, nearest->z}, from{playerPosition_.x, 0, playerPosition_.z};
    // Round whatever stands in the straight way (a bed beside the place),
    // along the way a walker would take; planned again only when he has
    // moved to another cell of the walking grid or the place has changed.
    std::vector<Vec3> legs{from, ring};
    Engine* engine = Engine::currentOrNull();
    if (engine && blockedUnderfoot(from, ring)) {
        NavigationGrid& grid = engine->physics().navigation();
        const long long cell = grid.cellKey(from);
        if (cell != trailCell_ || distance(ring, trailRing_) > 0.01f || grid.version() != trailVersion_) {
            trailCorners_.clear();
            if (!grid.findPath(from, ring, kWalkerRadius, trailCorners_)) trailCorners_.clear();
            trailCell_ = cell;
            trailRing_ = ring;
            trailVersion_ = grid.version();
        }
        if (!trailCorners_.empty()) {
            legs = {from};
            for (Vec3 corner : trailCorners_) legs.push_back({corner.x, 0, corner.z});
            legs.back() = ring;
        }
    }
    float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(frame_.time) * 4.0f);
    for (std::size_t leg = 0; leg + 1 < legs.size(); ++leg) {
        const Vec3 a = legs[leg], b = legs[leg + 1];
        const float length = std::hypot(b.x - a.x, b.z - a.z);
        if (length < 1e-3f) continue;
        const Vec3 way = (b - a) * (1.0f / length);
        // The last leg stops at the ring's edge; the first dot is a step from his feet.
        const float end = leg + 2 == legs.size() ? length - reach + 0.3f : length;
        for (float along = leg == 0 ? 0.45f : 0.25f; along < end; along += 0.5f) {
            Vec3 at = a + way * along;
            float size = 0.16f + 0.04f * pulse;
            Part dot;
            dot.mesh = MeshKind::Disc;
            dot.model = Mat4::translation({at.x, kFloorTop + 0.03f, at.z}) * Mat4::rotation(Quat::euler(90, 0, 0)) *
                        Mat4::scaling({size, size, 1});
            dot.color = Color(1.0f, 0.82f, 0.2f, 0.85f);
            dot.emissive = true;
            out.push_back(dot);
        }
    }
}

bool WorldDressing::blockedUnderfoot(Vec3 from, Vec3 to) {
    // A solid at the knees (furniture, walls; not a zone, not a person).
    Engine* engine = Engine::currentOrNull();
    Vec3 way{to.x - from.x, 0, to.z - from.z};
    float length = std::sqrt(way.x * way.x + way.z * way.z);
    if (!engine || length < 1e-4f) return false;
    for (const RaycastHit& hit : engine->physics().raycastAll(Vec3{from.x, 0.3f, from.z}, way * (1.0f / length), length,
                                                             PhysicsWorld::kAllLayers, false))
        if (hit.collider && !hit.collider->gameObject().getComponent<Animator>()) return true;
    return false;
}

void WorldDressing::fadeIfBlocking(std::vector<Part>& out, std::size_t from, Vec3 at, float radius) const {
    if (!frame_.cutscene) return;
    // What a cutscene frames lies about ten metres along its view.
    Vec3 a = frame_.eye, b = frame_.eye + look_ * 11.0f;
    Vec3 ab{b.x - a.x, 0, b.z - a.z}, ap{at.x - a.x, 0, at.z - a.z};
    float length2 = dot(ab, ab);
    if (length2 < 1e-4f) return;
    float along = std::clamp(dot(ap, ab) / length2, 0.0f, 1.0f);
    if (along >= 0.95f) return;  // beside or behind the subject, not in front of it
    Vec3 nearest{a.x + ab.x * along, 0, a.z + ab.z * along};
    Vec3 gap{at.x - nearest.x, 0, at.z - nearest.z};
    // Near the eye a prop off the line still fills much of the view.
    float reach = radius + 0.35f * along * std::sqrt(length2);
    if (dot(gap, gap) > reach * reach) return;
    for (std::size_t i = from; i < out.size(); ++i) out[i].color.a = std::min(out[i].color.a, 0.25f);
}

int WorldDressing::bed(GameObject&, const Mat4& world, Inherited&, std::vector<Part>& out) {
    art::buildBedding(PartBuilder(out, world).at({0, 0.6f, 0}));
    return kKeepAll;
}

int WorldDressing::wardrobe(GameObject&, const Mat4& world, Inherited&, std::vector<Part>& out) {
    art::buildWardrobe(PartBuilder(out, world).at({0, kFloorTop, -1.55f}));
    return kKeepAll;
}

int WorldDressing::christmasTree(GameObject& object, const Mat4& world, Inherited&, std::vector<Part>& out) {
    treeSeen_ = true;
    const GameObject* decorated = object.findChild("Decorated");
    art::buildChristmasTree(PartBuilder(out, world).at(kTreeFromItsPlace + Vec3{0, kFloorTop, 0}),
                            decorated && decorated->activeSelf(), float(frame_.time));
    return kHideChildren;
}

int WorldDressing::bulbs(GameObject& object, const Mat4& world, Inherited&, std::vector<Part>& out) {
    bool carried = object.parent() && object.parent()->name() == "Policemann";
    art::buildBulbBox(PartBuilder(out, world).at(carried ? art::kCarriedBulbBox + Vec3{0, kFloorTop, 0} : Vec3{0, kFloorTop, 0}));
    return kHideShapes;
}

int WorldDressing::tray(GameObject&, const Mat4& world, Inherited&, std::vector<Part>& out) {
    art::buildTray(PartBuilder(out, world).at(art::kCarriedTray + Vec3{0, kFloorTop, 0}));
    return kHideShapes;
}

int WorldDressing::clue(GameObject& object, const Mat4& world, Inherited&, std::vector<Part>& out) {
    // The clues' cutscenes carry the same names: those are no place.
    if (object.getComponent<TimelineAsset>()) return kKeepAll;
    bool second = object.name() == "Clue2";
    const PartBuilder place = PartBuilder(out, world).at({0, kFloorTop, 0});
    art::buildClue(place, second ? 2 : 1);
    if (second) art::buildFoundIdCard(place.at({-0.3f, 0, -0.35f}));
    return kKeepAll;
}

// The victim's neighbour waits across the scanning desk: the face on the
// card found upstairs, and on the card the desk accepts.
int WorldDressing::neighbour(GameObject&, const Mat4& world, Inherited&, std::vector<Part>& out) {
    const content::gameplay::IdFace& face = content::gameplay::foundCardFace();
    art::CharacterLook look = art::lookOf(Role::Passerby, 1);
    look.skin = face.skin;
    look.hair = face.hair;
    look.shirt = look.sleeves = face.shirt;
    look.hatStyle = art::HatStyle::None;
    look.skirt = false;
    ClipWeights w = only(Clip::Idle);
    w[static_cast<int>(Clip::Talk)] = frame_.cutscene ? 1.0f : 0.0f;
    // At the desk's far corner, clear of the marker's beam.
    Mat4 placed = world * Mat4::translation({-2.4f, 0, -1.1f}) * Mat4::rotation(Quat::euler(0, 70, 0));
    person(PartBuilder(out, placed), look, art::sampleClips(w, static_cast<float>(frame_.time) + 1.5f, 0));
    shadow(out, placed, 0.4f);
    return kKeepAll;
}

int WorldDressing::stairwell(GameObject& object, const Mat4& world, Inherited&, std::vector<Part>& out) {
    const auto* door = object.getComponent<Animator>();
    art::buildStairwell(PartBuilder(out, world).at({0, kFloorTop, 0}), door && door->getBool("openInternal"));
    return kHideShapes;
}

int WorldDressing::ceilingLamp(GameObject& object, const Mat4& world, Inherited&, std::vector<Part>& out) {
    const GameObject* glow = object.findChild("Glow");
    art::buildPendantLamp(PartBuilder(out, world), glow && glow->activeSelf());
    return kHideAll;
}

int WorldDressing::stall(GameObject& object, const Mat4& world, Inherited&, std::vector<Part>& out) {
    PartBuilder b(out, world);
    int variant = variantOf(translationOf(world));
    art::buildStallGoods(b, variant);
    ClipWeights w = only(Clip::Idle);
    w[static_cast<int>(Clip::Talk)] = variant % 2 ? 0.7f : 0.0f;
    Mat4 seller = spaced(&object, world * Mat4::translation({0, 0, 1.3f}) * Mat4::rotation(Quat::euler(0, 180, 0)));
    person(PartBuilder(out, seller), art::lookOf(Role::Seller, variant),
                        art::sampleClips(w, static_cast<float>(frame_.time) + float(variant), 0));
    shadow(out, seller, 0.4f);
    return kKeepAll;
}

int WorldDressing::parkTree(GameObject&, const Mat4& world, Inherited&, std::vector<Part>& out) {
    std::size_t from = out.size();
    art::buildTree(PartBuilder(out, world), frame_.winter, variantOf(translationOf(world)));
    fadeIfBlocking(out, from, translationOf(world), 1.6f);
    shadow(out, world, frame_.winter ? 0.8f : 1.6f);
    return kHideAll;
}

int WorldDressing::bench(GameObject&, const Mat4& world, Inherited&, std::vector<Part>& out) {
    bool backToEast = translationOf(world).x > 0;
    art::buildBench(PartBuilder(out, world).at({}, Quat::euler(0, backToEast ? 0.0f : 180.0f, 0)));
    return kHideAll;
}

int WorldDressing::snowman(GameObject&, const Mat4& world, Inherited&, std::vector<Part>& out) {
    art::buildSnowmanFace(PartBuilder(out, world));
    shadow(out, world, 0.6f);
    return kKeepAll;
}

}  // namespace pd
