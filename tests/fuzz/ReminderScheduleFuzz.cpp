// Fuzzes the reminder schedule with any text as notifications.json: the
// next start reads it (or keeps it aside), shows what is due, and can
// schedule, cancel and write again, with identifiers that stay positive.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/notifications/LocalNotifications.h"

namespace {
std::string gFolder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pd::Log::setEcho(false);
    // No desktop notifications from a fuzzer.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    gFolder = (std::filesystem::temp_directory_path() / ("pd-reminders-fuzz-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(gFolder);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(gFolder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(gFolder, ec)) std::filesystem::remove(entry.path(), ec);
    std::ofstream(gFolder + "/" + pd::LocalNotifications::kScheduleFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        double now = 1'000'000.0;
        pd::LocalNotifications package(gFolder, {"channel_id", "Default Channel", 4, "Generic"}, [&now] { return now; });
        if (package.send("T", "text", 600, "", "", "marker") <= 0) __builtin_trap();
        now += 601;
        package.poll();
        package.initialize(true);
        if (!package.pending().empty()) __builtin_trap();
    }
    pd::Log::clear();
    return 0;
}
