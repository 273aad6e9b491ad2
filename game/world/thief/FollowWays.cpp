/*
 * Leads an agent from marker to marker. update sends it to the current target every frame, and
 * each contact with a WayPoint object raises index, activates the next marker and hides the
 * touched one. index counts contacts and does not check which marker was touched. Once enough
 * contacts are made, each one also plays a cutscene through the GameManager's timeline holder.
 */
#include "game/world/thief/FollowWays.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/GameManager.h"
#include "game/world/cutscenes/TimelineController.h"

namespace pd {

namespace {
constexpr int kMarkersBeforeLoose = 3;

// A negative index is refused before the cast, which would turn it into a huge unsigned position.
GameObject* marker(const Ref<GameObject>& parent, int index) {
    if (!parent || index < 0) return nullptr;
    return parent->child(static_cast<std::size_t>(index));
}
}  // namespace

void FollowWays::start() {
    nav = gameObject().getComponent<NavMeshAgent>();
    target = marker(waypoints, index);
}

void FollowWays::update() {
    if (nav && target) nav->setDestination(target->transform().position());
}

void FollowWays::onTriggerEnter(Collider& other) {
    GameObject& entered = other.gameObject();
    if (entered.name() != "WayPoint") return;
    ++index;
    Log::info("index :  " + std::to_string(index));
    // When this comes back null, update stops sending destinations.
    target = marker(waypoints, index);
    if (target)
        target->setActive(true);
    else
        Log::warningOnce("FollowWays.end." + gameObject().path(),
                         "FollowWays on " + gameObject().path() + ": no waypoint " + std::to_string(index) +
                             " under " + (waypoints ? waypoints->path() : std::string("(no waypoints)")) +
                             "; the thief keeps his last destination");
    entered.setActive(false);
    // index is already raised here: the first two contacts leave it at 1 and 2 and return, the
    // third makes it 3 and goes on.
    if (index < kMarkersBeforeLoose) return;

    GameManager* manager = GameManager::instance.get();
    GameObject* holder = manager ? manager->TimeLtlineController.get() : nullptr;
    TimelineController* timeline = holder ? holder->getComponent<TimelineController>() : nullptr;
    if (!timeline) {
        Log::warningOnce("FollowWays.timeline", "FollowWays: no TimelineController on GameManager.TimeLtlineController");
        return;
    }
    // Play takes no argument, so the choice of cutscene has to be in place before the call.
    timeline->Cutscene = Cutscene::TheifLoose;
    timeline->Play();
}

PD_REFLECT(FollowWays) {
    r.field("waypoints", &FollowWays::waypoints)
        .field("target", &FollowWays::target)
        .property("index", &FollowWays::currentIndex);
}

}  // namespace pd
