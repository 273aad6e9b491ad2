/*
 * Reacts to the car entering trigger zones, told apart by name: it stops the car, switches the
 * zone off shortly afterwards and starts what comes next. "CarStop" offers the exit button and, on
 * levels with a task text, raises the task panel, which a delayed call lowers again. The two level
 * stops play a cutscene instead. Stopping has two halves, release and then park, so a zone can act
 * between them. Without a GameManager instance a trigger does nothing.
 */
#include "game/world/cars/CarConditioner.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/services/vehicle/CarController.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/gameplay/BodySwitches.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelLayout.h"
#include "game/world/cutscenes/Cutscene.h"

namespace pd {

namespace {

constexpr float kZoneOffDelay = 0.25f;
constexpr float kTaskPanelSeconds = 7.0f;

// Controls off, controller released, body physics-driven (the first half of
// a stop; "CarStop" and "CarStopLvl9" do something between the halves).
void releaseCar(GameObject& car) {
    if (GameManager* manager = GameManager::instance.get())
        if (manager->car_controls) manager->car_controls->setActive(false);
    if (auto* controller = car.getComponent<CarController>()) controller->canControl = false;
    setBodyKinematic(&car, false);
}

void parkCar(GameObject& car) {
    if (GameObject* first = car.child(0)) first->setActive(false);
    stopBody(&car);
}

// The task text the station stop shows on each level, or null for none.
const char* carStopTask(int level) {
    switch (level) {
    case 1: return "Go to your room!!";
    case 6: return "Go towards the park";
    case 7: return "Enter the Restaurant!!";
    case 9: return "Go Inside!!";
    default: return nullptr;
    }
}

// The panel is the parent of the MissionBrief text object. The result is null when the text, its
// parent or the animator is absent, and callers then skip only the animation.
Animator* taskPanelAnimator(GameManager& manager) {
    GameObject* panel = manager.MissionBrief ? manager.MissionBrief->gameObject().parent() : nullptr;
    return panel ? panel->getComponent<Animator>() : nullptr;
}

// Driving controls hidden, controller released, body physics-driven, the
// car's first child off, velocity zero.
void stopPoliceCar(GameObject& car) {
    releaseCar(car);
    parkCar(car);
}

}  // namespace

void CarConditioner::onTriggerEnter(Collider& other) {
    GameObject& zone = other.gameObject();
    const std::string& name = zone.name();
    GameManager* manager = GameManager::instance.get();
    if (!manager) return;

    if (name == "CarStop") {
        releaseCar(gameObject());
        if (manager->CarExitBtn) manager->CarExitBtn->setActive(true);
        parkCar(gameObject());
        // The delayed call takes no argument, so the zone reaches colobj_False through this field,
        // which holds just the latest zone entered.
        colObj = &zone;
        invoke(&CarConditioner::colobj_False, kZoneOffDelay);

        const int level = Engine::current().store().getInt("CurentLevel");
        const char* term = carStopTask(level);
        // On levels such as 2 the stop ends here: car halted, exit button shown, task panel and
        // taskInfoUp untouched.
        if (!term) return;
        t1 = Engine::current().localization().translate(term);
        if (manager->MissionBrief) manager->MissionBrief->text = t1;
        // The level number is itself the child index, so level 6 takes child 6, counted from 0.
        if (level == 6 && manager->levels)
            if (GameObject* node = manager->levels->child(static_cast<std::size_t>(level)))
                if (GameObject* area = node->child(layout::level::kThiefArea)) area->setActive(true);
        if (Animator* panel = taskPanelAnimator(*manager)) panel->setBool("up", true);
        manager->taskInfoUp = true;
        invoke(&CarConditioner::TaskAutoDown, kTaskPanelSeconds);
    } else if (name == "Level3CarStop" || name == "Level4CarStop") {
        // The closing cutscene starts before the car is stopped, in the same frame.
        manager->playCutscene(name == "Level3CarStop" ? Cutscene::Level3Arrest : Cutscene::Level4Ending);
        stopPoliceCar(gameObject());
        colObj = &zone;
        invoke(&CarConditioner::colobj_False, kZoneOffDelay);
    }
}

// Runs 7 s after the panel went up, so the manager is looked up afresh and may be gone by then.
void CarConditioner::TaskAutoDown() {
    GameManager* manager = GameManager::instance.get();
    if (!manager) return;
    if (Animator* panel = taskPanelAnimator(*manager)) panel->setBool("up", false);
    manager->taskInfoUp = false;
}

void CarConditioner::colobj_False() {
    if (colObj) colObj->setActive(false);
}

PD_REFLECT(CarConditioner) {
    r.field("playerPos", &CarConditioner::playerPos)
        .field("Prisoner1", &CarConditioner::Prisoner1)
        .field("Lights", &CarConditioner::Lights)
        .method("TaskAutoDown", &CarConditioner::TaskAutoDown);
}

}  // namespace pd
