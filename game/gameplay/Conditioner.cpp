/*
 * Reacts to the player's trigger contacts: entering a zone shows a button or plays a cutscene, and
 * leaving one hides the button again. Zones are told apart by object name first and by the tag
 * "Trigger" last. Buttons and cutscenes are reached through GameManager's instance; without one
 * those steps are skipped, but colObj is still updated, on every enter and every exit.
 */
#include "game/gameplay/Conditioner.h"

#include "engine/animation/Animator.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/GameManager.h"
#include "game/world/cutscenes/Cutscene.h"

namespace pd {

Ref<Conditioner> Conditioner::instance;

namespace {
void showButton(const Ref<GameObject>& button, bool shown) {
    if (button) button->setActive(shown);
}
}  // namespace

// The latest Conditioner to awake replaces an earlier one.
void Conditioner::awake() { instance = this; }

void Conditioner::onTriggerEnter(Collider& other) {
    GameObject& zone = other.gameObject();
    const std::string& name = zone.name();
    GameManager* manager = GameManager::instance.get();
    // The name decides before the tag: a "Trigger"-tagged door is still a door.
    if (name == "Door" || name == "DoorInternal") {
        if (manager) showButton(manager->doorBtn, true);
    } else if (name == "Reach") {
        if (manager) manager->playCutscene(Cutscene::TheifRunAway);
    } else if (name == "ReachLvl8") {
        if (manager) manager->playCutscene(Cutscene::EnterPizzaRestaurant);
    } else if (zone.tag() == "Trigger") {
        if (manager) showButton(manager->Actionbtn, true);
    }
    // Stored for zones that match no branch too; while playCutscene runs above, colObj still holds
    // its earlier value.
    colObj = &other;
}

void Conditioner::onTriggerExit(Collider& other) {
    GameObject& zone = other.gameObject();
    const std::string& name = zone.name();
    GameManager* manager = GameManager::instance.get();
    // "Reach" and "ReachLvl8" have no branch here: leaving one just clears colObj, unless it is
    // tagged "Trigger", which also hides the action button.
    if (name == "Door") {
        if (manager) showButton(manager->doorBtn, false);
        // This Animator sits on the zone object itself; leaving a "DoorInternal" hides the button
        // and touches no animator.
        if (auto* door = zone.getComponent<Animator>()) door->setBool("close", true);
        // The player's own door pose ends with the contact.
        if (auto* player = gameObject().getComponentInChildren<Animator>()) player->setBool("open", false);
    } else if (name == "DoorInternal") {
        if (manager) showButton(manager->doorBtn, false);
    } else if (zone.tag() == "Trigger") {
        if (manager) showButton(manager->Actionbtn, false);
    }
    // Leaving any collider forgets the zone, whichever one was stored.
    colObj = nullptr;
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
