/*
 * Turns the game's state into calls on the SoundPlayer, once per update(). Lasting sounds (music,
 * engine, siren, snow underfoot) are set afresh from the current state, while single sounds come
 * from comparing that state with what the previous update() stored. A change of scene resets this
 * memory and searches the new scene for doors and building floors, so that step comes before the
 * comparisons.
 */
#include "app/game/SoundDirector.h"

#include <algorithm>
#include <cmath>

#include "app/game/SoundPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/services/vehicle/CarController.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"

namespace pd {

namespace {

constexpr float kDuckedMusic = 0.4f;

bool shown(const Ref<GameObject>& o) { return o.get() && o->activeInHierarchy(); }

// The car the player drives, if any.
const CarController* drivenCar(const GameManager& m) {
    // car1 is asked first, so it wins if both cars can be controlled.
    for (const Ref<GameObject>& car : {m.car1, m.car2})
        if (GameObject* o = car.get())
            if (auto* c = o->getComponent<CarController>(); c && c->canControl) return c;
    return nullptr;
}

}  // namespace

void SoundDirector::findInteriors(Engine& engine) {
    // Cleared before the early return, so a scene without "Env" has no doors to hear and counts as
    // outdoors everywhere.
    interiors_.clear();
    doors_.clear();
    Scene* active = engine.scenes().activeScene();
    GameObject* env = active ? active->findRoot("Env") : nullptr;
    if (!env) return;
    for (const char* building : {"Home", "PoliceStation", "CrimeSceneHouse", "Restaurant"}) {
        GameObject* root = env->findChild(building);
        if (!root) continue;
        // A front door opens on "open"; the stairs door inside the house on
        // its frame's "openInternal".
        if (GameObject* door = root->findChild("Door"))
            if (auto* animator = door->getComponent<Animator>()) doors_.push_back({animator, "open", animator->getBool("open")});
        // The state is stored as found, here and for the front door, so a door already open at the
        // search makes no sound.
        if (GameObject* stairs = root->findChild("Stairs"))
            if (auto* animator = stairs->getComponent<Animator>())
                doors_.push_back({animator, "openInternal", animator->getBool("openInternal")});
        // The bounds start inside out, so the first shape replaces them; a building without shapes
        // stays that way and is dropped by the test after the walk.
        Plan plan{1e9f, 1e9f, -1e9f, -1e9f};
        std::vector<GameObject*> open{root};
        while (!open.empty()) {
            GameObject* o = open.back();
            open.pop_back();
            if (auto* shape = o->getComponent<ShapeRenderer>()) {
                Vec3 centre = o->transform().transformPoint(shape->offset);
                Vec3 scale = o->transform().lossyScale();
                // A negative scale mirrors a shape; without fabs its half widths would turn
                // negative and shrink the plan.
                float hx = std::fabs(shape->size.x * scale.x) * 0.5f, hz = std::fabs(shape->size.z * scale.z) * 0.5f;
                plan = {std::min(plan.x0, centre.x - hx), std::min(plan.z0, centre.z - hz),
                        std::max(plan.x1, centre.x + hx), std::max(plan.z1, centre.z + hz)};
            }
            for (const auto& child : o->children()) open.push_back(child.get());
        }
        if (plan.x0 < plan.x1) interiors_.push_back(plan);
    }
}

void SoundDirector::listenToDoors(SoundPlayer& sound) {
    for (Door& door : doors_) {
        Animator* animator = door.animator.get();
        // A sound needs a step from closed to open: closing is silent, and a missing animator
        // counts as closed.
        bool open = animator && animator->getBool(door.parameter);
        if (open && !door.open) sound.play("housedoor", 0.9f);
        door.open = open;
    }
}

bool SoundDirector::indoors(float x, float z) const {
    for (const Plan& p : interiors_)
        if (x >= p.x0 && x <= p.x1 && z >= p.z0 && z <= p.z1) return true;
    return false;
}

std::string SoundDirector::music(Engine& engine) const {
    // The game may pick its own music.
    if (!engine.audio().music().empty()) return engine.audio().music();
    Scene* active = engine.scenes().activeScene();
    const std::string screen = active ? active->name() : "";
    if (screen == "CharacterCustomization") return "shop";
    if (screen == "GamePlayMain") {
        if (GameManager* m = GameManager::instance.get(); m && shown(m->GameWinPanel)) return "win";
        return engine.store().getString("Mode") == "Summer" ? "summer" : "winter";
    }
    return "menu";
}

void SoundDirector::update(Engine& engine, SoundPlayer& sound) {
    sound.update();
    Scene* active = engine.scenes().activeScene();
    if (active != scene_) {
        // The old scene's address is kept for comparison and not followed. Clearing the task and
        // cash keeps the first reading in the new scene from sounding like a change or a gain.
        scene_ = active;
        task_.clear();
        cash_ = -1;
        failed_ = driving_ = false;
        findInteriors(engine);
    }
    GameManager* m = GameManager::instance.get();
    bool failPanel = m && (shown(m->GameFailedPanel) || shown(m->ExtraTimePanel));
    // The rules silence the game when time runs out; a player who has sound
    // on keeps hearing the music, lowered, while deciding what to do.
    bool playerWantsSound = !engine.store().hasKey("Volume_") || engine.store().getInt("Volume_") == 1;
    // The override needs a volume of exactly 0 under a panel; in other cases the game's own volume
    // is passed on. A missing "Volume_" key counts as sound on.
    if (failPanel && playerWantsSound && engine.audio().listenerVolume() == 0.0f) {
        sound.setListenerVolume(1.0f);
        sound.setMusicLevel(kDuckedMusic);
    } else {
        sound.setListenerVolume(engine.audio().listenerVolume());
        sound.setMusicLevel(failPanel ? kDuckedMusic : 1.0f);
    }
    sound.playMusic(music(engine));

    // Under a panel `car` is null, which stops the engine and siren. `driving` below ignores the
    // panel, so closing it does not sound like getting into the car.
    const CarController* car = m && !failPanel ? drivenCar(*m) : nullptr;
    // Getting in or out of a car shuts its door.
    bool driving = m && drivenCar(*m) != nullptr;
    if (driving != driving_ && !failPanel) sound.play("door", 0.9f);
    driving_ = driving;
    listenToDoors(sound);
    // Reversing counts like driving forward: -10 with a maxSpeed of 40 gives 0.25. The floor of 1
    // avoids dividing by zero.
    sound.setEngine(car != nullptr, car ? std::fabs(car->speed()) / std::max(1.0f, car->maxSpeed) : 0.0f);
    // `m` is read only when `car` is set, and that implies `m` is not null.
    sound.setSiren(car != nullptr && m->HornON);

    // Winter streets are snow; the floors inside the buildings are not.
    bool snow = false;
    if (m && m->Player.get() && engine.store().getString("Mode") != "Summer") {
        Vec3 at = m->Player->transform().position();
        snow = !indoors(at.x, at.z);
    }
    sound.setSnowUnderfoot(snow);

    if (m) {
        bool failed = shown(m->GameFailedPanel);
        // Sounds once as the panel appears, not on each frame it stays up.
        if (failed && !failed_) sound.play("fail", 1.0f);
        failed_ = failed;
        std::string task = m->MissionBrief.get() ? m->MissionBrief->text : "";
        if (!task_.empty() && task != task_) sound.play("pickup", 0.8f);
        task_ = task;
    }
    int cash = engine.store().getInt("Cash");
    // -1 means no reading yet. Going from 100 to 150 plays one coin; spending is silent.
    if (cash_ >= 0 && cash > cash_) sound.play("coin", 0.9f);
    cash_ = cash;
}

}  // namespace pd
