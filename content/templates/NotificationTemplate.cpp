#include "content/scenes/SceneHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace pd::content {

// The return-reminder holder; an empty object until reminders fill it.
void registerNotificationTemplate(Engine& engine) {
    engine.templates().add("Notification", [](GameObject&) {});
}

}  // namespace pd::content
