/*
 * Appends analytics events to a local JSON-lines file and reads their names back. Logging by name
 * alone takes the running engine's data folder and hands over to the overload with a folder, which
 * checks its input, moves a full file aside and then appends. Nothing is held in memory between
 * calls: the files on disk are the whole record, so reading opens them afresh.
 */
#include "engine/services/firebase/FirebaseAnalytics.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/JsonValue.h"

namespace pd {

namespace {
std::string eventsFile(const std::string& dataFolder) { return dataFolder + "/" + FirebaseAnalytics::kEventsFileName; }
}  // namespace

void FirebaseAnalytics::logEvent(const std::string& name) {
    logEvent(Engine::current().platform().persistentDataPath, name);
}

void FirebaseAnalytics::logEvent(const std::string& dataFolder, const std::string& name) {
    if (name.empty()) {
        Log::warning("Firebase Analytics: an event needs a name; nothing logged.");
        return;
    }
    if (dataFolder.empty()) {
        Log::errorOnce("firebase.folder", "Firebase Analytics: no persistent data folder; event '" + name +
                                              "' and later ones are not kept.");
        return;
    }
    nlohmann::json line;
    line["name"] = name;
    line["time"] = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Names are ours, but a name with invalid UTF-8 must not stop the game.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const std::string path = eventsFile(dataFolder);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The 1 counts the newline. The limit is 262144 bytes, so a file of 262100 still takes a line
    // of 43 characters, while one of 44 moves the file aside first. For the first event there is
    // no file, ec is set and the step is passed over.
    if (!ec && size + text.size() + 1 > kMaxFileBytes) {
        // If the move fails, the event is still appended to the same file, so size gives way to
        // keeping events.
        std::filesystem::rename(path, path + kEarlierSuffix, ec);
        if (ec)
            Log::errorOnce("firebase.rotate", "Firebase Analytics: could not move " + path + " aside (" +
                                                  ec.message() + "); it keeps growing.");
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // A file that could not be opened shows up here too, since writing to such a stream fails.
    if (!(out << text << '\n')) {
        Log::errorOnce("firebase.write", "Firebase Analytics: could not append to " + eventsFile(dataFolder) + ".");
        return;
    }
    Log::info("Firebase Analytics event: " + name);
}

std::vector<std::string> FirebaseAnalytics::loggedEvents(const std::string& dataFolder) {
    std::vector<std::string> names;
    // A file that does not exist yields no lines, so it needs no check.
    for (const std::string& path : {eventsFile(dataFolder) + kEarlierSuffix, eventsFile(dataFolder)}) {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.empty()) continue;
            JsonValue event;
            std::string error, name;
            const JsonValue* field = nullptr;
            if (JsonValue::parse(line, event, error) && (field = event.member("name")) && field->getString(name)) {
                names.push_back(name);
            } else {
                Log::warning("Firebase Analytics: line " + std::to_string(number) + " of " + path +
                             " is not an event; skipped.");
            }
        }
    }
    return names;
}

}  // namespace pd
