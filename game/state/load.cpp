/*
 * Schedules its own removal, then checks whether another overlay already holds instance; if so, it
 * removes itself at once and leaves the first in place.
 */
#include "game/state/load.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"

namespace pd {

Ref<load> load::instance;

// Without a parent the object itself is the unit to destroy.
GameObject& load::overlayUnit() const {
    GameObject* parent = gameObject().parent();
    if (!parent || parent->name() == "1") return gameObject();
    return *parent;
}

void load::start() {
    invoke(&load::NOW, 5.0f);
    if (instance && instance.get() != this) {
        Engine::current().destroy(overlayUnit());
        return;
    }
    instance = this;
}

void load::NOW() { Engine::current().destroy(overlayUnit()); }

PD_REFLECT(load) { r.method("NOW", &load::NOW); }

}  // namespace pd
