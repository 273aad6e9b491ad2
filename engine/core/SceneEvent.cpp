/*
 * Keeps each call beside a reference to its target and tests that reference just before the call
 * runs, so a target destroyed by an earlier call of the same pass is skipped too.
 */
#include "engine/core/SceneEvent.h"

#include "engine/core/GameObject.h"

namespace pd {

void SceneEvent::addSetActive(GameObject& target, bool active) {
    GameObject* raw = &target;
    entries_.push_back({Ref<Object>(static_cast<Object*>(raw)), true, [raw, active] { raw->setActive(active); },
                        "SetActive"});
}

void SceneEvent::add(Object& target, std::function<void()> call, std::string label) {
    entries_.push_back({Ref<Object>(&target), true, std::move(call), std::move(label)});
}

void SceneEvent::add(std::function<void()> call, std::string label) {
    entries_.push_back({Ref<Object>(), false, std::move(call), std::move(label)});
}

void SceneEvent::invoke() const {
    std::vector<Entry> calls = entries_;
    for (const Entry& e : calls) {
        // Without hasTarget, a call added with no target would look like one whose target died.
        if (e.hasTarget && !e.target) continue;
        e.call();
    }
}

}  // namespace pd
