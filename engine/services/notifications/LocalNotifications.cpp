/*
 * Holds the reminders of a game in memory and mirrors them to one JSON file, so they outlive the
 * process. Construction loads the file and at once shows what is overdue; from then on each poll
 * moves due entries from the pending list to the shown list. Whatever changes those lists
 * afterwards ends in save(), which rewrites the whole file. The static functions work on the file
 * alone, without an instance, so a tap reaches a running game only through the disk. With an empty
 * folder name everything still works, but in memory only.
 */
#include "engine/services/notifications/LocalNotifications.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/json/JsonValue.h"
#include "engine/services/notifications/DesktopNotifier.h"

namespace pd {

namespace {

// Limits both how many reminders one pass shows and how many stay in the shown list.
constexpr std::size_t kShownKept = 20;
// The schedule is ours, but it lives in the player's folder: anything past
// this is not one the game wrote.
constexpr std::size_t kMaxScheduleBytes = 64u * 1024u * 1024u;

std::string schedulePath(const std::string& folder) { return folder + "/" + LocalNotifications::kScheduleFileName; }

// What the file holds. The next identifier is wider than the int used in memory, so load() can see
// an out-of-range value and reject it instead of truncating it.
struct Schedule {
    std::int64_t nextId = 1;
    std::vector<LocalNotification> pending;
    std::vector<LocalNotification> shown;
    std::optional<std::string> tapped;
};

// All eight fields must be there with the right type. On false `n` may be half filled, so the
// caller has to drop it.
bool readNotification(const JsonValue& v, LocalNotification& n) {
    if (!v.isObject()) return false;
    auto text = [&](const char* key, std::string& out) {
        const JsonValue* m = v.member(key);
        return m && m->getString(out);
    };
    const JsonValue* id = v.member("id");
    const JsonValue* fireAt = v.member("fireAt");
    if (!id || !id->getInt(n.id) || !fireAt || !fireAt->getNumber(n.fireAt)) return false;
    return text("channel", n.channel) && text("title", n.title) && text("text", n.text) &&
           text("smallIcon", n.smallIcon) && text("largeIcon", n.largeIcon) && text("data", n.data);
}

// One bad entry fails the whole list, and with it the file. An empty array is fine, a missing one
// is not.
bool readList(const JsonValue* list, std::vector<LocalNotification>& out) {
    if (!list || !list->isArray()) return false;
    for (const JsonValue& item : list->items()) {
        LocalNotification n;
        if (!readNotification(item, n)) return false;
        out.push_back(std::move(n));
    }
    return true;
}

// False with a reason when the file exists but cannot be used.
bool readSchedule(const std::string& folder, Schedule& out, std::string& reason) {
    std::ifstream in(schedulePath(folder), std::ios::binary);
    if (!in) return true;  // nothing scheduled yet
    std::error_code ec;
    const auto size = std::filesystem::file_size(schedulePath(folder), ec);
    // Checked before any content is read into memory; the limit works out at 67108864 bytes. If
    // the size cannot be had, the check is skipped and the text grows as it is read.
    if (!ec && size > kMaxScheduleBytes) {
        reason = "it is larger than " + std::to_string(kMaxScheduleBytes) + " bytes";
        return false;
    }
    std::string text;
    text.reserve(ec ? 0 : static_cast<std::size_t>(size));
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    JsonValue root;
    if (!JsonValue::parse(text, root, reason)) return false;
    // Filled apart and moved out only at the end, so a failure halfway leaves the caller's
    // schedule untouched.
    Schedule s;
    const JsonValue* nextId = root.member("nextId");
    if (!root.isObject() || !nextId || !nextId->getInt(s.nextId) || !readList(root.member("pending"), s.pending) ||
        !readList(root.member("shown"), s.shown)) {
        reason = "it does not hold a schedule of notifications";
        return false;
    }
    if (const JsonValue* tapped = root.member("tapped"); tapped && tapped->kind() != JsonValue::Kind::Null) {
        std::string data;
        if (!tapped->getString(data)) {
            reason = "\"tapped\" is not a string";
            return false;
        }
        s.tapped = data;
    }
    out = std::move(s);
    return true;
}

nlohmann::json toJson(const LocalNotification& n) {
    return {{"id", n.id},       {"channel", n.channel},     {"title", n.title},         {"text", n.text},
            {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon}, {"data", n.data}, {"fireAt", n.fireAt}};
}

// Writes a neighbouring ".part" file and renames it over the real one, so a write that fails
// partway leaves the previous schedule whole. The inner block closes the stream before the rename.
bool writeSchedule(const std::string& folder, const Schedule& s) {
    nlohmann::json root;
    root["nextId"] = s.nextId;
    root["pending"] = nlohmann::json::array();
    for (const auto& n : s.pending) root["pending"].push_back(toJson(n));
    root["shown"] = nlohmann::json::array();
    for (const auto& n : s.shown) root["shown"].push_back(toJson(n));
    if (s.tapped) root["tapped"] = *s.tapped;
    const std::string path = schedulePath(folder);
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // With its default handler dump() throws on invalid UTF-8; here bad bytes in a title or
        // text are replaced and the save goes on.
        out << root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // Buffered output may fail only when it is flushed, so this has to come before the stream
        // is tested.
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

// A schedule we cannot read is kept under another name, never deleted.
void keepAside(const std::string& folder, const std::string& reason) {
    const std::string path = schedulePath(folder);
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string aside = path + ".unreadable-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    Log::error("Notifications: " + path + " could not be read (" + reason + "); " +
               (ec ? "it is left in place and ignored" : "kept as " + aside) + ", starting with no reminders.");
}

}  // namespace

// When anything was pending, the clock is called during construction, so it must already work by
// then.
LocalNotifications::LocalNotifications(std::string dataFolder, NotificationChannel channel, Clock clock)
    : dataFolder_(std::move(dataFolder)), channel_(std::move(channel)), clock_(std::move(clock)) {
    load();
    showDue();
}

// Defined here because the header only declares DesktopNotifier, and destroying the unique_ptr
// needs the full type. Nothing is saved at this point, since each change was written when it was
// made.
LocalNotifications::~LocalNotifications() = default;

void LocalNotifications::load() {
    if (dataFolder_.empty()) {
        Log::warning("Notifications: no persistent data folder; reminders last only while the game runs.");
        return;
    }
    Schedule s;
    std::string reason;
    if (!readSchedule(dataFolder_, s, reason)) {
        keepAside(dataFolder_, reason);
        return;
    }
    // INT_MAX itself is accepted, as takeId() wraps after it; 2147483648 is not. Starting again
    // from 1 cannot clash with loaded reminders, because takeId() skips identifiers still pending.
    if (s.nextId < 1 || s.nextId > INT_MAX) {
        Log::warning("Notifications: the next identifier " + std::to_string(s.nextId) + " in " +
                     schedulePath(dataFolder_) + " is out of range; numbering starts again from 1.");
        s.nextId = 1;
    }
    nextId_ = static_cast<int>(s.nextId);
    pending_ = std::move(s.pending);
    shown_ = std::move(s.shown);
    // A tap opens the app once.
    if (s.tapped) {
        openedWith_ = std::move(s.tapped);
        // Rewrites the file without the tap. It must follow the assignments above, since save()
        // writes the members, and must pass false, or the tap would be read back from disk and
        // kept.
        save(false);
    }
}

void LocalNotifications::save(bool keepTap) const {
    if (dataFolder_.empty()) return;
    Schedule s{nextId_, pending_, shown_, std::nullopt};
    // A tap recorded while the game runs is for its next start.
    if (keepTap) {
        // tapLatestShown() changes only the file, so the tap is fetched from there before the file
        // is overwritten. If that read fails, the save goes ahead without a tap.
        Schedule onDisk;
        std::string ignored;
        if (readSchedule(dataFolder_, onDisk, ignored)) s.tapped = onDisk.tapped;
    }
    if (!writeSchedule(dataFolder_, s))
        Log::error("Notifications: could not write " + schedulePath(dataFolder_) + "; the schedule on disk is stale.");
}

void LocalNotifications::registerChannel() {
    if (channelRegistered_) return;
    channelRegistered_ = true;
    Log::info("Notifications: channel " + channel_.id + " (\"" + channel_.name + "\", importance " +
              std::to_string(channel_.importance) + ", \"" + channel_.description + "\") registered.");
}

void LocalNotifications::initialize(bool cancelPending) {
    registerChannel();
    if (!cancelPending || pending_.empty()) return;
    Log::info("Notifications: " + std::to_string(pending_.size()) + " pending cancelled.");
    // The shown list and the next identifier are kept, so cancelling does not restart the
    // numbering.
    pending_.clear();
    save();
}

int LocalNotifications::send(const std::string& title, const std::string& text, double delaySeconds,
                             const std::string& smallIcon, const std::string& largeIcon, const std::string& data) {
    registerChannel();
    LocalNotification n;
    n.id = takeId();
    n.channel = channel_.id;
    n.title = title;
    n.text = text;
    n.smallIcon = smallIcon;
    n.largeIcon = largeIcon;
    n.data = data;
    // Stored as an absolute time so that it still holds after a restart: at clock 1000 a delay of
    // 60 gives 1060. A zero or negative delay is shown by the next poll, not from here.
    n.fireAt = clock_() + delaySeconds;
    pending_.push_back(n);
    save();
    Log::info("Notifications: \"" + title + "\" scheduled in " + std::to_string(static_cast<long>(delaySeconds)) +
              " s.");
    return n.id;
}

// With nextId_ at 2147483647 and reminder 1 still pending, this call returns 2147483647 and sets
// nextId_ to 1; the next call passes over 1 and returns 2. Identifiers in the shown list may be
// handed out again.
int LocalNotifications::takeId() {
    // Identifiers wrap round before the integer limit, past any still pending.
    for (;;) {
        const int id = nextId_;
        nextId_ = nextId_ == INT_MAX ? 1 : nextId_ + 1;
        const bool inUse = std::any_of(pending_.begin(), pending_.end(),
                                       [id](const LocalNotification& n) { return n.id == id; });
        if (!inUse) return id;
    }
}

// Pumping after showing lets messages queued in this frame start moving in the same frame. There
// is no notifier until the first reminder is shown.
void LocalNotifications::poll() {
    showDue();
    if (desktop_) desktop_->pump();
}

void LocalNotifications::showDue() {
    if (pending_.empty()) return;
    const double now = clock_();
    // One pass: what is due leaves the schedule in order, the rest stays.
    std::vector<LocalNotification> due;
    std::vector<LocalNotification> later;
    // A reminder whose time equals `now` is due. Both halves keep the order of the pending list,
    // which is not sorted by time.
    for (LocalNotification& n : pending_) (n.fireAt > now ? later : due).push_back(std::move(n));
    pending_ = std::move(later);
    if (due.empty()) return;
    // A phone shows a pile of stale reminders as a few; so do we, and say so.
    std::size_t first = 0;
    if (due.size() > kShownKept) {
        // With 25 due, `first` is 5: entries 5 to 24 are shown, and the first five leave the
        // schedule without entering the shown list.
        first = due.size() - kShownKept;
        Log::warning("Notifications: " + std::to_string(due.size()) + " reminders fell due together; showing the " +
                     std::to_string(kShownKept) + " latest.");
    }
    for (std::size_t i = first; i < due.size(); ++i) {
        LocalNotification& n = due[i];
        if (!desktop_) desktop_ = std::make_unique<DesktopNotifier>();
        std::string why;
        const bool onDesktop = desktop_->show(n.title, n.text, why);
        Log::info(kShownLogPrefix + n.title + ": " + n.text +
                  (onDesktop ? " (on the desktop)" : " (logged only: " + why + ")"));
        // Moved only after the title and text have been used above; `n` must not be read after
        // this.
        shown_.push_back(std::move(n));
    }
    // Drops the oldest from the front: 18 kept plus 5 new make 23, so the first 3 go.
    if (shown_.size() > kShownKept) shown_.erase(shown_.begin(), shown_.end() - kShownKept);
    // One save for the whole batch, after showing. If the game dies before it, the file still
    // lists these as pending and the next start shows them again.
    save();
}

// An unreadable file gives an empty list here and is left where it is; only load() moves one
// aside.
std::vector<LocalNotification> LocalNotifications::pendingIn(const std::string& dataFolder) {
    Schedule s;
    std::string reason;
    if (!readSchedule(dataFolder, s, reason)) return {};
    return s.pending;
}

bool LocalNotifications::tapLatestShown(const std::string& dataFolder) {
    Schedule s;
    std::string reason;
    if (!readSchedule(dataFolder, s, reason) || s.shown.empty()) return false;
    // The back of the list is the newest. A tap already waiting in the file is replaced.
    s.tapped = s.shown.back().data;
    return writeSchedule(dataFolder, s);
}

// Leaves the running game's own state alone: its later saves carry the tap along, and the next
// start picks it up.
void LocalNotifications::TapLatestShown() {
    if (!tapLatestShown(Engine::current().platform().persistentDataPath))
        Log::warning("Notifications: no shown notification to tap.");
}

PD_REFLECT(LocalNotifications) { r.staticMethod("TapLatestShown", &LocalNotifications::TapLatestShown); }

}  // namespace pd
