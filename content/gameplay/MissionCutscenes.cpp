// The 22 cutscenes: where the cutscene camera looks, which dialogue lines
// they show, and what their start and end events call. Every cutscene
// switches its own "Events" object on for its length; its start switches
// to cutscene view and stops the countdown, its end switches back, starts
// the countdown and carries the mission on.

#include "content/gameplay/GameplayBuilders.h"

#include <functional>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/services/indicator/OffScreenIndicator.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Conditioner.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelLayout.h"
#include "game/world/cameras/OrbitCamera.h"
#include "game/world/cutscenes/Cutscene.h"
#include "game/world/cutscenes/TimelineEvents.h"
#include "game/world/cutscenes/TimelineManager.h"
#include "game/world/thief/FieldOfView.h"
#include "game/world/thief/FollowWays.h"

namespace pd::content::gameplay {

namespace {

// What a cutscene's end does for the mission. closingCall turns each value into a listener, except
// None, which adds nothing. The two car pairs share one branch each and differ only in which car
// camera they switch.
enum class Closing {
    None, RaiseTask, WinLevel, EnterCar1, EnterCar2, ExitCar1, ExitCar2, BreakfastMade, BreakfastEaten, ThiefFlees, ThiefLoose
};

struct CutscenePlan {
    // Also the index into the timeline manager's Custscens, so the enum's values must follow the
    // order of that list.
    Cutscene cutscene;
    double duration;
    float x, z;                 // where the camera looks
    // Indexes into playerDialougesTexts. The duration is split equally between them, so a line
    // added here shortens the others.
    std::vector<int> lines;     // dialogue lines, shown one after another
    Closing closing;
};

const CutscenePlan kCutscenes[] = {
    {Cutscene::EnterCar1, 2.0, 6, 0, {}, Closing::EnterCar1},
    {Cutscene::ExitCar1, 2.0, 6, 108, {}, Closing::ExitCar1},
    {Cutscene::WakeUp, 5.0, -12, -12, {0, 1}, Closing::RaiseTask},
    {Cutscene::SitInOffice, 3.0, -18, 120, {}, Closing::WinLevel},
    {Cutscene::Level3Starting, 3.0, 0, 112, {}, Closing::RaiseTask},
    {Cutscene::Level3Arrest, 6.0, 6, 226, {2, 3, 4}, Closing::WinLevel},
    {Cutscene::Level4Starting, 3.0, 6, 220, {}, Closing::RaiseTask},
    {Cutscene::Level4Ending, 3.0, 6, 118, {}, Closing::WinLevel},
    {Cutscene::Clue1, 3.0, 118, 122, {5}, Closing::None},
    {Cutscene::Clue2, 3.0, 127, 120, {6}, Closing::WinLevel},
    {Cutscene::TheifSpotted, 3.0, 0, -80, {}, Closing::RaiseTask},
    {Cutscene::TheifRunAway, 3.0, 0, -85, {}, Closing::ThiefFlees},
    {Cutscene::TheifLoose, 3.0, 0, -95, {9}, Closing::ThiefLoose},
    {Cutscene::TheifCaught, 3.0, 0, -90, {10}, Closing::WinLevel},
    {Cutscene::EnterPizzaRestaurant, 3.0, -112, 120, {}, Closing::WinLevel},
    {Cutscene::EnterCar2, 2.0, -3, 100, {}, Closing::EnterCar2},
    {Cutscene::ExitCar2, 2.0, -3, 40, {}, Closing::ExitCar2},
    {Cutscene::Level9Starting, 3.0, -3, 100, {}, Closing::RaiseTask},
    {Cutscene::Level9Ending, 3.0, -3, 40, {}, Closing::WinLevel},
    {Cutscene::Level10Dinner, 4.0, -8, -6, {11}, Closing::WinLevel},
    {Cutscene::MakingBreakFast, 3.0, -12, -4, {}, Closing::BreakfastMade},
    {Cutscene::EatingBreakFast, 3.0, -8, -6, {}, Closing::BreakfastEaten},
};

GameObject* thiefOf(Scene& scene) {
    GameObject* levels = scene.findRoot("Levels");
    GameObject* area = levels && levels->child(6) ? levels->child(6)->findChild("ThiefArea") : nullptr;
    return area ? area->findChild("Thief") : nullptr;
}

// Nothing solid of the town (a wall, a stall) between the two points.
bool clearView(Vec3 from, Vec3 to) {
    const Vec3 way = to - from;
    const float length = way.length();
    if (length < 1e-3f) return true;
    for (const RaycastHit& hit : Engine::current().physics().raycastAll(from, way * (1.0f / length), length, PhysicsWorld::kAllLayers, false))
        if (hit.collider && !hit.collider->attachedRigidbody()) return false;
    return true;
}

// Skips an empty reference, so a closing still does the rest of its work when one of the manager's
// objects is not set.
void setActive(const Ref<GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

// What the mission does when a cutscene ends, after the view is back.
std::function<void()> closingCall(Closing closing, GameManager& m, Scene& scene) {
    switch (closing) {
    case Closing::None: return nullptr;
    case Closing::RaiseTask: return [&m] { m.raiseTaskPanel(); };
    case Closing::WinLevel: return [&m] { m.LevelUpAfterTime(); };
    case Closing::EnterCar1:
    case Closing::EnterCar2: {
        bool first = closing == Closing::EnterCar1;
        // The second car's exit button leaves the second car only.
        Ref<GameObject> secondCarExit = m.car_controls ? m.car_controls->findChild("CarExitButton2") : nullptr;
        return [&m, first, secondCarExit] {
            setActive(m.Player, false);
            setActive(secondCarExit, !first);
            setActive(m.car_controls, true);
            setActive(first ? m.carCam1 : m.carCam2, true);
            setActive(m.playerCam, false);
            m.Player_Cnt_ActiveFalse(false);
        };
    }
    case Closing::ExitCar1:
    case Closing::ExitCar2: {
        bool first = closing == Closing::ExitCar1;
        return [&m, first] {
            setActive(m.Player, true);
            setActive(m.car_controls, false);
            setActive(first ? m.carCam1 : m.carCam2, false);
            setActive(m.playerCam, true);
            m.Player_Cnt_ActiveFalse(true);
        };
    }
    case Closing::ThiefFlees:
    case Closing::ThiefLoose: {
        Ref<GameObject> thief = thiefOf(scene);
        if (closing == Closing::ThiefFlees)
            return [&m, thief] {
                if (auto* flight = thief ? thief->getComponent<FollowWays>() : nullptr) flight->setEnabled(true);
                m.showTaskText("The thief is running away, chase him!");
                m.raiseTaskPanel();
            };
        // From here his eyes decide: he runs at whoever he sees.
        return [&m, thief] {
            if (auto* eyes = thief ? thief->getComponent<FieldOfView>() : nullptr) eyes->setEnabled(true);
            m.showTaskText("Find the thief and catch him!");
            m.raiseTaskPanel();
        };
    }
    case Closing::BreakfastMade:
        return [&scene] {
            GameObject* levels = scene.findRoot("Levels");
            GameObject* tasks = levels && levels->child(0) ? levels->child(0)->child(layout::level::kBreakfastTasks) : nullptr;
            if (GameObject* pick = tasks ? tasks->findChild("TrayPickSpot") : nullptr) pick->setActive(true);
        };
    case Closing::BreakfastEaten:
        return [&m] {
            if (m.Pl_Conditioner) setActive(m.Pl_Conditioner->tray, false);
            if (m.PlayerAnim) m.PlayerAnim->setBool("Holding", false);
            m.showTaskText("Get dressed at your wardrobe.");
            m.raiseTaskPanel();
        };
    }
    return nullptr;
}

// Out of the car the player turns to the next task place (the one the
// edge arrow points at) and the view looks there over his shoulder, rather
// than the way the car happened to stand.
void faceNextPlace(GameManager& m) {
    auto* arrows = m.Indicator ? m.Indicator->getComponent<OffScreenIndicator>() : nullptr;
    const std::vector<OffScreenIndicator::Entry> places = arrows ? arrows->entries() : std::vector<OffScreenIndicator::Entry>{};
    if (places.empty() || !m.Player) return;
    const Vec3 place = places.front().target->transform().position();
    Vec3 way = place - m.Player->transform().position();
    way.y = 0.0f;
    if (way.lengthSquared() < 0.01f) return;
    m.Player->transform().setRotation(Quat::lookRotation(way.normalized()));
    if (auto* orbit = m.playerCam ? m.playerCam->getComponent<OrbitCamera>() : nullptr) orbit->LookToward(place);
}

// The countdown stands still while the player reads the brief or dresses up,
// as it does during a cutscene; it goes on once none of them is up. Returns
// the call that resumes it.
std::function<void()> holdCountdown(GameManager& m, TimelineManager& timelines) {
    // The cutscene view is the sign of a cutscene: its end switches the view
    // off before it resumes the countdown.
    Ref<GameObject> cutsceneView = timelines.CutsceneCamera;
    auto resume = [&m, cutsceneView] {
        const bool briefUp = m.MainObjectivePanel && m.MainObjectivePanel->activeSelf();
        const bool wardrobeUp = m.CustomizationPanel && m.CustomizationPanel->activeSelf();
        if (briefUp || wardrobeUp || (cutsceneView && cutsceneView->activeSelf())) return;
        m.Timer_Start();
    };
    for (const Ref<GameObject>& panel : {m.MainObjectivePanel, m.CustomizationPanel}) {
        if (!panel) continue;
        auto& shown = panel->addComponent<TimelineEvents>();
        shown.OnTimelineStart.add(m, &GameManager::Timer_Stop);
        shown.OnTimelineEnd.add(m, resume);
    }
    return resume;
}

}  // namespace

void buildCutscenes(Scene& scene, GameManager& m) {
    TimelineManager* timelines = m.TimeLtlineController ? m.TimeLtlineController->getComponent<TimelineManager>() : nullptr;
    if (!timelines) return;
    GameObject* camera = timelines->CutsceneCamera.get();
    const std::function<void()> resume = holdCountdown(m, *timelines);
    for (const CutscenePlan& plan : kCutscenes) {
        TimelineAsset* asset = timelines->Custscens[static_cast<std::size_t>(plan.cutscene)].get();
        asset->duration = plan.duration;
        GameObject& events = *asset->gameObject().findChild("Events");
        asset->activate(events, 0.0, plan.duration);

        if (camera) {
            Vec3 target(plan.x, 1.2f, plan.z);
            Vec3 from(plan.x - 6.0f, 4.0f, plan.z - 8.0f);
            Vec3 to(plan.x + 5.0f, 3.0f, plan.z - 6.0f);
            TransformPath& path = asset->path(*camera);
            path.keys = {{0.0, from, Quat::lookRotation(target - from)},
                         {plan.duration, to, Quat::lookRotation(target - to)}};
        }
        const double share = plan.lines.empty() ? 0.0 : plan.duration / static_cast<double>(plan.lines.size());
        for (std::size_t i = 0; i < plan.lines.size(); ++i) {
            const auto& label = m.playerDialougesTexts[static_cast<std::size_t>(plan.lines[i])];
            if (label) asset->activate(*label->gameObject().parent(), share * static_cast<double>(i), share * static_cast<double>(i + 1));
        }

        auto& hooks = *events.getComponent<TimelineEvents>();
        hooks.OnTimelineStart.add(*timelines, [timelines] { timelines->isTimeLine(true); });
        hooks.OnTimelineStart.add(m, &GameManager::Timer_Stop);
        hooks.OnTimelineEnd.add(*timelines, [timelines] { timelines->isTimeLine(false); });
        hooks.OnTimelineEnd.add(m, resume);
        if (auto call = closingCall(plan.closing, m, scene)) hooks.OnTimelineEnd.add(m, call);
        // Back from the cutscene the view stands behind the player again.
        hooks.OnTimelineEnd.add(m, [rig = m.playerCam] {
            if (auto* orbit = rig ? rig->getComponent<OrbitCamera>() : nullptr) orbit->StandBehindTarget();
        });
        if (plan.closing == Closing::ExitCar1 || plan.closing == Closing::ExitCar2)
            hooks.OnTimelineEnd.add(m, [&m] { faceNextPlace(m); });
    }

    // A walk-in zone has done its job once its cutscene starts: the player,
    // back after the cutscene, would otherwise walk into it again.
    if (GameObject* levels = scene.findRoot("Levels")) {
        GameObject* reach = levels->child(6) ? levels->child(6)->findChild("ThiefArea") : nullptr;
        reach = reach ? reach->findChild("Reach") : nullptr;
        GameObject* restaurant = levels->child(7) ? levels->child(7)->findChild("ReachLvl8") : nullptr;
        const std::pair<Cutscene, GameObject*> walkIns[] = {{Cutscene::TheifRunAway, reach},
                                                            {Cutscene::EnterPizzaRestaurant, restaurant}};
        for (const auto& [cutscene, zone] : walkIns) {
            TimelineAsset* asset = timelines->Custscens[static_cast<std::size_t>(cutscene)].get();
            GameObject* events = asset ? asset->gameObject().findChild("Events") : nullptr;
            if (zone && events) events->getComponent<TimelineEvents>()->OnTimelineStart.addSetActive(*zone, false);
        }
    }

    // The catch happens wherever the thief was reached: its camera frames
    // him there, not the spot where the chase began.
    if (GameObject* thief = thiefOf(scene); thief && camera) {
        TimelineAsset* asset = timelines->Custscens[static_cast<std::size_t>(Cutscene::TheifCaught)].get();
        GameObject* events = asset ? asset->gameObject().findChild("Events") : nullptr;
        if (events)
            events->getComponent<TimelineEvents>()->OnTimelineStart.add(
                *asset, [asset, camera, thief = Ref<GameObject>(thief)] {
                    if (!thief) return;
                    Vec3 at = thief->transform().position();
                    Vec3 target(at.x, 1.2f, at.z), from(at.x - 6.0f, 4.0f, at.z - 8.0f), to(at.x + 5.0f, 3.0f, at.z - 6.0f);
                    asset->path(*camera).keys = {{0.0, from, Quat::lookRotation(target - from)},
                                                 {asset->duration, to, Quat::lookRotation(target - to)}};
                });
    }

    // Getting into and out of a car happens wherever the car stands: its
    // camera frames the driver's door there, from the car's side.
    if (camera) {
        const std::pair<Cutscene, Ref<GameObject>> boardings[] = {
            {Cutscene::EnterCar1, m.car1}, {Cutscene::ExitCar1, m.car1}, {Cutscene::EnterCar2, m.car2}, {Cutscene::ExitCar2, m.car2}};
        for (const auto& boarding : boardings) {
            // A named copy: the web build's clang 14 cannot capture a structured binding.
            const Ref<GameObject> car = boarding.second;
            TimelineAsset* asset = timelines->Custscens[static_cast<std::size_t>(boarding.first)].get();
            GameObject* events = asset ? asset->gameObject().findChild("Events") : nullptr;
            if (!events || !car) continue;
            events->getComponent<TimelineEvents>()->OnTimelineStart.add(*asset, [asset, camera, car] {
                if (!car) return;
                const Transform& at = car->transform();
                // A little above and behind: the back seat shows through its
                // window too. From the other side when a building or a stall
                // stands on the driver's.
                auto side = [&at](float s, Vec3 p) { return at.transformPoint(Vec3(p.x * s, p.y, p.z)); };
                float s = 1.0f;
                const Vec3 middle = at.transformPoint(Vec3(0, 1.2f, 0));
                if (!clearView(middle, side(1, {-5.5f, 3.4f, -5.0f})) && clearView(middle, side(-1, {-5.5f, 3.4f, -5.0f}))) s = -1.0f;
                Vec3 target = side(s, {-0.6f, 0.9f, -0.4f});
                Vec3 from = side(s, {-5.5f, 3.4f, -5.0f}), to = side(s, {-6.0f, 2.8f, 2.0f});
                asset->path(*camera).keys = {{0.0, from, Quat::lookRotation(target - from)},
                                             {asset->duration, to, Quat::lookRotation(target - to)}};
            });
        }
    }

    // The arrest at the market is seen from across the road, wherever the
    // car stopped in its zone: the car in the middle distance and the man on
    // the pavement beyond it, rather than the car's roof filling the view.
    if (TimelineAsset* asset = timelines->Custscens[static_cast<std::size_t>(Cutscene::Level3Arrest)].get(); asset && camera) {
        GameObject* events = asset->gameObject().findChild("Events");
        if (events && m.car1)
            events->getComponent<TimelineEvents>()->OnTimelineStart.add(*asset, [asset, camera, car = m.car1] {
                if (!car) return;
                const Vec3 at = car->transform().position();
                Vec3 target(at.x + 2.5f, 1.3f, at.z + 2.5f), from(at.x - 9.0f, 3.6f, at.z - 5.0f), to(at.x - 8.5f, 3.0f, at.z + 9.0f);
                asset->path(*camera).keys = {{0.0, from, Quat::lookRotation(target - from)},
                                             {asset->duration, to, Quat::lookRotation(target - to)}};
            });
    }

    // The thief leaves his waypoints as soon as he is lost: one more marker
    // reached during the cutscene would start it over.
    if (GameObject* thief = thiefOf(scene))
        if (auto* flight = thief->getComponent<FollowWays>()) {
            TimelineAsset* asset = timelines->Custscens[static_cast<std::size_t>(Cutscene::TheifLoose)].get();
            GameObject* events = asset ? asset->gameObject().findChild("Events") : nullptr;
            if (events) events->getComponent<TimelineEvents>()->OnTimelineStart.add(*flight, [flight] { flight->setEnabled(false); });
        }

    // The identity check's result shows the thanks and the reply, and puts
    // the cards away: the case is solved, no wrong card can fail it now.
    if (GameObject* result = m.IdChoosePanel ? m.IdChoosePanel->child(layout::idPanel::kResult) : nullptr) {
        auto& reply = result->addComponent<TimelineEvents>();
        if (GameObject* cards = m.IdChoosePanel->child(layout::idPanel::kCards)) reply.OnTimelineStart.addSetActive(*cards, false);
        // The two replies show inside the panel, above its shade, one under
        // the other, rather than as subtitles on one spot beneath it.
        const std::pair<const char*, int> replies[] = {{"Reply1", 7}, {"Reply2", 8}};
        for (const auto& [name, line] : replies) {
            GameObject* row = result->findChild(name);
            Text* shown = row ? row->getComponent<Text>() : nullptr;
            Ref<Text> spoken = m.playerDialougesTexts[static_cast<std::size_t>(line)];
            if (shown) reply.OnTimelineStart.add(*shown, [shown, spoken] { shown->text = spoken ? spoken->text : std::string(); });
        }
    }
}

}  // namespace pd::content::gameplay
