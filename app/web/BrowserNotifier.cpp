// The reminder in a browser: a web notification where the player has allowed
// them for this page, otherwise the caller logs it. The page asks for the
// permission once, on the player's first tap (browsers ask only in answer to
// a gesture). Same interface as the desktop's notifier, which it replaces in
// the web build.

#include <emscripten.h>

#include "engine/services/notifications/DesktopNotifier.h"

// clang-format off
EM_JS(int, pd_notification_show, (const char* title, const char* text, char* why, int capacity), {
    let reason = "";
    if (typeof Notification === "undefined") reason = "this browser has no notifications";
    else if (Notification.permission !== "granted") reason = "notifications are not allowed for this page";
    else {
        try {
            new Notification(UTF8ToString(title), { body: UTF8ToString(text), icon: "icon-192.png", tag: "reminder" });
            return 1;
        } catch (e) {
            reason = "the browser refused the notification: " + e.message;
        }
    }
    stringToUTF8(reason, why, capacity);
    return 0;
});
// clang-format on

namespace pd {

struct DesktopNotifier::Bus {};

DesktopNotifier::DesktopNotifier() = default;

DesktopNotifier::~DesktopNotifier() = default;

bool DesktopNotifier::show(const std::string& title, const std::string& text, std::string& why) {
    char reason[160] = {};
    if (pd_notification_show(title.c_str(), text.c_str(), reason, sizeof reason)) return true;
    why = reason;
    return false;
}

void DesktopNotifier::pump() {}

bool DesktopNotifier::connect(std::string&) { return false; }

}  // namespace pd
