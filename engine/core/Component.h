#pragma once
// Base of every behaviour. The engine calls only the hooks a class overrides
// (detected when the component is added), so a scene full of passive
// components costs nothing per frame.

#include <cstdint>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace pd {

class GameObject;
class Transform;
class Collider;
class Engine;
struct TypeInfo;

enum HookBits : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookGui = 1u << 3,
    kHookApplication = 1u << 4,  // focus, pause or quit
};

class Component : public Object {
public:
    using Method = void (Component::*)();

    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, not destroyed.
    bool isActiveAndEnabled() const;

    // --- Lifecycle hooks. ---
    // Once, the first time the object is active; other components added in
    // the same build may not have had their own awake yet.
    virtual void awake() {}
    // Each time the component becomes enabled on an active object.
    virtual void onEnable() {}
    virtual void onDisable() {}
    // Once, before the first update; every object built with this one has
    // had its awake by now.
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    // Immediate-mode interface pass, after rendering.
    virtual void onGUI() {}
    // Last call when the component or its object is destroyed.
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerExit(Collider& other) {}
    virtual void onApplicationFocus(bool focused) {}
    virtual void onApplicationPause(bool paused) {}
    virtual void onApplicationQuit() {}

    // --- Named delayed calls, in game time. ---
    template <class C>
    void invoke(void (C::*method)(), float seconds) {
        scheduleInvoke(static_cast<Method>(method), seconds, -1.0f);
    }
    template <class C>
    void invokeRepeating(void (C::*method)(), float seconds, float interval) {
        scheduleInvoke(static_cast<Method>(method), seconds, interval);
    }
    template <class C>
    void cancelInvoke(void (C::*method)()) {
        cancelInvokeMethod(static_cast<Method>(method));
    }
    void cancelInvoke() { cancelInvokeMethod(nullptr); }
    template <class C>
    bool isInvoking(void (C::*method)()) const {
        return isInvokingMethod(static_cast<Method>(method));
    }
    bool isInvoking() const { return isInvokingMethod(nullptr); }

    // --- Routines: run at once up to their first wait. ---
    void startRoutine(Routine routine);
    void stopAllRoutines();

    // Reflection: the registered type of this component (null if none).
    const TypeInfo* typeInfo() const;
    // The class it was added as.
    const ComponentType* componentType() const { return type_; }
    // This component as a T, or null; by the engine's type identity.
    template <class T>
    T* as() const {
        if constexpr (std::is_same_v<T, Component>) {
            return const_cast<Component*>(this);
        } else if constexpr (std::is_base_of_v<Component, T>) {
            const ComponentType& wanted = ComponentType::of<T>();
            if (type_ ? type_->is(wanted, &ComponentType::test<T>, *this) : ComponentType::test<T>(*this))
                return static_cast<T*>(const_cast<Component*>(this));
            return nullptr;
        } else {
            return dynamic_cast<T*>(const_cast<Component*>(this));
        }
    }

    // Engine bookkeeping.
    std::uint32_t hooks() const { return hooks_; }
    std::vector<RoutineHandle>& routineTasks() { return routines_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentList;
    friend class ComponentRoster;

    void scheduleInvoke(Method method, float seconds, float interval);
    void cancelInvokeMethod(Method method);
    bool isInvokingMethod(Method method) const;

    GameObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    std::uint8_t rosters_ = 0;    // rosters it is a member of
    std::uint32_t hooks_ = 0;
    // Slot of this component in each of the engine's dispatch lists (-1: not listed).
    int listSlot_[5] = {-1, -1, -1, -1, -1};
    std::vector<RoutineHandle> routines_;
};

// Which hooks a class overrides, decided at compile time.
template <class T>
constexpr std::uint32_t hooksOf() {
    std::uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) mask |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) mask |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) mask |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onGUI), void (Component::*)()>) mask |= kHookGui;
    if constexpr (!std::is_same_v<decltype(&T::onApplicationFocus), void (Component::*)(bool)> ||
                  !std::is_same_v<decltype(&T::onApplicationPause), void (Component::*)(bool)> ||
                  !std::is_same_v<decltype(&T::onApplicationQuit), void (Component::*)()>)
        mask |= kHookApplication;
    return mask;
}

}  // namespace pd
