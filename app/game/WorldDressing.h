#pragma once
// Turns the scene's stand-in shapes into the game's models as the world is
// drawn: people (with their clothes from the wardrobe and their clips from
// the animation flags), the police cars, the task places and the town's
// furniture. It lives only in the window: headless runs never build or
// animate any of it. What each named object becomes is one table in the .cpp.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/game/CarBoarding.h"
#include "app/game/CrowdSpacing.h"
#include "app/game/Mat4.h"
#include "app/game/art/CharacterClips.h"
#include "app/game/art/CharacterModel.h"
#include "app/game/art/Part.h"
#include "engine/core/GameObject.h"

namespace pd {

class WorldDressing {
public:
    struct FrameInfo {
        double time = 0;
        float deltaTime = 0;
        bool winter = false;
        bool cutscene = false;  // the cutscene camera draws: people near it talk
        Vec3 eye;
    };
    // What the renderer still draws of a dressed object.
    enum : int { kKeepAll = 0, kHideShapes = 1, kHideChildren = 2, kHideAll = 3, kPosed = 4 };
    // The pose a character hands down to the model inside it.
    struct Inherited {
        bool posed = false;
        art::CharacterPose pose;
    };

    WorldDressing();

    void begin(const FrameInfo& frame);
    // Appends the parts `object` (placed at `world`) turns into and says
    // what of its own to keep; `inherited` comes from the parent and may be
    // set for the children.
    int dress(GameObject& object, const Mat4& world, Inherited& inherited, std::vector<art::Part>& out);
    // Things that belong to no one object: falling snow, passers-by.
    void finish(std::vector<art::Part>& out);

    // Where the camera should keep a clear view to: the driven car or the
    // player's chest; false when neither was drawn.
    bool focus(Vec3& out) const;
    bool focusOnFoot() const { return playerSeen_ && !carFocusSeen_; }
    struct Counts { int people = 0, shadows = 0, wheels = 0; };
    const Counts& counts() const { return counts_; }
    // Characters whose walk cycle put a foot down this frame.
    const std::vector<Ref<GameObject>>& footfalls() const { return footfalls_; }

    // The surface pattern and any seasonal colour of a scene shape, by the
    // name of the object that carries it.
    art::Surface surfaceOf(const GameObject& object, Color& color) const;
    // The town's streets were drawn last frame: the sky and snow belong there.
    bool outdoors() const { return outdoorsLastFrame_; }

private:
    using Handler = int (WorldDressing::*)(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    struct Motion {
        Vec3 position;
        Vec3 forward;
        double seen = 0;
        float speed = 0, yawRate = 0, stride = 0, wheelTurn = 0, steer = 0, lean = 0;
        long step = 0;
        bool fresh = true;  // first seen this frame: no speed, no step yet
        art::ClipWeights weights{};
    };
    Motion& track(GameObject& object, const Mat4& world);
    // `cadence` (cycles a second) moves the feet when the flags say walk but
    // the body does not move (a treadmill of a test, a blocked agent).
    art::CharacterPose animate(GameObject& object, Motion& motion, const art::ClipWeights& target, float cadence = 0);
    void shadow(std::vector<art::Part>& out, const Mat4& world, float radius);
    void person(const art::PartBuilder& at, const art::CharacterLook& look, const art::CharacterPose& pose);
    // On a chair built in the frame `chair`.
    void sitter(const art::PartBuilder& chair, const art::CharacterLook& look, const art::CharacterPose& pose);
    // `placed` moved to where the crowd lets `key` stand this frame (see CrowdSpacing).
    Mat4 spaced(const void* key, const Mat4& placed, float lookAhead = 0);
    art::CharacterLook officerLook(GameObject& model) const;
    // The officer of a cutscene, which hides the player's own figure.
    void stageOfficer(std::vector<art::Part>& out);
    // Fades the parts appended from `from` on (a prop standing at `at`) when
    // the prop stands between the cutscene camera and what it frames.
    void fadeIfBlocking(std::vector<art::Part>& out, std::size_t from, Vec3 at, float radius) const;
    // Dots on the floor from the officer to the mission's ring when he is
    // near it, a green ring once he stands in it.
    void trailToRing(std::vector<art::Part>& out);
    static bool blockedUnderfoot(Vec3 from, Vec3 to);

    int character(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int dressedModel(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int car(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    // In the first moments of getting into or out of the car placed at
    // `world` (driven now or not): the door and the officer's steps.
    bool boardingOf(const Mat4& world, bool driving, BoardingFrame& out) const;
    art::CharacterLook hiddenOfficerLook() const;
    void boardingOfficer(const Mat4& world, const BoardingFrame& boarding, std::vector<art::Part>& out);
    int prisoner(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int home(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int station(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int crimeHouse(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int restaurant(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int market(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int streets(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int bed(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int wardrobe(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int christmasTree(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int bulbs(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int tray(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int clue(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int stall(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int parkTree(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int bench(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int snowman(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int hidden(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int stairwell(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int ceilingLamp(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int neighbour(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int suspect(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);
    int arrestCutscene(GameObject&, const Mat4&, Inherited&, std::vector<art::Part>&);

    std::unordered_map<std::string, Handler> byName_;
    FrameInfo frame_;
    Counts counts_;
    std::unordered_map<const GameObject*, Motion> motions_;
    std::vector<Ref<GameObject>> footfalls_;
    CrowdSpacing crowd_;
    art::CharacterLook officer_;
    Vec3 playerPosition_, carFocus_;
    Vec3 playerForward_{0, 0, 1}, thiefAt_, look_{0, 0, 1};
    double playerSeenAt_ = -1;
    bool thiefSeen_ = false;
    std::vector<Vec3> rings_;  // where this frame's mission markers stand
    // The way round to the ring when the straight way is blocked, and what it was planned for.
    std::vector<Vec3> trailCorners_;
    long long trailCell_ = 0;
    Vec3 trailRing_;
    std::uint64_t trailVersion_ = 0;
    // The cutscene playing (empty: none) and, for one without a place of
    // its own, where the officer stood as it began.
    std::string cutscene_;
    double cutsceneClock_ = 0;  // seconds into it
    bool stagedFromPlayer_ = false;
    Vec3 stagedAt_, stagedForward_{0, 0, 1};
    bool carFocusSeen_ = false;
    // The car the player last drove: he sits in it for as long as his own
    // figure is away (stopped at a mission's end, in its cutscene).
    Ref<GameObject> drivenCar_;
    bool playerSeenLastFrame_ = false;
    bool outdoorsLastFrame_ = false;
    bool playerSeen_ = false, treeSeen_ = false, treeSeenLastFrame_ = false, streetsSeen_ = false;
    // The market arrest: how far its cutscene has played (negative: not
    // begun), this frame and last; the suspect stays cuffed once it has.
    double arrestClock_ = -1, arrestClockLastFrame_ = -1;
    bool arrested_ = false, suspectSeen_ = false;
};

}  // namespace pd
