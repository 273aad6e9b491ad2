/*
 * Forwards a component's requests to its owner object or to the current engine and its scheduler.
 * Starting work needs a living component and a running engine, while cancelling and asking also
 * work without an engine.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace pd {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

// An unchanged value returns early, so onEnable and onDisable follow real changes only. On a
// destroyed component the flag still changes but no hook runs.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!isDestroyed()) Engine::current().syncComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !isDestroyed() && owner_ && owner_->activeInHierarchy();
}

void Component::scheduleInvoke(Method method, float seconds, float interval) {
    if (isDestroyed()) return;
    Engine::current().scheduler().addInvoke(*this, method, seconds, interval);
}

void Component::cancelInvokeMethod(Method method) {
    if (Engine* e = Engine::currentOrNull()) e->scheduler().cancelInvoke(*this, method);
}

bool Component::isInvokingMethod(Method method) const {
    Engine* e = Engine::currentOrNull();
    return e && e->scheduler().isInvoking(*this, method);
}

void Component::startRoutine(Routine routine) {
    if (isDestroyed()) return;
    Engine::current().scheduler().startRoutine(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    if (Engine* e = Engine::currentOrNull()) e->scheduler().killRoutines(*this);
}

// typeid on the dereferenced pointer yields the derived class, not Component.
const TypeInfo* Component::typeInfo() const { return Reflection::find(typeid(*this)); }

}  // namespace pd
