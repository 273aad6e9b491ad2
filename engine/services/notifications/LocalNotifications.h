#pragma once
// Stand-in for the phone's local-notification package. The schedule lives in
// a file of the persistent data folder, so a notification that falls due
// while the game is closed is shown at the next start, before that start
// gets a chance to cancel it; one cancelled is never shown. Due notifications
// go to the desktop's notification service when one runs and to the log
// otherwise.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pd {

class DesktopNotifier;

struct NotificationChannel {
    std::string id;
    std::string name;
    int importance = 0;
    std::string description;
};

struct LocalNotification {
    int id = 0;
    std::string channel;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string data;   // handed back when the notification opens the app
    double fireAt = 0;  // on the service's clock, in seconds
};

class LocalNotifications {
public:
    static constexpr const char* kScheduleFileName = "notifications.json";
    static constexpr const char* kShownLogPrefix = "Notification shown: ";
    // Seconds since the epoch, advancing with the game's clock.
    using Clock = std::function<double()>;

    // Reads the schedule and shows whatever fell due while the game was away.
    LocalNotifications(std::string dataFolder, NotificationChannel channel, Clock clock);
    ~LocalNotifications();
    LocalNotifications(const LocalNotifications&) = delete;
    LocalNotifications& operator=(const LocalNotifications&) = delete;

    // Registers the channel on first use in the run; with `cancelPending`,
    // drops every notification not shown yet.
    void initialize(bool cancelPending);
    // Schedules one notification `delaySeconds` from now; returns its id.
    int send(const std::string& title, const std::string& text, double delaySeconds, const std::string& smallIcon,
             const std::string& largeIcon, const std::string& data);
    // The data of the notification whose tap opened the app, if one did.
    const std::optional<std::string>& appWasOpenedFromNotification() const { return openedWith_; }
    // Once per frame: shows what has fallen due.
    void poll();

    bool channelRegistered() const { return channelRegistered_; }
    const NotificationChannel& channel() const { return channel_; }
    const std::vector<LocalNotification>& pending() const { return pending_; }
    // Shown this run or before, oldest first (the last few only).
    const std::vector<LocalNotification>& shown() const { return shown_; }

    // Reading the schedule from outside the game (scenarios, tests).
    static std::vector<LocalNotification> pendingIn(const std::string& dataFolder);
    // Stands for the player tapping the latest shown notification: the next
    // start of the game is then "opened from" it. False when none was shown.
    static bool tapLatestShown(const std::string& dataFolder);
    // The same, in the running game's data folder (for scenarios).
    static void TapLatestShown();

private:
    void load();
    void save(bool keepTap = true) const;
    void showDue();
    int takeId();
    void registerChannel();

    std::string dataFolder_;
    NotificationChannel channel_;
    Clock clock_;
    bool channelRegistered_ = false;
    int nextId_ = 1;
    std::vector<LocalNotification> pending_;
    std::vector<LocalNotification> shown_;
    std::optional<std::string> openedWith_;
    std::unique_ptr<DesktopNotifier> desktop_;
};

}  // namespace pd
