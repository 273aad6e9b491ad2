/*
 * Posts desktop notifications over the session bus, using libsystemd loaded at run time so the
 * program starts without it. The first show connects; each show then builds a message, sends it
 * and calls pump to move queued work along. A failed connection is remembered with its reason, so
 * later calls fail at once without trying again. A non-null bus_ means the connection is open and
 * the functions are resolved.
 */
#include "engine/services/notifications/DesktopNotifier.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace pd {

// The few calls of the system's sd-bus library that posting a notification
// needs, looked up at run time from libsystemd.so.0.
struct DesktopNotifier::Bus {
    // Declared but not defined, because the library owns these objects and this code just passes
    // pointers to them.
    struct Handle;
    struct Message;
    using OpenUser = int (*)(Handle**);
    using NewMethodCall = int (*)(Handle*, Message**, const char*, const char*, const char*, const char*);
    using Append = int (*)(Message*, const char*, ...);
    using SetExpectReply = int (*)(Message*, int);
    using Send = int (*)(Handle*, Message*, std::uint64_t*);
    using Process = int (*)(Handle*, Message**);
    using MessageUnref = Message* (*)(Message*);
    using CloseUnref = Handle* (*)(Handle*);

    void* library = nullptr;
    Handle* handle = nullptr;
    OpenUser openUser = nullptr;
    NewMethodCall newMethodCall = nullptr;
    Append append = nullptr;
    SetExpectReply setExpectReply = nullptr;
    Send send = nullptr;
    Process process = nullptr;
    MessageUnref messageUnref = nullptr;
    CloseUnref closeUnref = nullptr;

    // Also runs for a half-built Bus when connect gives up early, so either member may be null.
    // The handle goes first: closeUnref is code inside the library and cannot be called once that
    // is unloaded.
    ~Bus() {
        if (handle && closeUnref) closeUnref(handle);
        if (library) dlclose(library);
    }

    template <class F>
    bool resolve(F& slot, const char* name) {
        slot = reinterpret_cast<F>(dlsym(library, name));
        return slot != nullptr;
    }
};

// Defined here because Bus is complete only in this file, and destroying the owned Bus needs the
// full type.
DesktopNotifier::DesktopNotifier() = default;

DesktopNotifier::~DesktopNotifier() {
    // One last chance for a message still queued; never waits.
    pump();
}

bool DesktopNotifier::connect(std::string& why) {
    if (bus_) return true;
    if (!unavailable_.empty()) {
        why = unavailable_;
        return false;
    }
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // Either a bus address or a socket in the runtime folder is enough to go on. The error code
    // overload keeps a failed file check from throwing.
    if ((!address || !*address) && (!runtime || !std::filesystem::exists(std::string(runtime) + "/bus", ec))) {
        unavailable_ = why = "no session bus";
        return false;
    }
    auto bus = std::make_unique<Bus>();
    bus->library = dlopen("libsystemd.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!bus->library) {
        unavailable_ = why = "the session bus library libsystemd.so.0 is not installed";
        return false;
    }
    if (!bus->resolve(bus->openUser, "sd_bus_open_user") ||
        !bus->resolve(bus->newMethodCall, "sd_bus_message_new_method_call") ||
        !bus->resolve(bus->append, "sd_bus_message_append") ||
        !bus->resolve(bus->setExpectReply, "sd_bus_message_set_expect_reply") ||
        !bus->resolve(bus->send, "sd_bus_send") || !bus->resolve(bus->process, "sd_bus_process") ||
        !bus->resolve(bus->messageUnref, "sd_bus_message_unref") ||
        !bus->resolve(bus->closeUnref, "sd_bus_close_unref")) {
        unavailable_ = why = "libsystemd.so.0 lacks the sd-bus calls";
        return false;
    }
    if (const int r = bus->openUser(&bus->handle); r < 0) {
        // Cleared so that the destructor of Bus does not try to close a connection that was never
        // opened.
        bus->handle = nullptr;
        unavailable_ = why = "could not connect to the session bus (error " + std::to_string(-r) + ")";
        return false;
    }
    bus_ = std::move(bus);
    return true;
}

bool DesktopNotifier::show(const std::string& title, const std::string& text, std::string& why) {
    if (!connect(why)) return false;
    Bus& b = *bus_;
    Bus::Message* message = nullptr;
    // From here each step runs only if the one before it succeeded. A negative result skips the
    // rest but still reaches the release of the message.
    int r = b.newMethodCall(b.handle, &message, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                            "org.freedesktop.Notifications", "Notify");
    if (r >= 0) {
        // app name, replaces id, icon, summary, body, actions, hints, timeout
        r = b.append(message, "susssasa{sv}i", title.c_str(), std::uint32_t{0}, "", title.c_str(), text.c_str(),
                     0u, 0u, std::int32_t{-1});
    }
    // No answer is requested, so a true result means the bus library accepted the message, not
    // that the desktop displayed it.
    if (r >= 0) r = b.setExpectReply(message, 0);
    if (r >= 0) r = b.send(b.handle, message, nullptr);
    // Drops this function's own reference; a message still queued is kept alive by the bus.
    if (message) b.messageUnref(message);
    if (r < 0) {
        why = "the session bus refused the notification (error " + std::to_string(-r) + ")";
        return false;
    }
    pump();
    return true;
}

void DesktopNotifier::pump() {
    // Before the first successful connect there is nothing to process, so calling this early does
    // nothing. Below, zero means no work is left and a negative value is an error; both end the
    // loop before its limit of 16 steps.
    if (!bus_) return;
    // Each call does one step of work without blocking; a few per frame are
    // plenty for one notification now and then.
    for (int i = 0; i < 16; ++i)
        if (bus_->process(bus_->handle, nullptr) <= 0) break;
}

}  // namespace pd
