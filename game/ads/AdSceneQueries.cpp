#include "game/ads/AdSceneQueries.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Canvas.h"

namespace pd::adscene {

namespace {

GameObject* findIn(GameObject& object, std::string_view name) {
    if (!object.activeInHierarchy()) return nullptr;
    if (object.name() == name) return &object;
    for (const auto& child : object.children())
        if (GameObject* found = findIn(*child, name)) return found;
    return nullptr;
}

Canvas* canvasIn(GameObject& object) {
    if (!object.activeInHierarchy()) return nullptr;
    if (auto* canvas = object.getComponent<Canvas>(); canvas && canvas->enabled()) return canvas;
    for (const auto& child : object.children())
        if (Canvas* found = canvasIn(*child)) return found;
    return nullptr;
}

}  // namespace

GameObject* find(std::string_view name) {
    for (Scene* scene : Engine::current().scenes().searchOrder())
        for (const auto& root : scene->roots())
            if (GameObject* found = findIn(*root, name)) return found;
    return nullptr;
}

GameObject* childOf(std::string_view name, std::size_t index) {
    GameObject* parent = find(name);
    return parent ? parent->child(index) : nullptr;
}

void setChildActive(std::string_view name, std::size_t index, bool active) {
    if (GameObject* child = childOf(name, index)) child->setActive(active);
}

Canvas* anyCanvas() {
    for (Scene* scene : Engine::current().scenes().searchOrder())
        for (const auto& root : scene->roots())
            if (Canvas* found = canvasIn(*root)) return found;
    return nullptr;
}

int activeBuildIndex() {
    Scene* scene = Engine::current().scenes().activeScene();
    return scene ? scene->buildIndex() : -1;
}

std::string activeSceneName() {
    Scene* scene = Engine::current().scenes().activeScene();
    return scene ? scene->name() : std::string();
}

int flag(std::string_view key) { return Engine::current().store().getInt(key); }

void setFlag(std::string_view key, int value) { Engine::current().store().setInt(key, value); }

}  // namespace pd::adscene
