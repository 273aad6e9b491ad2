#pragma once
// Shows a notification through the desktop's notification service
// (org.freedesktop.Notifications on the session bus). The bus library is
// loaded at run time, so the game builds and runs without it: where there is
// no library or no session bus, show() says why and the caller logs instead.
// Nothing here waits for the bus; pump() moves queued messages along.

#include <memory>
#include <string>

namespace pd {

class DesktopNotifier {
public:
    DesktopNotifier();
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // False with `why` set when no notification service can be reached.
    // The title also names the sender.
    bool show(const std::string& title, const std::string& text, std::string& why);
    // Once per frame: sends what is queued, reads and drops replies.
    void pump();

private:
    struct Bus;
    bool connect(std::string& why);

    std::unique_ptr<Bus> bus_;
    std::string unavailable_;  // set once connecting has failed for good
};

}  // namespace pd
