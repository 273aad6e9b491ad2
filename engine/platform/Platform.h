#pragma once
// What the game may ask of the device: application events come in through
// the engine; the rest are plain values the front end sets at start-up.

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace pd {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

class Platform {
public:
    std::string packageIdentifier = "com.policeday.game";
    std::string persistentDataPath;  // set by the front end from --data
    std::string dataRoot;            // read-only game files (data/)
    std::string deviceIdentifier;    // stable per data folder
    Vec2 screenSize{1280, 720};
    float dpi = 160.0f;
    bool touchScreen = false;  // played with fingers (a phone's browser): touch drags turn the camera
    NetworkReachability reachability = NetworkReachability::ViaLocalArea;
    int sleepTimeout = -1;
    bool focused = true;
    bool paused = false;
    bool quitRequested = false;

    bool networkReachable() const { return reachability != NetworkReachability::NotReachable; }

    // Opens a URL in the system's browser or store. It never goes through a
    // shell: the windowed front end hands the address as one argument to the
    // desktop's opener; headless, the address is only recorded.
    void openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    void setURLHandler(std::function<void(const std::string&)> handler) { urlHandler_ = std::move(handler); }

    void quit() { quitRequested = true; }

    // Loads or creates the device identifier kept in the data folder.
    void loadDeviceIdentifier();

private:
    std::vector<std::string> openedURLs_;
    std::function<void(const std::string&)> urlHandler_;
};

// Starts `program` with `arguments` without a shell (posix_spawnp); returns
// false when it could not be started.
bool spawnDetached(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace pd
