// Where each mission points the player next. A level's guide is its list of
// places in the order the tasks reach them; the place of the task at hand
// carries the navigation marker and the off-screen arrow, and the guide
// moves on when the task is done there: an action or door press at the
// zone, leaving the car, or the end of the cutscene the place starts.
// A task place works only while its step is at hand: before the chain
// reaches it and after it is done its zone takes no contacts, so no task can
// be skipped and none can be used twice.

#include <memory>
#include <vector>

#include "content/gameplay/GameplayBuilders.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/hudnav/HudNavigationElement.h"
#include "engine/services/indicator/OffScreenIndicator.h"
#include "engine/store/ProgressStore.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Button.h"
#include "game/gameplay/BodySwitches.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelLayout.h"
#include "game/world/cutscenes/Cutscene.h"
#include "game/world/cutscenes/TimelineEvents.h"
#include "game/world/cutscenes/TimelineManager.h"

namespace pd::content::gameplay {

namespace {

// The kind of event that finishes a step. Action and Door also need the right zone and CutsceneEnd
// the right cutscene; CarExit needs nothing more.
enum class DoneBy { Action, Door, CarExit, CutsceneEnd };

struct GuideStep {
    Ref<GameObject> place;  // what the marker shows
    DoneBy doneBy;
    Ref<GameObject> zone;   // the zone pressed at, for actions and doors
    Cutscene cutscene = Cutscene::EnterCar1;
    bool winterOnly = false;
    Ref<GameObject> gate;   // the task place that works only during this step
};

class Guide {
public:
    Guide(GameManager& manager, GameObject& level, std::vector<GuideStep> steps)
        : manager_(&manager), level_(&level), steps_(std::move(steps)) {}

    void begin() {
        begun_ = true;
        for (GuideStep& step : steps_) {
            point(step, false);
            setBoxColliderEnabled(step.gate.get(), false);
        }
        at_ = 0;
        const bool summer = Engine::current().store().getString("Mode") == "Summer";
        while (summer && at_ < steps_.size() && steps_[at_].winterOnly) ++at_;
        if (at_ < steps_.size()) {
            faceFirstPlace(steps_[at_]);
            reach(steps_[at_]);
        }
    }

    void done(DoneBy by, const GameObject* zone, Cutscene cutscene) {
        // Only the level being played has a guide that listens.
        if (!begun_ || at_ >= steps_.size()) return;
        const GuideStep& step = steps_[at_];
        if (step.doneBy != by) return;
        if (by == DoneBy::CutsceneEnd && step.cutscene != cutscene) return;
        if ((by == DoneBy::Action || by == DoneBy::Door) && step.zone.get() != zone) return;
        point(steps_[at_], false);
        setBoxColliderEnabled(steps_[at_].gate.get(), false);
        if (++at_ < steps_.size()) reach(steps_[at_]);
    }

private:
    // The level's set-up puts the player on its start marker right after the
    // guide begins: turned to the first place, they set off forwards.
    void faceFirstPlace(const GuideStep& step) {
        GameObject* start = level_ ? level_->child(layout::level::kPlayerStart) : nullptr;
        if (!start || !step.place) return;
        Vec3 goal = step.place->transform().position();
        // The first car is brought to the level's car start with the player.
        GameObject* carStart = level_->child(layout::level::kCarStart);
        if (carStart && manager_ && step.place.get() == manager_->car1.get()) goal = carStart->transform().position();
        Vec3 way = goal - start->transform().position();
        way.y = 0.0f;
        if (way.lengthSquared() < 0.01f) return;
        start->transform().setRotation(Quat::lookRotation(way.normalized()));
    }

    void reach(GuideStep& step) {
        point(step, true);
        setBoxColliderEnabled(step.gate.get(), true);
    }

