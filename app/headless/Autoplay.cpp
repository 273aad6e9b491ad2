#include "app/headless/Autoplay.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "app/common/GameSession.h"
#include "app/common/ObjectPath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace pd {
namespace {

class Autopilot {
public:
    explicit Autopilot(GameSession& session) : session_(session) {}

    std::string sceneName() {
        Scene* s = session_.engine().scenes().activeScene();
        return s ? s->name() : std::string();
    }

    // Steps frames until the scene is `name`, at most `seconds` of game time.
    bool reach(const std::string& name, double seconds) {
        long limit = static_cast<long>(seconds * 60);
        for (long i = 0; i < limit && sceneName() != name; ++i) session_.frame();
        bool ok = sceneName() == name;
        std::printf("%s screen \"%s\" at %.2f s\n", ok ? "reached" : "MISSED", name.c_str(),
                    session_.engine().time().time());
        if (!ok) ++missed_;
        return ok;
    }

    bool press(const std::string& path) {
        PathResult p = resolveObjectPath(session_.engine(), path);
        Button* b = p.object ? p.object->getComponent<Button>() : nullptr;
        if (!b || !b->press()) {
            std::printf("MISSED button %s (%s)\n", path.c_str(), p.object ? "not pressable" : p.error.c_str());
            ++missed_;
            return false;
        }
        std::printf("pressed %s\n", path.c_str());
        return true;
    }

    int missed() const { return missed_; }

private:
    GameSession& session_;
    int missed_ = 0;
};

}  // namespace

int runAutoplay(GameSession& session) {
    auto started = std::chrono::steady_clock::now();
    session.launch();
    Autopilot pilot(session);
    std::printf("reached splash\n");
    if (pilot.reach("Main Menu", 12) && pilot.press("/Canvas/PlayButton") && pilot.reach("Mode Selection", 10) &&
        pilot.press("/Canvas/WinterButton") && pilot.reach("CharacterCustomization", 10) &&
        pilot.press("/Canvas/PlayButton") && pilot.reach("LevelSelection", 10) &&
        pilot.press("/Canvas/Levels/Level1") && pilot.reach("GamePlayMain", 10) &&
        pilot.press("/Canvas/MenuButton")) {
        pilot.reach("Main Menu", 10);
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    double game = session.engine().time().unscaledTime();
    std::printf("autoplay: %.1f s of game time in %.3f s (%.0fx)\n", game, wall, wall > 0 ? game / wall : 0.0);
    session.shutdown();
    return pilot.missed() == 0 ? 0 : 1;
}

}  // namespace pd
