#include "game/ads/AdSceneQueries.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Canvas.h"

namespace pd::adscene {

namespace {

GameObject* findIn(GameObject& object, std::string_view name) {
    // Nothing below an inactive object is active in the hierarchy, so the whole branch can be
    // skipped.
    if (!object.activeInHierarchy()) return nullptr;
    if (object.name() == name) return &object;
    for (const auto& child : object.children())
        if (GameObject* found = findIn(*child, name)) return found;
    return nullptr;
}

Canvas* canvasIn(GameObject& object) {
    if (!object.activeInHierarchy()) return nullptr;
    // A disabled canvas does not end the search: the walk goes on into its children.
    if (auto* canvas = object.getComponent<Canvas>(); canvas && canvas->enabled()) return canvas;
    for (const auto& child : object.children())
        if (Canvas* found = canvasIn(*child)) return found;
    return nullptr;
}

}  // namespace

std::vector<Scene*> persistentFirst() {
    std::vector<Scene*> order = Engine::current().scenes().searchOrder();
    // The engine lists the loaded scene before the persistent one; this reverses a local copy
    // only.
    std::reverse(order.begin(), order.end());
    return order;
}

GameObject* find(std::string_view name) {
    for (Scene* scene : persistentFirst())
        for (const auto& root : scene->roots())
            if (GameObject* found = findIn(*root, name)) return found;
    return nullptr;
}

GameObject* childOf(std::string_view name, std::size_t index) {
    GameObject* parent = find(name);
    return parent ? parent->child(index) : nullptr;
}

void setChildActive(std::string_view name, std::size_t index, bool active) {
    // Only the named parent has to be active, the child need not be, which is what lets this call
    // switch a hidden child back on.
    if (GameObject* child = childOf(name, index)) child->setActive(active);
}

Canvas* anyCanvas() {
    for (Scene* scene : persistentFirst())
        for (const auto& root : scene->roots())
            if (Canvas* found = canvasIn(*root)) return found;
    return nullptr;
}

void placeAtSiblingIndex(GameObject& child, std::size_t index) {
    GameObject* parent = child.parent();
    if (!parent) return;
    // Collected before any move, because re-parenting changes the child list being read. With A,
    // B, C, child and index 1 this holds B and C; appending them again in turn gives A, child, B,
    // C.
    std::vector<GameObject*> behind;
    for (std::size_t i = index; i < parent->childCount(); ++i)
        if (parent->child(i) != &child) behind.push_back(parent->child(i));
    // The engine appends on re-parenting, so the siblings from `index` on
    // hop away and come back behind `child`, in order. The hop goes where
    // their activity stays what it was, so nobody sees a switch: through
    // `child` when it is active (or the parent is not), else one level up.
    GameObject* hop = (child.activeSelf() || !parent->activeSelf()) ? &child : parent->parent();
    for (GameObject* sibling : behind) {
        sibling->setParent(hop, false);
        sibling->setParent(parent, false);
    }
}

int activeBuildIndex() {
    Scene* scene = Engine::current().scenes().activeScene();
    // -1 tells the caller that no scene is active.
    return scene ? scene->buildIndex() : -1;
}

std::string activeSceneName() {
    Scene* scene = Engine::current().scenes().activeScene();
    return scene ? scene->name() : std::string();
}

namespace {

// The ad components read and write their few flags every frame: each key's
// value is kept beside it, and the store tells when it may have changed.
ProgressStore::IntCache& cacheOf(std::string_view key) {
    struct Slot {
        std::string key;
        ProgressStore::IntCache cache;
    };
    static std::vector<Slot> slots;
    // Callers name their keys in place, so the same text comes from the
    // same address again: that address finds its slot without a search
    // (the text is still compared, so any other caller is safe).
    static std::array<std::size_t, 64> byAddress{};
    auto same = [&](const std::string& known) {
        if (known.size() != key.size()) return false;
        for (std::size_t i = 0; i < key.size(); ++i)
            if (known[i] != key[i]) return false;
        return true;
    };
    std::size_t& guess = byAddress[(reinterpret_cast<std::uintptr_t>(key.data()) >> 2) % byAddress.size()];
    if (guess < slots.size() && same(slots[guess].key)) return slots[guess].cache;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (same(slots[i].key)) {
            guess = i;
            return slots[i].cache;
        }
    guess = slots.size();
    slots.push_back({std::string(key), {}});
    return slots.back().cache;
}

}  // namespace

int flag(std::string_view key) { return Engine::current().store().getInt(key, cacheOf(key)); }

void setFlag(std::string_view key, int value) { Engine::current().store().setInt(key, value, cacheOf(key)); }

}  // namespace pd::adscene