    // Switches a place's marker and arrow together. The marker component is added on first use,
    // which is normally the clearing pass in begin, so places need no preparation. Without an
    // indicator the marker still works alone.
    void point(GuideStep& step, bool on) {
        GameObject* place = step.place.get();
        if (!place) return;
        auto* marker = place->getComponent<HudNavigationElement>();
        if (!marker) marker = &place->addComponent<HudNavigationElement>();
        marker->setEnabled(on);
        OffScreenIndicator* arrow = manager_ && manager_->Indicator ? manager_->Indicator->getComponent<OffScreenIndicator>() : nullptr;
        if (!arrow) return;
        if (on) arrow->addIndicator(*place, 0);
        else arrow->removeIndicator(*place);
    }

    Ref<GameManager> manager_;
    Ref<GameObject> level_;
    std::vector<GuideStep> steps_;
    std::size_t at_ = 0;
    // Set when the level's node first comes on and not cleared afterwards.
    bool begun_ = false;
};

using Guides = std::vector<std::shared_ptr<Guide>>;

// A task place pressed at once.
GuideStep task(GameObject* place, GameObject* zone = nullptr) {
    GameObject* pressed = zone ? zone : place;
    return {place, DoneBy::Action, pressed, Cutscene::EnterCar1, false, pressed};
}
// A car can be left and boarded again at any time: its zone is never gated.
GuideStep board(GameObject* car, GameObject* zone) { return {car, DoneBy::Action, zone, Cutscene::EnterCar1, false, nullptr}; }
GuideStep door(GameObject* zone) { return {zone, DoneBy::Door, zone, Cutscene::EnterCar1, false, nullptr}; }
GuideStep leaveCarAt(GameObject* stop) { return {stop, DoneBy::CarExit, nullptr, Cutscene::EnterCar1, false, nullptr}; }
// A place whose cutscene finishes the step, pressed at or walked into.
GuideStep until(GameObject* place, Cutscene cutscene) {
    return {place, DoneBy::CutsceneEnd, nullptr, cutscene, false, place};
}

// Goes down one child name at a time; once a name is not found the result stays null, so callers
// can pass long paths untested.
GameObject* find(GameObject* from, std::initializer_list<const char*> names) {
    for (const char* name : names) from = from ? from->findChild(name) : nullptr;
    return from;
}

}  // namespace

void buildGuides(Scene& scene, GameManager& m) {
    GameObject* levels = m.levels.get();
    GameObject* env = m.Env.get();
    if (!levels || !env || !m.car1 || !m.car2) return;
    GameObject* car1 = m.car1.get();
    GameObject* car2 = m.car2.get();
    GameObject* enter1 = car1->findChild("CarEnter1");
    GameObject* enter2 = car2->findChild("CarEnter2");
    GameObject* homeDoor = find(env, {"Home", "Door"});
    GameObject* stationDoor = find(env, {"PoliceStation", "Door"});
    GameObject* houseDoor = find(env, {"CrimeSceneHouse", "Door"});
    GameObject* stairsDoor = find(env, {"CrimeSceneHouse", "Stairs", "DoorInternal"});
    GameObject* wardrobe = find(env, {"Home", "Customize"});
    auto level = [&](int i) { return levels->child(static_cast<std::size_t>(i)); };
    auto in = [&](int i, std::initializer_list<const char*> names) { return find(level(i), names); };

    std::vector<std::vector<GuideStep>> chains(10);
    GuideStep bulbs = task(in(0, {"ChristmasTask", "Bulbs"}));
    GuideStep tree = task(in(0, {"ChristmasTask", "ChristmasTree"}));
    bulbs.winterOnly = tree.winterOnly = true;
    chains[0] = {bulbs, tree, until(in(0, {"BreakfastTasks", "MakeBreakFast"}), Cutscene::MakingBreakFast),
                 task(in(0, {"BreakfastTasks", "TrayPickSpot", "Tray_Pick"})),
                 until(in(0, {"Kitchen", "Table", "Tray_Point"}), Cutscene::EatingBreakFast), task(wardrobe)};
    chains[1] = {board(car1, enter1), leaveCarAt(in(1, {"CarStop"})), door(stationDoor), task(in(1, {"OfficeRoom"}))};
    chains[2] = {board(car1, enter1), until(in(2, {"Level3CarStop"}), Cutscene::Level3Arrest)};
    chains[3] = {board(car1, enter1), until(in(3, {"Level4CarStop"}), Cutscene::Level4Ending)};
    chains[4] = {board(car1, enter1), leaveCarAt(in(4, {"CarStop"})), door(houseDoor), task(in(4, {"Clue1"})),
                 door(stairsDoor), task(in(4, {"Clue2"}))};
    chains[5] = {board(car1, enter1), leaveCarAt(in(5, {"CarStop"})), door(stationDoor), task(in(5, {"ScanningDesk"}))};
    GameObject* thief = in(6, {"ThiefArea", "Thief"});
    chains[6] = {board(car1, enter1), leaveCarAt(in(6, {"CarStop"})),
                 until(in(6, {"ThiefArea", "Reach"}), Cutscene::TheifRunAway),
                 task(thief, thief ? thief->findChild("gangster2") : nullptr)};
    chains[7] = {board(car1, enter1), leaveCarAt(in(7, {"CarStop"})), until(in(7, {"ReachLvl8"}), Cutscene::EnterPizzaRestaurant)};
    chains[8] = {board(car2, enter2), until(in(8, {"CarStopLvl9"}), Cutscene::Level9Ending)};
    chains[9] = {board(car1, enter1), leaveCarAt(in(9, {"CarStop"})), door(homeDoor), task(in(9, {"Dinner"}))};

    auto guides = std::make_shared<Guides>();
    for (int i = 0; i < 10; ++i) {
        if (!level(i)) continue;
        auto guide = std::make_shared<Guide>(m, *level(i), std::move(chains[static_cast<std::size_t>(i)]));
        guides->push_back(guide);
        // Switched on with its level node, which the level's set-up does.
        auto& starter = level(i)->createChild("Guide").addComponent<TimelineEvents>();
        starter.OnTimelineStart.add(m, [guide] { guide->begin(); });
    }
    auto tell = [guides](DoneBy by, const GameObject* zone, Cutscene cutscene) {
        for (const auto& guide : *guides) guide->done(by, zone, cutscene);
    };

    // Added after the level controller's own listeners, so `col` names the zone pressed at.
    if (auto* press = m.Actionbtn ? m.Actionbtn->getComponent<Button>() : nullptr)
        press->onClick.persistent().add(m, [tell, &m] { tell(DoneBy::Action, m.col.get(), Cutscene::EnterCar1); });
    if (auto* press = m.doorBtn ? m.doorBtn->getComponent<Button>() : nullptr)
        press->onClick.persistent().add(m, [tell, &m] { tell(DoneBy::Door, m.col.get(), Cutscene::EnterCar1); });
    GameObject* exit2 = m.car_controls ? m.car_controls->findChild("CarExitButton2") : nullptr;
    for (GameObject* exit : {m.CarExitBtn.get(), exit2})
        if (auto* press = exit ? exit->getComponent<Button>() : nullptr)
            press->onClick.persistent().add(m, [tell] { tell(DoneBy::CarExit, nullptr, Cutscene::EnterCar1); });

    TimelineManager* timelines = m.TimeLtlineController ? m.TimeLtlineController->getComponent<TimelineManager>() : nullptr;
    if (!timelines) return;
    for (int i = 0; i < kCutsceneCount && static_cast<std::size_t>(i) < timelines->Custscens.size(); ++i) {
        TimelineAsset* asset = timelines->Custscens[static_cast<std::size_t>(i)].get();
        GameObject* events = asset ? asset->gameObject().findChild("Events") : nullptr;
        auto* hooks = events ? events->getComponent<TimelineEvents>() : nullptr;
        const auto cutscene = static_cast<Cutscene>(i);
        if (hooks) hooks->OnTimelineEnd.add(m, [tell, cutscene] { tell(DoneBy::CutsceneEnd, nullptr, cutscene); });
    }
    (void)scene;
}

}  // namespace pd::content::gameplay
