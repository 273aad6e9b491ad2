// The town's finishing touches: small components that make it react to the
// player without mission code. None of them is a task: their zones are
// untagged, so the player's zone handler takes no press from them and a
// task zone or a parked car may lie across their edges.

#include "content/gameplay/GameplayBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/gameplay/GameManager.h"
#include "game/world/cameras/LookAt.h"
#include "game/world/cameras/move_camera.h"
#include "game/world/cutscenes/Cutscene.h"
#include "game/world/cutscenes/TimelineEvents.h"
#include "game/world/cutscenes/TimelineManager.h"
#include "game/world/misc/CityActivator.h"
#include "game/world/misc/ColliderCheck.h"
#include "game/world/misc/FootSteps.h"
#include "game/world/misc/IndicatorController.h"
#include "game/world/misc/Trail.h"
#include "game/world/misc/TriggerEvent.h"

namespace pd::content::gameplay {

namespace {

const Color kLampGlow(1.0f, 0.9f, 0.55f);

ShapeRenderer& paint(GameObject& o, Shape shape, Vec3 size, Color color, Vec3 offset = {}) {
    auto& r = o.addComponent<ShapeRenderer>();
    r.shape = shape;
    r.size = size;
    r.color = color;
    r.offset = offset;
    return r;
}

GameObject* child(GameObject* from, std::initializer_list<const char*> names) {
    for (const char* name : names) from = from ? from->findChild(name) : nullptr;
    return from;
}

// A lamp that is dark until its glow child is switched on.
GameObject& lamp(GameObject& parent, const char* name, Vec3 at, Vec3 size) {
    GameObject& fixture = parent.createChild(name);
    fixture.transform().localPosition = at;
    paint(fixture, Shape::Box, size, Color(0.25f, 0.25f, 0.28f));
    GameObject& glow = fixture.createChild("Glow");
    paint(glow, Shape::Box, size * 1.05f, kLampGlow).emissive = true;
    glow.setActive(false);
    return glow;
}

// The blocks round the places stand switched off as the scene is built and
// come on in the level's first frame, after the level's set-up has placed
// the officer and the cars, so those placements touch no block.
void cityActivator(Scene& scene, GameManager& m) {
    GameObject* city = child(m.Env.get(), {"CityBlocks"});
    if (!city) {
        Log::warning("WorldTouches: no Env/CityBlocks to switch on; the city stays as built");
        return;
    }
    city->setActive(false);
    scene.createRoot("CityActivator").addComponent<CityActivator>().city = city;
}

// The crime scene house lights up while the player is inside: the zone
// holds the clues and the stairs door and stops short of the front door.
void crimeSceneLights(GameManager& m) {
    GameObject* house = child(m.Env.get(), {"CrimeSceneHouse"});
    if (!house) return;
    GameObject& inside = zone(*house, "HouseInside", 3.0f, 0, 14.0f, 12.0f, false);
    GameObject& glow = lamp(*house, "CeilingLamp", {1.0f, 2.9f, 0}, {1.2f, 0.1f, 1.2f});
    auto& events = inside.addComponent<TriggerEvent>();
    events.ZoneEnterEvent.addSetActive(glow, true);
    events.ZoneExitEvent.addSetActive(glow, false);
}

// A gantry over the main road between home and the station: its sign
// lights when a police car (or the officer on foot) passes under it; on
// dark winter days it goes out again behind them.
void checkpointSign(GameManager& m) {
    GameObject* env = m.Env.get();
    if (!env) return;
    GameObject& gantry = env->createChild("CheckpointGantry");
    gantry.transform().localPosition = Vec3(0, 0, 64);
    for (float x : {-7.4f, 7.4f}) {
        GameObject& post = gantry.createChild("Post");
        post.transform().localPosition = Vec3(x, 0, 0);
        paint(post, Shape::Box, {0.3f, 6.0f, 0.3f}, Color(0.35f, 0.35f, 0.38f), {0, 3.0f, 0});
    }
    GameObject& beam = gantry.createChild("Beam");
    paint(beam, Shape::Box, {15.1f, 0.4f, 0.4f}, Color(0.35f, 0.35f, 0.38f), {0, 6.0f, 0});
    GameObject& lit = lamp(gantry, "Sign", {0, 5.2f, -0.25f}, {6.0f, 1.2f, 0.1f});
    GameObject& passage = zone(gantry, "CheckpointZone", 0, 0, 14.0f, 4.0f, false);
    auto& check = passage.addComponent<ColliderCheck>();
    check.ZoneEnterEvent.addSetActive(lit, true);
    check.ZoneExitEvent.addSetActive(lit, false);
}

// A security camera hung under the station's eaves, upside down, follows
// the officer wherever he goes.
void stationSecurityCamera(GameManager& m) {
    GameObject* station = child(m.Env.get(), {"PoliceStation"});
    if (!station || !m.Player) return;
    GameObject& mount = station->createChild("SecurityCameraMount");
    mount.transform().localPosition = Vec3(8.6f, 3.4f, 4.0f);
    paint(mount, Shape::Box, {0.12f, 0.4f, 0.12f}, Color(0.3f, 0.3f, 0.3f), {0, 0.2f, 0});
    GameObject& head = mount.createChild("SecurityCamera");
    paint(head, Shape::Box, {0.35f, 0.35f, 0.7f}, Color(0.85f, 0.85f, 0.85f));
    paint(head.createChild("Lens"), Shape::Sphere, {0.22f, 0.22f, 0.12f}, Color(0.05f, 0.05f, 0.1f), {0, 0, 0.36f});
    auto& look = head.addComponent<LookAt>();
    look.target = m.Player;
    look.speed = 1.0f;  // hangs from the eaves
}

// Level 6: once the thief's area shows, a suspect arrow points at him and
// a running light of dots on the ground leads from the car stop to him.
void thiefTouches(GameManager& m) {
    GameObject* levels = m.levels.get();
    GameObject* area = child(levels && levels->child(6) ? levels->child(6) : nullptr, {"ThiefArea"});
    GameObject* thief = child(area, {"Thief"});
    if (!area || !thief) return;
    auto& arrow = thief->addComponent<IndicatorController>();
    arrow.t = thief;
    arrow.type = IndicatorType::Other;

    GameObject& trail = area->createChild("ThiefTrail");
    auto& lights = trail.addComponent<Trail>();
    lights.MainColor = Color(1.0f, 0.8f, 0.2f, 1.0f);
    lights.Alpha = Color(1.0f, 0.8f, 0.2f, 0.25f);
    const Vec3 from(5, 0.12f, -58), to(0, 0.12f, -74);  // above the park lawn
    constexpr int kDots = 20;
    for (int i = 0; i < kDots; ++i) {
        GameObject& dot = trail.createChild("Dot" + std::to_string(i));
        dot.transform().localPosition = lerp(from, to, static_cast<float>(i) / (kDots - 1));
        auto& sprite = dot.addComponent<SpriteRenderer>();
        sprite.color = lights.MainColor;
        sprite.size = {0.8f, 0.8f};
    }
    // Once he runs from there, a light leading to where he stood would send
    // the player the wrong way: it goes out as he flees.
    auto* timelines = m.TimeLtlineController ? m.TimeLtlineController->getComponent<TimelineManager>() : nullptr;
    TimelineAsset* flight = timelines ? timelines->Custscens[static_cast<std::size_t>(Cutscene::TheifRunAway)].get() : nullptr;
    GameObject* events = flight ? flight->gameObject().findChild("Events") : nullptr;
    if (auto* hooks = events ? events->getComponent<TimelineEvents>() : nullptr) hooks->OnTimelineStart.addSetActive(trail, false);
}

// The officer's steps: the walk and run animations call Step by name.
void officerSteps(GameManager& m) {
    if (m.Player) m.Player->addComponent<FootSteps>().clip = "FootStep";
}

// With the wardrobe open, a keyboard player can pan its camera sideways
// along the mirror (the arrow keys walk the officer, who is away then).
void wardrobePan(GameManager& m) {
    GameObject* lens = child(m.Env.get(), {"Home", "Customize", "WardrobeCameraRig", "WardrobeCamera"});
    if (!lens) return;
    auto& pan = lens->addComponent<move_camera>();
    pan.Speed = 1.0f;  // the model stands a few steps away
}

}  // namespace

void buildWorldTouches(Scene& scene, GameManager& m) {
    cityActivator(scene, m);
    crimeSceneLights(m);
    checkpointSign(m);
    stationSecurityCamera(m);
    thiefTouches(m);
    officerSteps(m);
    wardrobePan(m);
}

}  // namespace pd::content::gameplay
