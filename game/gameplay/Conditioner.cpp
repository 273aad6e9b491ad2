#include "game/gameplay/Conditioner.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/gameplay/GameManager.h"
#include "game/world/cutscenes/Cutscene.h"

namespace pd {

Ref<Conditioner> Conditioner::instance;

namespace {

// The button a press in a zone goes through; the cutscene places and
// untagged colliders take no press.
enum class Press { None, Door, Action };

Press pressOf(const GameObject& zone) {
    const std::string& name = zone.name();
    // The name decides before the tag: a "Trigger"-tagged door is still a door.
    if (name == "Door" || name == "DoorInternal") return Press::Door;
    if (name == "Reach" || name == "ReachLvl8") return Press::None;
    return zone.tag() == "Trigger" ? Press::Action : Press::None;
}

Press pressOf(const Ref<Collider>& zone) { return zone ? pressOf(zone->gameObject()) : Press::None; }

void showButton(const Ref<GameObject>& button, bool shown) {
    if (button) button->setActive(shown);
}

void showButtonFor(Press press, bool shown) {
    GameManager* manager = GameManager::instance.get();
    if (!manager || press == Press::None) return;
    showButton(press == Press::Door ? manager->doorBtn : manager->Actionbtn, shown);
}

}  // namespace

// The latest Conditioner to awake replaces an earlier one.
void Conditioner::awake() { instance = this; }

void Conditioner::onTriggerEnter(Collider& other) {
    GameObject& zone = other.gameObject();
    const std::string& name = zone.name();
    GameManager* manager = GameManager::instance.get();
    if (name == "Reach") {
        if (manager) manager->playCutscene(Cutscene::TheifRunAway);
    } else if (name == "ReachLvl8") {
        if (manager) manager->playCutscene(Cutscene::EnterPizzaRestaurant);
    }
    const Press press = pressOf(zone);
    if (press == Press::None) return;
    showButtonFor(press, true);
    // Zones switched off since they were entered ended without a call.
    std::erase_if(pressZones_, [&](const Ref<Collider>& z) {
        return !z || z.get() == &other || !Engine::current().physics().touching(*z, gameObject());
    });
    pressZones_.push_back(&other);
    colObj = &other;
}

void Conditioner::onTriggerExit(Collider& other) {
    GameObject& zone = other.gameObject();
    if (zone.name() == "Door") {
        if (auto* door = zone.getComponent<Animator>()) door->setBool("close", true);
        // The player's own door pose ends with the contact.
        if (auto* player = gameObject().getComponentInChildren<Animator>()) player->setBool("open", false);
    }
    // Leaving the cutscene place still hides the action button, as leaving
    // any "Trigger"-tagged zone does.
    const Press left = zone.tag() == "Trigger" && pressOf(zone) == Press::None ? Press::Action : pressOf(zone);
    if (left == Press::None) return;

    std::erase_if(pressZones_, [&](const Ref<Collider>& z) { return !z || z.get() == &other; });
    if (colObj.get() == &other) {
        // Back to the zone the player still stands in, as if he had just
        // stepped into it again.
        colObj = nullptr;
        for (auto z = pressZones_.rbegin(); z != pressZones_.rend() && !colObj; ++z)
            if (Engine::current().physics().touching(**z, gameObject())) colObj = *z;
        showButtonFor(left, false);
        showButtonFor(pressOf(colObj), true);
    } else if (pressOf(colObj) != left) {
        // The current zone's own button is left as it is (shown, or hidden by a press).
        showButtonFor(left, false);
    }
}

void Conditioner::GameOverFun() {
    if (GameManager::instance) GameManager::instance->GameOver();
}

PD_REFLECT(Conditioner) {
    r.field("tray", &Conditioner::tray)
        .field("Bulbs", &Conditioner::Bulbs)
        .field("colObj", &Conditioner::colObj)
        .method("GameOverFun", &Conditioner::GameOverFun);
}

}  // namespace pd
