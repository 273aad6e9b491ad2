/*
 * Keeps one extra camera per scene, a root object found by name: placing it again moves the one
 * already there, and removing it does nothing when none stands in the active scene. A subject or
 * scene that cannot be found stops the call before any camera is made.
 */
#include "app/game/CloseUpCamera.h"

#include "app/common/ObjectPath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace pd {

namespace {

constexpr const char* kName = "CloseUpCamera";
constexpr int kOverEveryCamera = 1000;

}  // namespace

bool placeCloseUpCamera(Engine& engine, const std::string& path, Vec3 eye, Vec3 target, std::string& error) {
    PathResult subject = resolveObjectPath(engine, path);
    if (!subject.object) {
        error = subject.error;
        return false;
    }
    Scene* scene = engine.scenes().activeScene();
    if (!scene) {
        error = "no scene is loaded";
        return false;
    }
    GameObject* lens = scene->findRoot(kName);
    if (!lens) {
        lens = &scene->createRoot(kName);
        lens->addComponent<Camera>().depth = kOverEveryCamera;
    }
    const Transform& t = subject.object->transform();
    // The object's scale is not applied: for an unturned object at (10, 0, 5), an eye of (0, 2,
    // -4) lands at (10, 2, 1).
    Vec3 from = t.position() + t.rotation() * eye, to = t.position() + t.rotation() * target;
    lens->transform().setPosition(from);
    lens->transform().setRotation(Quat::lookRotation(to - from));
    return true;
}

void removeCloseUpCamera(Engine& engine) {
    Scene* scene = engine.scenes().activeScene();
    if (GameObject* lens = scene ? scene->findRoot(kName) : nullptr) engine.destroy(*lens);
}

}  // namespace pd
