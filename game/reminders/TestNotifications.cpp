/*
 * Schedules a reminder when the application loses focus and hands control back to the notification
 * package when focus returns. start() keeps the object across scene loads and shows what the
 * package reports about a launch from a notification, and update() polls the package on later
 * frames. All of them reach it through notifications(), which creates it on first use, so focus
 * events arriving before start() also work.
 */
#include "game/reminders/TestNotifications.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/services/notifications/LocalNotifications.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ads/AddIds.h"

namespace pd {

namespace {
double wallClockSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}
}  // namespace

TestNotifications::TestNotifications() = default;
// Defined here, where LocalNotifications is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TestNotifications::~TestNotifications() = default;

LocalNotifications& TestNotifications::notifications() {
    if (!notifications_) {
        Engine& engine = Engine::current();
        // Wall-clock time at launch, then the game's own unscaled clock: a
        // real device keeps both in step, and headless runs and tests can
        // stay away for hours in a few frames.
        const double launchedAt = wallClockSeconds() - engine.time().unscaledTime();
        // The lambda outlives this call, so it captures a pointer to the engine and not the local
        // reference. Example: wall clock 1000 at unscaled time 4 gives launchedAt 996, and at
        // unscaled time 10 the package reads 1006.
        Engine* running = &engine;
        notifications_ = std::make_unique<LocalNotifications>(
            engine.platform().persistentDataPath,
            NotificationChannel{"channel_id", "Default Channel", 4, "Generic notifications"},
            [launchedAt, running] { return launchedAt + running->time().unscaledTime(); });
    }
    return *notifications_;
}

void TestNotifications::start() {
    Engine::current().dontDestroyOnLoad(gameObject());
    LocalNotifications& package = notifications();
    package.initialize(true);
    // Without a launching notification the text is emptied, which also removes any placeholder
    // from the layout.
    if (openText) openText->text = package.appWasOpenedFromNotification().value_or("");
}

void TestNotifications::update() { notifications().poll(); }

void TestNotifications::onApplicationFocus(bool focused) {
    if (focused) {
        // Coming back makes the same initialize(true) call as the launch; nothing else here deals
        // with the pending reminder.
        notifications().initialize(true);
        return;
    }
    if (messeges.empty()) {
        Log::warning("TestNotifications on " + gameObject().path() +
                     " has no reminder texts (messeges is empty); no reminder scheduled.");
        return;
    }
    Engine& engine = Engine::current();
    // Three texts need an index from 0 to 2, so this relies on range() leaving out its upper
    // bound. The empty list was turned away above.
    index = engine.random().range(0, static_cast<int>(messeges.size()));
    messege = messeges[static_cast<std::size_t>(index)];
    // The delay works out as 180 * 60 = 10800 seconds.
    notifications().send(AddIds::AppName, messege, kReminderDelaySeconds, "", "",
                         engine.settings().getString("reminders.marker"));
}

PD_REFLECT(TestNotifications) {
    r.field("openText", &TestNotifications::openText)
        .field("input", &TestNotifications::input)
        .field("messeges", &TestNotifications::messeges)
        .property("messege", &TestNotifications::lastMessage)
        .property("index", &TestNotifications::lastIndex);
}

}  // namespace pd
