// Fuzzes the settings reader with any text as data/settings.json: it loads
// or refuses, and what it loads reads back as every kind without a crash.

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pd::Log::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pd::Settings settings;
    const bool loaded = settings.loadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    if (!loaded && !settings.all().empty()) __builtin_trap();  // a refused file leaves the defaults alone
    for (const auto& [name, value] : settings.all()) {
        settings.getNumber(name);
        settings.getBool(name);
    }
    if (pd::Log::lineCount() > 100000) pd::Log::clear();
    return 0;
}
